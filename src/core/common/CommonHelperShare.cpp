/*
 * Builds share content for CommonHelper's share shortcuts and hands it to the share kit, either
 * straight to one platform or through the kit's platform sheet. Each public method picks the text,
 * the images, the page address from sharePageAddress(themeId) and a title. It then calls one of
 * two local senders, which turn the kit's outcome into a short toast or an alert. States other
 * than success and failure show nothing on either path.
 */
#include "CommonHelper.h"

#include "platform/kits/Kits.h"
#include "platform/kits/ShareKit.h"
#include "platform/resources/ImageNamed.h"
#include "platform/services/AppConfig.h"
#include "platform/ui/AlertView.h"

namespace {
constexpr double kShareToastSeconds = 0.5;

QString voicePicture()
{
    return ImageNamed::resourcePath(QStringLiteral("sharevoice.png"));
}

bool isMediaTypeZero(const QString &mediaType)
{
    // toInt gives 0 both for "0" and for text that is not a number, so "", " 0 " and "abc" all
    // count as media type zero, while "2" does not.
    return mediaType.trimmed().toInt() == 0;
}

// Straight to one platform; success and failure show as a short toast, other states show nothing.
void shareStraight(quint64 platform, const ShareContent &content)
{
    Kits::share().share(platform, content, [](ShareState state, const QString &) {
        // The error text the kit passes is dropped on this path; only the state picks the toast.
        if (state == ShareState::Success)
            CommonHelper::showAlertWithMsg(QStringLiteral("分享成功"), kShareToastSeconds);
        else if (state == ShareState::Fail)
            CommonHelper::showAlertWithMsg(QStringLiteral("分享失败"), kShareToastSeconds);
    });
}

// Through the kit's platform sheet; the outcome shows as an alert.
void shareWithSheet(const ShareContent &content)
{
    Kits::share().showShareSheet(content, [](ShareState state, const QString &error) {
        // Unlike the straight path, a failure puts the kit's error text into the alert's message.
        if (state == ShareState::Success)
            (new AlertView(QStringLiteral("分享成功"), QString(), QStringLiteral("确定")))->show();
        else if (state == ShareState::Fail)
            (new AlertView(QStringLiteral("分享失败"), error, QStringLiteral("OK")))->show();
    });
}
} // namespace

void CommonHelper::shareDefineBySelfWithContent(const QString &content, const QString &imageUrl,
                                                const QStringList &images, const QString &mediaType,
                                                const QString &themeId, quint64 platform)
{
    // Media type zero sends imageUrl as the only image; any other type sends the images list, e.g.
    // mediaType "1" with three images sends all three.
    shareStraight(platform, {content, isMediaTypeZero(mediaType) ? QStringList{imageUrl} : images,
                             sharePageAddress(themeId), QStringLiteral("塔墨维分享帖子")});
}

void CommonHelper::shareDefineBySelfWithMusic(const QString &music, const QString &musicUrl,
                                              const QString &themeId, quint64 platform)
{
    // musicUrl is not sent; the picture is the bundled sharevoice.png resource.
    Q_UNUSED(musicUrl);
    shareStraight(platform,
                  {music, {voicePicture()}, sharePageAddress(themeId), QStringLiteral("通过塔墨维分享了")});
}

void CommonHelper::shareWithContent(const QString &content, const QString &title, quint64 platform,
                                    const QString &url, const QString &imagesPath)
{
    // An empty title falls back to "通过塔墨维分享"; imagesPath goes as the only image.
    shareStraight(platform,
                  {content, {imagesPath}, url, title.isEmpty() ? QStringLiteral("通过塔墨维分享") : title});
}

void CommonHelper::shareWithContent(const QString &content, quint64 platform, const QString &url)
{
    // The images list holds one empty string rather than being empty.
    shareStraight(platform, {content, {QString()}, url, QStringLiteral("来自塔墨维分享")});
}

void CommonHelper::shareWithContent(const QString &content, const QString &imagePath, const QString &imageUrl,
                                    const QString &mediaType, QObject *view, const QString &themeId)
{
    Q_UNUSED(imagePath);
    Q_UNUSED(view);
    // The image rule here is the other way round from the straight share: media type zero sends no
    // image, any other type sends imageUrl alone. imagePath and view are not read.
    shareWithSheet({content, isMediaTypeZero(mediaType) ? QStringList() : QStringList{imageUrl},
                    sharePageAddress(themeId), QStringLiteral("塔墨维分享帖子")});
}

void CommonHelper::shareWithMusic(const QString &music, const QString &musicUrl, QObject *view,
                                  const QString &themeId)
{
    Q_UNUSED(musicUrl);
    Q_UNUSED(view);
    shareWithSheet({music, {voicePicture()}, sharePageAddress(themeId), QStringLiteral("通过塔墨维分享")});
}
