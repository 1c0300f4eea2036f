/*
 * Provides stateless helpers for the theme detail page: the signed-in check, the share panel,
 * sharing a theme, delete confirmation, the photo browser, video playback and opening a personal
 * home. The only state kept between calls is the share panel pointer, which the caller owns and
 * passes in by reference.
 */
#include "ThemePageActions.h"

#include "core/base/PublicController.h"
#include "core/common/CommonHelper.h"
#include "core/shell/DrawerScreens.h"
#include "kit/share/QDShareView.h"
#include "kit/video/AVPlayerMovieView.h"
#include "net/session/WriteHelper.h"
#include "platform/photos/PhotoBrowser.h"
#include "platform/photos/PhotoBrowserPage.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/util/VariantText.h"

#include <QUrl>

namespace ThemePageActions {

// An empty stored id is treated the same as no signed-in user.
std::optional<QString> signedInUser()
{
    const std::optional<QString> id = WriteHelper::getUserIDWithCurrentLoginer();
    if (!id || id->isEmpty())
        return std::nullopt;
    return id;
}

// The panel is created and added as a window overlay only once, and later calls unhide and raise
// it. The click handlers are replaced on every call.
void showSharePanel(QPointer<QDShareView> &panel, bool mine, bool collected,
                    std::function<void(quint64)> platformClicked, std::function<void(int)> functionClicked)
{
    Window *window = Window::keyWindow();
    if (!window)
        return;
    if (!panel) {
        panel = new QDShareView(ScreenMetrics::bounds().toRect(), true, true);
        window->addOverlay(panel);
    } else {
        panel->setHidden(false);
        window->raiseOverlays();
    }
    panel->setShareCellClick(std::move(platformClicked));
    panel->setFunctionCellClick(std::move(functionClicked));
    QStringList glyphs{QStringLiteral("\u201E"), QStringLiteral("\u2126"), QStringLiteral("\u2030")};
    QStringList titles{QStringLiteral("收藏"), QStringLiteral("删除\n"), QStringLiteral("举报\n")};
    // Exactly one of the three function entries is dropped. For the owner, index 2 goes, keeping
    // "收藏" and "删除"; for others, index 1 goes, keeping "收藏" and "举报".
    const int dropped = mine ? 2 : 1;
    glyphs.removeAt(dropped);
    titles.removeAt(dropped);
    // A collected theme swaps the first entry's glyph and title to "已收藏".
    if (collected) {
        glyphs[0] = QStringLiteral("[");
        titles[0] = QStringLiteral("已收藏\n");
    }
    panel->setFunctionImageListArr(glyphs, titles);
}

void shareTheme(const Entity_Theme &e, const QString &tag, quint64 platform)
{
    const QVariantList &media = e.et_MediaList();
    auto addressOf = [](const QVariant &entry) {
        return VariantText::text(VariantText::normalised(entry).toMap().value(QStringLiteral("MediaUrl")));
    };
    // The type is rebuilt from its integer value, so the comparison with "2" does not depend on
    // how the type text is stored.
    const QString mediaType = QString::number(VariantText::intValue(e.et_MediaType()));
    if (mediaType == QLatin1String("2")) {
        // An empty media list shares with an empty clip address.
        const QString clip = media.isEmpty() ? QString() : addressOf(media.first());
        CommonHelper::shareDefineBySelfWithMusic(QStringLiteral("%1%2 %3").arg(tag, e.et_Content(), clip),
                                                 clip, e.et_ThemeID(), platform);
        return;
    }
    QStringList pictures;
    for (const QVariant &entry : media)
        if (!VariantText::isNull(entry))
            pictures << addressOf(entry);
    CommonHelper::shareDefineBySelfWithContent(tag + e.et_Content(), QStringLiteral("分享连接图标.png"),
                                               pictures, mediaType, e.et_ThemeID(), platform);
}

void confirmDelete(QObject *context, const QString &message, std::function<void()> onConfirm)
{
    auto *alert = new AlertView(QStringLiteral("提示"), message, QString(),
                                {QStringLiteral("确定"), QStringLiteral("取消")});
    // Index 0 is "确定", the only button that runs onConfirm. Because the connection is tied to
    // context, the handler is dropped if context is destroyed first.
    QObject::connect(alert, &AlertView::clickedButtonAtIndex, context, [onConfirm](AlertView *, int index) {
        if (index == 0)
            onConfirm();
    });
    alert->show();
}

bool signedInUserMayDelete(const Entity_Theme &e)
{
    const auto user = signedInUser();
    // Deletion requires a non-empty theme id, a non-empty author id, and a signed-in user equal to
    // that author.
    return !e.et_ThemeID().isEmpty() && !e.et_UserID().isEmpty() && user && *user == e.et_UserID();
}

void showPictures(ViewController *presenting, const QStringList &addresses, int index)
{
    QList<PhotoBrowserItem> items;
    // Each address becomes one browser item, and index picks the one shown first.
    for (const QString &address : addresses)
        items << PhotoBrowserItem{QStringLiteral("oo"), address, nullptr, QImage()};
    PhotoBrowser::present(presenting, items, index);
}

static std::optional<QVariantMap> firstItem(const QVariantList &mediaList)
{
    // Returns nothing for an empty list or a null first entry.
    if (mediaList.isEmpty() || VariantText::isNull(mediaList.first()))
        return std::nullopt;
    return VariantText::normalised(mediaList.first()).toMap();
}

std::optional<QString> firstVideoID(const QVariantList &mediaList)
{
    const auto entry = firstItem(mediaList);
    // Only a first entry whose MediaType is numerically 3 yields its MediaID.
    if (!entry || QString::number(VariantText::intValue(entry->value(QStringLiteral("MediaType")))) !=
                      QLatin1String("3"))
        return std::nullopt;
    return VariantText::text(entry->value(QStringLiteral("MediaID")));
}

std::optional<QString> firstPicture(const QVariantList &mediaList)
{
    // The first entry's type is not checked here, so any non-null first entry yields its
    // HDImageUrl.
    const auto entry = firstItem(mediaList);
    if (!entry)
        return std::nullopt;
    return VariantText::text(entry->value(QStringLiteral("HDImageUrl")));
}

void playVideo(const QString &path, QWidget *growsFrom)
{
    // Only web addresses are played; anything else could name a local file.
    const QUrl url(path);
    if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))
        return;
    Window *window = Window::keyWindow();
    if (!window)
        return;
    // The player covers the whole window and animates out from growsFrom.
    auto *player = new AVPlayerMovieView(QRectF(window->rect()), path, true);
    player->setAnimationView(growsFrom);
    window->addOverlay(player);
}

void openPersonalHome(ViewController *from, const QString &userID, const QString &userName)
{
    const auto &maker = DrawerScreens::shared().personalHome;
    // Nothing happens when no personal-home maker is registered or no source screen is given.
    if (!maker || !from)
        return;
    // The home screen is pushed only when the source screen sits in a navigation controller.
    if (auto *nav = from->navigationController())
        nav->pushViewController(maker(userID, userName), true);
}

} // namespace ThemePageActions
