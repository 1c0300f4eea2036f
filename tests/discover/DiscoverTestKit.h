#pragma once

// What the discover tests share: the local server with the sample replies and web pages, a shown
// window over a navigation stack, recording makers for the screens of other parts, and readers of
// what the server and the screen show.

#include "../core/ShellTestKit.h"
#include "../videos/VideoPageTestKit.h"

#include "circles/ArtCircleSearchCellModel.h"
#include "circles/CirclePages.h"
#include "core/base/PublicController.h"
#include "core/shell/DiscoverPages.h"
#include "core/shell/DrawerScreens.h"
#include "core/shell/HomeEntryScreens.h"
#include "core/shell/ThemeDetailScreens.h"
#include "core/shell/VideoPageScreens.h"
#include "kit/ui/QDAlerterView.h"
#include "net/session/MyMessageObject.h"
#include "platform/kits/Kits.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "videos/TeachingVideoScreens.h"

#include "ServerFixture.h"
#include "Waits.h"

#include <QJsonArray>
#include <QJsonDocument>

#include "platform/services/AppConfig.h"

namespace DiscoverTestKit {

// The server web root of the test's server.
inline QString root()
{
    return AppConfig::instance().serverBase();
}

// A screen made by a recording maker: which maker and with what.
class Opened : public PublicController
{
public:
    Opened(const QString &kind, const QString &detail) : kind(kind), detail(detail) {}
    QString kind;
    QString detail;
};

// Replaces the makers of other parts' screens with recorders for its lifetime; withOwnPages also
// the discover pages' own makers.
class RecordingMakers
{
public:
    explicit RecordingMakers(bool withOwnPages)
        : m_discover(DiscoverPages::shared()), m_videos(VideoPageScreens::shared()),
          m_circles(CirclePages::shared()), m_themes(ThemeDetailScreens::shared()),
          m_entries(HomeEntryScreens::shared()), m_drawer(DrawerScreens::shared()),
          m_teaching(TeachingVideoScreens::shared())
    {
        VideoPageScreens::shared().entertainmentPage = [](const QVariantMap &record) {
            return new Opened("entertainmentVideo", record.value("MsgID").toString());
        };
        TeachingVideoScreens::shared().videoModelPage = [](const KVideoModel &video, const QUrl &sdURL) {
            return new Opened("teachingVideo", video.MsgID + QLatin1Char(' ') + sdURL.toString());
        };
        CirclePages::shared().detail = [](const std::shared_ptr<ArtCircleSearchCellModel> &record,
                                          CirclePages::DetailKind) {
            return new Opened("circle", record ? record->circleID.value_or(QString()) : QString());
        };
        ThemeDetailScreens::shared().themeDetail = [](const ThemeDetailOpening &opening) {
            return new Opened("theme", opening.themeID);
        };
        HomeEntryScreens::shared().activityPage = [](const QUrl &url) {
            return new Opened("activity", url.toString(QUrl::FullyEncoded));
        };
        DrawerScreens::shared().personalHome = [](const QString &id, const QString &) {
            return new Opened("personalHome", id);
        };
        DiscoverPages &pages = DiscoverPages::shared();
        pages.segmentSearch = [](int segment) { return new Opened("search", QString::number(segment)); };
        if (!withOwnPages)
            return;
        pages.tutoriaPage = [](const QString &id, const QString &url) {
            return new Opened("tutoria", id + QLatin1Char(' ') + url);
        };
        pages.academyPage = [](const QString &id, const QString &url) {
            return new Opened("academy", id + QLatin1Char(' ') + url);
        };
        pages.imageTextPage = [](const QString &url) { return new Opened("imageText", url); };
    }
    ~RecordingMakers()
    {
        DiscoverPages::shared() = m_discover;
        VideoPageScreens::shared() = m_videos;
        CirclePages::shared() = m_circles;
        ThemeDetailScreens::shared() = m_themes;
        HomeEntryScreens::shared() = m_entries;
        DrawerScreens::shared() = m_drawer;
        TeachingVideoScreens::shared() = m_teaching;
    }

private:
    DiscoverPages m_discover;
    VideoPageScreens m_videos;
    CirclePages m_circles;
    ThemeDetailScreens m_themes;
    HomeEntryScreens m_entries;
    DrawerScreens m_drawer;
    TeachingVideoScreens m_teaching;
};

// One test function's world: the local server with the samples and web pages, and a shown window
// over a stack whose root is a plain screen.
class Stage
{
public:
    Stage()
    {
        server().setSamplesFolder(QFINDTESTDATA("../../testserver/samples"));
        server().setWebFolder(QFINDTESTDATA("../../testserver/samples/web"));
        server().setMediaFolder(QFINDTESTDATA("../../testserver/samples/files/media"));
        Kits::reset();
        open();
    }
    ~Stage()
    {
        window.reset();
        MyMessageObject::MySelfInfoUser()->setMySelfUserID(QString());
        ScreenMetrics::reset();
    }
    void open()
    {
        window.reset();
        nav = new NavigationController(new PublicController);
        window = ShellTestKit::showInWindow(nav);
    }
    LocalServer &server() { return m_server.server(); }
    ViewController *root() const { return nav->viewControllers().first(); }
    template <class T> T *top() const { return dynamic_cast<T *>(nav->topViewController()); }
    void signInAs(const QString &userId)
    {
        ShellTestKit::signIn(userId);
        MyMessageObject::MySelfInfoUser()->setMySelfUserID(userId);
    }
    QStringList toasts() const
    {
        QStringList texts;
        for (QDAlerterView *tip : window->findChildren<QDAlerterView *>())
            if (tip->isVisible())
                texts << tip->lableMessage()->text();
        return texts;
    }
    void dropToasts() { qDeleteAll(window->findChildren<QDAlerterView *>()); }
    // The Params of an Action as they reached the server, parsed.
    QList<QVariantMap> sent(const QString &action)
    {
        QList<QVariantMap> params;
        for (const RecordedRequest &request : server().requestsFor(action))
            params << QJsonDocument::fromJson(request.fieldText(QStringLiteral("Param")).toUtf8())
                          .object()
                          .toVariantMap();
        return params;
    }

    std::unique_ptr<MyWindow> window;
    NavigationController *nav = nullptr;

private:
    ServerFixture m_server;
};

} // namespace DiscoverTestKit

#include "kit/share/VKShareView.h"
#include "platform/kits/ShareKit.h"
#include "platform/ui/scroll/CollectionView.h"

#include <QUrlQuery>

namespace DiscoverTestKit {

// Sends the page to an address as a script of the page would (a followed link).
inline void followLink(WebView *view, const QString &address)
{
    view->runJavaScript(
        QStringLiteral("location.href = %1;")
            .arg(QString::fromUtf8(QJsonDocument(QJsonArray{address}).toJson(QJsonDocument::Compact))
                     .mid(1)
                     .chopped(1)));
}

// The text the page shows in its element of that id, once it shows any; empty when it shows none.
inline QString shownText(WebView *view, const QString &id)
{
    // Shared, as answers may still come after the wait has read one.
    auto shown = std::make_shared<QString>();
    const QString script = QStringLiteral("(document.getElementById('%1') || {}).textContent || ''").arg(id);
    QTest::qWaitFor(
        [&] {
            view->runJavaScript(script, [shown](const QVariant &v) { *shown = v.toString(); });
            return !shown->isEmpty();
        },
        20000);
    return *shown;
}

// A callback link on the application server: path with its query, then "&param=" and the JSON.
inline QString callbackLink(const QString &pathAndQuery, const QByteArray &json)
{
    return AppConfig::instance().serverBase() + pathAndQuery + QStringLiteral("&param=") +
           QString::fromLatin1(QUrl::toPercentEncoding(QString::fromUtf8(json)));
}

// Taps the share button and waits for the panel to be in view.
template <class Page> void tapShare(Page *page)
{
    ShellTestKit::tap(page->rightBarButton());
    QTRY_VERIFY(page->shareView() && page->shareView()->isVisible());
    QTRY_COMPARE(page->shareView()->y(), 0);
}

template <class Page> void tapRow(Page *page, int row)
{
    CollectionViewCell *cell = page->shareView()->collectionViewVK()->cellForItem({0, row});
    QVERIFY(cell);
    ShellTestKit::tap(cell);
}

// Taps the first platform of the panel.
template <class Page> void tapPlatform(Page *page)
{
    QVERIFY(Touch::tap(page->shareView()->collectionViewShare()->cellForItem(IndexPath{0, 0})));
}

inline ShareContent lastShare()
{
    return Kits::shareStandIn().lastContent();
}

} // namespace DiscoverTestKit
