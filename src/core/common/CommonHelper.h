#pragma once

#include "kit/image/CommonHelperMedia.h"
#include "net/common/CommonHelperNet.h"

class MyTableview;
class QDAlerterView;
class QObject;

// The helpers every screen calls, under one name: what needs no widget comes from
// CommonHelperNet, the media and widget makers from CommonHelperMedia, and the helpers that show
// something (toasts, alerts, refresh indicators, share outcomes) live here.
class CommonHelper : public CommonHelperMedia, public CommonHelperNet
{
public:
    // The network status; when not reachable also the alert "提示" / "未检查到网络" / "确定".
    static NetworkStatus hostReachCheckWithAlertMsg();
    // A timed tip titled "提示" that closes itself after seconds.
    static QDAlerterView *showAlertWithMsg(const QString &message, double seconds);
    // Ends whichever of the table's header and footer refreshes is flagged, and clears its flag.
    static void endRefreshMyTable(MyTableview *table);

    // ---- Share shortcuts ----

    // Straight to a platform; the outcome shows as a 0.5 s toast "分享成功" / "分享失败".
    static void shareDefineBySelfWithContent(const QString &content, const QString &imageUrl,
                                             const QStringList &images, const QString &mediaType,
                                             const QString &themeId, quint64 platform);
    static void shareDefineBySelfWithMusic(const QString &music, const QString &musicUrl,
                                           const QString &themeId, quint64 platform);
    static void shareWithContent(const QString &content, const QString &title, quint64 platform,
                                 const QString &url, const QString &imagesPath);
    static void shareWithContent(const QString &content, quint64 platform, const QString &url);
    // Through the kit's own platform sheet; the outcome shows as an alert.
    static void shareWithContent(const QString &content, const QString &imagePath, const QString &imageUrl,
                                 const QString &mediaType, QObject *view, const QString &themeId);
    static void shareWithMusic(const QString &music, const QString &musicUrl, QObject *view,
                               const QString &themeId);
};
