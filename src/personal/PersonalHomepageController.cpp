/*
 * Shows a user's home page in a web view and turns the page's callback links into native screens.
 * pageUrl carries the shown user's ID and the viewer's ID, so setUserid must come before
 * viewDidLoad loads it. shouldStartLoad parses each link with PageCallbackLink and reads its
 * fields with homeLinkField. When both the page and the link are on trusted servers, it passes
 * them to openLink or loadVideoData. openLink pushes screens from PersonalPages or a
 * MyAttentionVC. The navigation bar is hidden while the page shows and is set again when it
 * leaves.
 */
#include "PersonalHomepageController.h"

#include "MyAttentionVC.h"
#include "PersonalPages.h"

#include "core/web/WebPageSupport.h"
#include "kit/ui/PubIconButton.h"
#include "kit/web/PageCallbackLink.h"
#include "kit/web/WebLinkFilter.h"
#include "net/session/MyMessageObject.h"
#include "net/session/WriteHelper.h"
#include "platform/services/AppConfig.h"
#include "platform/ui/Device.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/web/WebView.h"

#include <QDebug>
#include <QJsonDocument>
#include <QPalette>
#include <QUrlQuery>

namespace {
// How the page's links name things: a missing key reads "(null)", a null one empty text, any other
// value its text.
QString homeLinkField(const QJsonObject &json, const QString &key)
{
    if (!json.contains(key))
        return QStringLiteral("(null)");
    const QJsonValue value = json.value(key);
    if (value.isNull() || value.isUndefined())
        return {};
    // Objects and arrays come back as compact JSON text.
    if (value.isObject() || value.isArray())
        return QString::fromUtf8(
            QJsonDocument::fromVariant(value.toVariant()).toJson(QJsonDocument::Compact));
    return value.toVariant().toString();
}

QString homeViewerId()
{
    // A signed-out viewer goes into the query as "(null)".
    return WriteHelper::getUserIDWithCurrentLoginer(QStringLiteral("0")).value_or(QStringLiteral("(null)"));
}
} // namespace

PersonalHomepageController::PersonalHomepageController(QObject *parent)
    : PublicController(parent), m_requests(new PersonalRequests(this))
{
}

QUrl PersonalHomepageController::pageUrl() const
{
    QUrl url(AppConfig::instance().serverBase() + QStringLiteral("/mobileweb/PersonalHomepage/home.html"));
    // Both IDs go in as values, so neither can add a query item of its own.
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("UserID"), QString::fromLatin1(QUrl::toPercentEncoding(m_userid)));
    query.addQueryItem(QStringLiteral("TPUserID"),
                       QString::fromLatin1(QUrl::toPercentEncoding(homeViewerId())));
    url.setQuery(query);
    return url;
}

void PersonalHomepageController::viewDidLoad()
{
    PublicController::viewDidLoad();
    view()->setAutoFillBackground(true);
    QPalette palette = view()->palette();
    palette.setColor(QPalette::Window, Style::background);
    view()->setPalette(palette);

    // The web view starts below the status bar and fills the rest of the screen.
    const qreal top = Style::statusBarHeight;
    m_webView =
        WebPageSupport::makeWebView(view(), QRectF(0, top, ScreenMetrics::W(), ScreenMetrics::H() - top));
    m_webView->setNavigationFilter(
        [this](const QUrl &url, WebNavigationType) { return shouldStartLoad(url); });

    m_backButton = new PubIconButton(view());
    m_backButton->setIconFont(float(Style::backGlyphSize));
    m_backButton->setIconText(Style::back);
    m_backButton->setTextColor(Style::backGlyph);
    m_backButton->setIsView(true);
    m_backButton->setGeometry(Style::backFrame.toRect());
    // The web view was added first, so raising the button keeps it above the page.
    m_backButton->raise();
    connect(m_backButton, &Button::clicked, this, [this] { backClick(); });

    // The page is loaded last, after the navigation filter is in place, so the first link the page
    // follows is also filtered.
    m_webView->load(pageUrl());
}

void PersonalHomepageController::viewWillAppear(bool animated)
{
    PublicController::viewWillAppear(animated);
    if (NavigationController *nav = navigationController())
        nav->setNavigationBarHidden(true, true);
    StatusBar::shared().setLightContent(true);
}

void PersonalHomepageController::viewDidAppear(bool animated)
{
    PublicController::viewDidAppear(animated);
    if (NavigationController *nav = navigationController())
        nav->setNavigationBarHidden(true, true);
}

void PersonalHomepageController::viewWillDisappear(bool animated)
{
    PublicController::viewWillDisappear(animated);
    // Leaving for the screen below gives it the bar it keeps; a screen the page opens on top (a
    // follows list, an album) has a bar of its own and needs it shown for its title and back button.
    if (NavigationController *nav = navigationController()) {
        // Still in the stack but no longer on top means a screen was pushed over this one. A pop
        // has already removed this screen, so it falls back to the bar setting of the screen
        // below.
        const bool coveredByPush = nav->viewControllers().contains(this) && nav->topViewController() != this;
        nav->setNavigationBarHidden(coveredByPush ? false : isHiddenNavBarWithSuper(), false);
    }
    // The status bar goes back to dark content whichever way the page leaves.
    StatusBar::shared().setLightContent(false);
}

void PersonalHomepageController::backClick()
{
    WebPageSupport::backOrClose(this, m_webView);
}

bool PersonalHomepageController::shouldStartLoad(const QUrl &url)
{
    // Addresses that are not web addresses are never loaded.
    if (!WebLinkFilter::isWebAddress(url))
        return false;
    const std::optional<PageCallbackLink> link = PageCallbackLink::parse(url);
    if (!link)
        return true; // an ordinary link, or "param=" with text that is not JSON
    const QJsonObject json = link->json();
    const QString action = homeLinkField(json, QStringLiteral("Action"));
    // Only a NewTab of "1" lets the web view follow the link itself.
    const bool newTab = homeLinkField(json, QStringLiteral("NewTab")) == QLatin1String("1");
    // The first page has no address yet; it is the one this screen asked for.
    const QUrl page = m_webView && !m_webView->url().isEmpty() ? m_webView->url() : pageUrl();
    // Both the page shown and the link must be on trusted servers. An untrusted link still gets
    // its NewTab answer but opens no native screen.
    const bool trusted = WebLinkFilter::isTrustedServer(page) && WebLinkFilter::isTrustedServer(url);
    // Action "80" never navigates the web view, whether or not the record is asked for.
    if (action == QLatin1String("80")) {
        if (trusted)
            loadVideoData(homeLinkField(json, QStringLiteral("MsgID")));
        return false;
    }
    if (trusted)
        openLink(action, homeLinkField(json, QStringLiteral("UserId")));
    return newTab;
}

void PersonalHomepageController::openLink(const QString &action, const QString &userId)
{
    const PersonalPages &pages = PersonalPages::shared();
    if (action == QLatin1String("1")) {
        if (pages.userCircles)
            push(pages.userCircles(userId));
    } else if (action == QLatin1String("2")) {
        // An ID that matches the viewer's own opens the viewer's album; any other ID opens that
        // user's album.
        const bool own = userId == MyMessageObject::MySelfInfoUser()->MySelfUserID();
        if (own && pages.ownAlbum)
            push(pages.ownAlbum());
        else if (!own && pages.userAlbum)
            push(pages.userAlbum(userId));
    } else if (action == QLatin1String("3") || action == QLatin1String("4")) {
        // Action "3" opens the follows list and "4" the fans list, both for the user the link
        // names.
        const bool follows = action == QLatin1String("3");
        auto *list = new MyAttentionVC;
        list->setTitle(follows ? Style::followsTitle : Style::fansTitle);
        list->setActionNum(follows ? MyAttentionVC::followsAction() : MyAttentionVC::fansAction());
        list->setTpUserID(userId);
        push(list);
    }
}

void PersonalHomepageController::push(ViewController *screen)
{
    NavigationController *nav = navigationController();
    // A null screen is ignored. Without a navigation controller the screen is deleted, because
    // nothing else holds it.
    if (!screen)
        return;
    if (!nav) {
        delete screen;
        return;
    }
    nav->pushViewController(screen, true);
}

void PersonalHomepageController::loadVideoData(const QString &msgId)
{
    // The record is asked for the viewer, whoever the link names.
    const QString viewer = WriteHelper::getUserIDWithCurrentLoginer().value_or(QString());
    m_requests->videoRecord(msgId, viewer, [this](const PersonalRequests::RecordResult &result) {
        if (!result.replied) {
            // A missing reply is only logged, together with its failure text.
            qInfo().noquote() << "请求错误:" << result.failure;
            return;
        }
        // A refusal, or a reply without a record, opens nothing.
        if (!result.succeeded() || !result.payload)
            return;
        // When the video factory is unset, the record is dropped.
        if (const auto &maker = PersonalPages::shared().entertainmentVideo)
            push(maker(*result.payload));
    });
}
