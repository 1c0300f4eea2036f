/*
 * Carries out what a tap on a theme row asks for. It can open the theme, rating or author page by
 * pushing it on the screen's navigation controller, and it can show the photo browser, advert web
 * pages, or the share panel with report or delete. The list hands in the tapped row's record. The
 * sign-in gate runs before author pages, adverts and bar buttons, and presents the login screen
 * when nobody is signed in. The share panel keeps the row it was opened for in m_entity, so its
 * share, report and delete clicks act on that row. Report and delete answers pass through
 * actionAnswered, whose toasts follow the kind's flags, and a successful delete reloads page 1
 * through the reload callback.
 */
#include "ThemeRowActions.h"

#include "core/common/CommonHelper.h"
#include "core/shell/DrawerScreens.h"
#include "core/shell/LoginGate.h"
#include "core/shell/ThemeDetailScreens.h"
#include "core/web/SystemMessageWebView.h"
#include "net/session/WriteHelper.h"
#include "platform/photos/PhotoBrowser.h"
#include "platform/resources/ImageNamed.h"
#include "platform/services/AppConfig.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/util/VariantText.h"
#include "themes/ThemeRequests.h"
#include "themes/lists/ThemeRows.h"

#include <QUrl>

namespace {

// Failure toasts of actionAnswered: the first for a refusal when the kind sets refusalToast, the
// second for a refusal otherwise, the third when no reply came; the latter two only with
// actionFailureToasts.
const QString kRowActionRefused = QStringLiteral("服务器返回数据错误");
const QString kRowActionFailed = QStringLiteral("操作失败，请在好网络环境下重试");
const QString kRowActionLost = QStringLiteral("加载失败，请在好网络环境下重试");
const QString kRowReportGlyph = QStringLiteral("\u2030");
const QString kRowDeleteGlyph = QStringLiteral("\u2126");
// The share panel's function rows report these.
constexpr int kRowReportAction = 1;
constexpr int kRowDeleteAction = 2;

QString rowThemeId(const QDDataModel &row)
{
    return VariantText::text(row.QD_ThemeID);
}

QString rowUserId(const QDDataModel &row)
{
    return VariantText::text(row.QD_UserID);
}

// An empty ID counts as nobody signed in, so callers can test the optional alone.
std::optional<QString> rowSignedInUser()
{
    const std::optional<QString> id = WriteHelper::getUserIDWithCurrentLoginer();
    if (!id || id->isEmpty())
        return std::nullopt;
    return id;
}

// Only http and https addresses pass; an empty or relative string has no such scheme and fails.
bool rowIsWebAddress(const QString &address)
{
    const QUrl url(address);
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

} // namespace

ThemeRowActions::ThemeRowActions(ThemeListKind kind, QObject *parent)
    : QObject(parent), m_kind(std::move(kind)), m_requests(new ThemeRequests(this))
{
}

ThemeRowActions::~ThemeRowActions()
{
    // The panel lives on the window's overlay layer, not under the list.
    if (m_shareView)
        m_shareView->deleteLater();
}

// Without a screen the login is not presented, yet the answer is still false, so the caller stops
// either way.
bool ThemeRowActions::gateSignIn()
{
    if (rowSignedInUser())
        return true;
    if (m_screen)
        LoginGate::presentLogin(m_screen);
    return false;
}

void ThemeRowActions::rowTapped(const QDDataModel &row)
{
    openDetail(rowThemeId(row), false, m_kind.reloadAfterDetailDelete);
}

void ThemeRowActions::headTapped(const QDDataModel &row)
{
    if (!gateSignIn())
        return;
    // The personal page comes from a maker the drawer registers; when none is set the tap does
    // nothing.
    if (const auto &maker = DrawerScreens::shared().personalHome)
        push(maker(rowUserId(row), row.QD_PostUserName));
}

void ThemeRowActions::pictureTapped(const QDDataModel &row)
{
    // A row without media, or whose first entry is null, ignores the tap.
    if (row.QD_MediaList.isEmpty() || VariantText::isNull(row.QD_MediaList.first()))
        return;
    // Type "1" is a single picture shown at index 0 of a one-item browser; type "3" goes to the
    // theme page like a row tap; other types do nothing.
    if (row.QD_MediaType == QLatin1String("1")) {
        if (const QString large = row.firstLargePicture(); !large.isEmpty())
            picturesTapped({large}, 0);
    } else if (row.QD_MediaType == QLatin1String("3")) {
        rowTapped(row);
    }
}

void ThemeRowActions::picturesTapped(const QStringList &largePictures, int index)
{
    // An index outside the list, and so any index into an empty list, opens nothing.
    if (index < 0 || index >= largePictures.size())
        return;
    QList<PhotoBrowserItem> items;
    for (const QString &address : largePictures)
        items << PhotoBrowserItem{QStringLiteral("oo"), address, nullptr, QImage()};
    PhotoBrowser::present(m_screen, items, index);
}

void ThemeRowActions::advertTapped(const QDDataModel &row, int advertIndex)
{
    // With advertsOpen off or an index past the row's advert list, the tap is dropped before the
    // sign-in check, so a signed-out user is not asked to sign in for it.
    if (!m_kind.advertsOpen || advertIndex < 0 || advertIndex >= row.QD_AdverList.size())
        return;
    const QVariantMap entry = VariantText::normalised(row.QD_AdverList.at(advertIndex)).toMap();
    advertLinkTapped(VariantText::text(entry.value(QStringLiteral("AdverUrl"))),
                     VariantText::text(entry.value(QStringLiteral("Title"))));
}

void ThemeRowActions::advertLinkTapped(const QString &url, const QString &title)
{
    if (!m_kind.advertsOpen || !gateSignIn())
        return;
    openWebPage(title, url);
}

void ThemeRowActions::barButtonTapped(ThemeListKind::Button button, const QDDataModel &row,
                                      const std::function<void()> &like)
{
    // Like leaves counting and redrawing to the list's callback; Comment, Answer and Rate open the
    // detail page with its response input and never pass the delete callback; More remembers the
    // row for the share panel.
    switch (button) {
    case ThemeListKind::Button::Like:
        if (like)
            like();
        break;
    case ThemeListKind::Button::Comment:
    case ThemeListKind::Button::Answer:
    case ThemeListKind::Button::Rate:
        openDetail(rowThemeId(row), true, false);
        break;
    case ThemeListKind::Button::More:
        m_entity = row;
        // The panel offers delete when the row's author equals the signed-in user, report
        // otherwise.
        showShareView(rowUserId(row) == rowSignedInUser().value_or(QString()));
        break;
    }
}

void ThemeRowActions::barTapped(ThemeRows *rows, int tag,
                                const std::function<void(const QDDataModel &row)> &like)
{
    // The frame is read before the bar folds, while the open row is still the one the bar was
    // over. Example: a tag of leftTag + 1 selects the kind's second button; a tag outside the
    // kind's buttons, or a signed-out user, ends after the fold.
    const auto frame = rows->frameAt(rows->openRow());
    rows->withdrawBar();
    const int slot = tag - ExpandView::leftTag;
    if (!frame || slot < 0 || slot >= m_kind.buttons.size() || !gateSignIn())
        return;
    const QDDataModel row = frame->qdDataModel();
    barButtonTapped(m_kind.buttons.at(slot), row, [like, row] {
        if (like)
            like(row);
    });
}

// respons asks the detail page to open with its comment, answer or rating input shown.
void ThemeRowActions::openDetail(const QString &themeID, bool respons, bool withDeleteCallback)
{
    ThemeDetailOpening opening;
    opening.themeID = themeID;
    opening.isRespons = respons;
    opening.isWenDa = m_kind.detail == ThemeListKind::Detail::Question;
    if (withDeleteCallback) {
        // The callback holds a guarded pointer, so a detail page outliving this object finds it
        // gone and skips the reload.
        opening.deleteDataUpdate = [self = QPointer<ThemeRowActions>(this)] {
            if (self && self->m_reload)
                self->m_reload();
        };
    }
    const ThemeDetailScreens &screens = ThemeDetailScreens::shared();
    const auto &maker =
        m_kind.detail == ThemeListKind::Detail::Rating ? screens.ratingDetail : screens.themeDetail;
    if (maker)
        push(maker(opening));
}

void ThemeRowActions::push(ViewController *screen)
{
    // A screen that cannot be pushed, for want of a screen or a navigation controller, is
    // scheduled for deletion rather than left without an owner.
    if (!screen)
        return;
    NavigationController *nav = m_screen ? m_screen->navigationController() : nullptr;
    if (nav)
        nav->pushViewController(screen, true);
    else
        screen->deleteLater();
}

void ThemeRowActions::openWebPage(const QString &title, const QString &url)
{
    // Only web addresses open; a missing or other one opens the kind's fallback page.
    QString address = url;
    if (!rowIsWebAddress(address))
        address = m_kind.advertFallback.isEmpty() ? AppConfig::instance().webBase() : m_kind.advertFallback;
    push(new SystemMessageWebView(title, address));
}

void ThemeRowActions::showShareView(bool mine)
{
    // With no key window there is nowhere to show the panel, and the tap does nothing.
    Window *window = Window::keyWindow();
    if (!window)
        return;
    // The panel is built once and later only shown again, raised above other overlays each time.
    // Its click handlers are set anew on each show, each guarded so a click after this object is
    // gone is ignored.
    if (!m_shareView) {
        m_shareView = new QDShareView(ScreenMetrics::bounds().toRect(), true, true);
        window->addOverlay(m_shareView);
    } else {
        m_shareView->setHidden(false);
        window->raiseOverlays();
    }
    QPointer<ThemeRowActions> self(this);
    m_shareView->setShareCellClick([self](quint64 platform) {
        if (self)
            self->shareClicked(platform);
    });
    m_shareView->setFunctionCellClick([self](int action) {
        if (self)
            self->functionClicked(action);
    });
    // One function row is offered: delete for the user's own theme, report for anyone else's;
    // functionClicked tells them apart by kRowDeleteAction and kRowReportAction.
    if (mine)
        m_shareView->setFunctionImageListArr({kRowDeleteGlyph}, {QStringLiteral("删除\n")});
    else
        m_shareView->setFunctionImageListArr({kRowReportGlyph}, {QStringLiteral("举报\n")});
}

void ThemeRowActions::shareClicked(quint64 platform)
{
    // Nothing is shared before the panel has been opened on a row.
    if (!m_entity)
        return;
    const QDDataModel &t = *m_entity;
    // Media type 2 shares the first entry's clip address with text joining prefix, content and
    // clip: prefix "#问答#", content "hi" and clip "x.mp3" give "#问答#hi x.mp3".
    if (VariantText::intValue(t.QD_MediaType) == 2) {
        const QString clip = t.QD_MediaList.isEmpty()
                                 ? QString()
                                 : VariantText::text(VariantText::normalised(t.QD_MediaList.first())
                                                         .toMap()
                                                         .value(QStringLiteral("MediaUrl")));
        CommonHelper::shareDefineBySelfWithMusic(m_kind.sharePrefix +
                                                     QStringLiteral("%1 %2").arg(t.QD_Content, clip),
                                                 clip, rowThemeId(t), platform);
        return;
    }
    // Other types share every media entry's MediaUrl as pictures, with the link icon and the media
    // type passed as a number.
    QStringList pictures;
    for (const QVariant &entry : t.QD_MediaList)
        pictures << VariantText::text(
            VariantText::normalised(entry).toMap().value(QStringLiteral("MediaUrl")));
    CommonHelper::shareDefineBySelfWithContent(
        m_kind.sharePrefix + t.QD_Content, ImageNamed::resourcePath(QStringLiteral("分享连接图标.png")),
        pictures, QString::number(VariantText::intValue(t.QD_MediaType)), rowThemeId(t), platform);
}

void ThemeRowActions::functionClicked(int action)
{
    if (!m_entity)
        return;
    // A report needs no confirmation and answers with its own done text; its reply is ignored once
    // this object is gone.
    if (action == kRowReportAction) {
        QPointer<ThemeRowActions> self(this);
        m_requests->report(rowThemeId(*m_entity), [self](const ThemeRequests::PlainResult &result) {
            if (self)
                self->actionAnswered(result.replied, result.succeeded(), QStringLiteral("已举报"));
        });
        return;
    }
    // Any other action number does nothing.
    if (action != kRowDeleteAction)
        return;
    auto *alert = new AlertView(QStringLiteral("提示"), QStringLiteral("确定删除该主题?"),
                                QStringLiteral("确定"), {QStringLiteral("取消")});
    QPointer<ThemeRowActions> self(this);
    // Button 0 is the confirm button; cancel or any other index leaves the theme.
    connect(alert, &AlertView::clickedButtonAtIndex, this, [self](AlertView *, int index) {
        if (self && index == 0)
            self->deleteEntity();
    });
    alert->show();
}

void ThemeRowActions::deleteEntity()
{
    if (!m_entity)
        return;
    const QString themeID = rowThemeId(*m_entity);
    const QString author = rowUserId(*m_entity);
    // The wire names the author, who must be the one signed in.
    const auto user = rowSignedInUser();
    // A theme with no ID, no author, or an author other than the signed-in user is not sent, so
    // nothing is deleted and no toast shows.
    if (themeID.isEmpty() || author.isEmpty() || !user || *user != author)
        return;
    QPointer<ThemeRowActions> self(this);
    m_requests->deleteTheme(themeID, author, [self](const ThemeRequests::PlainResult &result) {
        // On failure the row stays the panel's entity and the list is not reloaded.
        if (!self || !self->actionAnswered(result.replied, result.succeeded(), QStringLiteral("已删除")))
            return;
        // The deleted row is forgotten so later panel clicks cannot act on it.
        self->m_entity.reset();
        // Page 1 once: a later page fetched again would be appended twice.
        if (self->m_reload)
            self->m_reload();
    });
}

bool ThemeRowActions::actionAnswered(bool replied, bool succeeded, const QString &doneText)
{
    // Success shows doneText for half a second and answers true. Failure answers false: without a
    // reply only actionFailureToasts shows the lost-connection text; for a refusal, refusalToast's
    // text takes precedence over the generic failure text.
    if (succeeded) {
        CommonHelper::showAlertWithMsg(doneText, 0.5);
        return true;
    }
    if (!replied) {
        if (m_kind.actionFailureToasts)
            CommonHelper::showAlertWithMsg(kRowActionLost, 1);
    } else if (m_kind.refusalToast) {
        CommonHelper::showAlertWithMsg(kRowActionRefused, 1);
    } else if (m_kind.actionFailureToasts) {
        CommonHelper::showAlertWithMsg(kRowActionFailed, 1);
    }
    return false;
}
