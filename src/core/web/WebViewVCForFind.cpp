/*
 * Shows a web page at a fixed address inside a PublicController and loads it again each time the
 * screen appears. Callback links from the page go to takeCallbackLink. It keeps their action,
 * collection flag and ID, and sets a new title on the right button. That button opens a
 * VKShareView overlay on the key window, with this controller as its delegate. The panel is made
 * once and reused, and the destructor deletes it.
 */
#include "WebViewVCForFind.h"

#include "core/common/CommonHelper.h"
#include "core/web/WebPageSupport.h"
#include "kit/share/ShareCodes.h"
#include "kit/web/PageCallbackLink.h"
#include "platform/ui/Window.h"
#include "platform/web/WebView.h"

#include <QtDebug>

WebViewVCForFind::WebViewVCForFind(const QUrl &url, QObject *parent) : PublicController(parent), m_url(url) {}

WebViewVCForFind::~WebViewVCForFind()
{
    // m_shareView is a QPointer, so a panel already destroyed with its window leaves null here,
    // and deleting null does nothing.
    delete m_shareView;
}

void WebViewVCForFind::viewDidLoad()
{
    PublicController::viewDidLoad();
    m_webView = WebPageSupport::makeWebView(view(), WebPageSupport::pageFrame());
    WebPageSupport::filterCallbackLinks(m_webView,
                                        [this](const PageCallbackLink &link) { takeCallbackLink(link); });
    SetNavStateTitle(QString(), WebPageSupport::Style::back, QString(), false);
    WebPageSupport::clearCache();
}

void WebViewVCForFind::viewWillAppear(bool animated)
{
    PublicController::viewWillAppear(animated);
    // Loads on every appearance, not only the first, so coming back to the screen shows the page
    // afresh.
    m_webView->load(m_url);
}

void WebViewVCForFind::takeCallbackLink(const PageCallbackLink &link)
{
    m_action = link.action();
    m_isCollection = link.isCollection();
    m_ID = link.id();
    // With no right button, the link's values are still kept.
    if (Button *right = rightBarButton())
        right->setTitle(QStringLiteral("p"), Button::Normal);
}

void WebViewVCForFind::NavButtonClick(Button *sender)
{
    if (!sender)
        return;
    if (sender->tag() == kLeftTag)
        WebPageSupport::backOrClose(this, m_webView);
    else if (sender->tag() == kRightTag)
        showSharePanel();
}

void WebViewVCForFind::showSharePanel()
{
    // A panel made earlier is shown as it is; its titles were fixed from m_isCollection when it
    // was made.
    if (m_shareView) {
        m_shareView->setHidden(false);
        return;
    }
    Window *window = Window::keyWindow();
    if (!window)
        return;
    VKShareModel model;
    model.vkTitles({m_isCollection != 0 ? QStringLiteral("取消收藏\n") : QStringLiteral("收藏\n"),
                    QStringLiteral("举报\n")});
    model.vkImages({QStringLiteral("„"), QStringLiteral("‰")});
    m_shareView = new VKShareView(window->rect(), model);
    m_shareView->setDelegate(this);
    window->addOverlay(m_shareView);
    m_shareView->setHidden(false);
}

void WebViewVCForFind::shareClickWithIndex(int index, quint64 platformType)
{
    Q_UNUSED(index);
    CommonHelper::shareWithContent(QStringLiteral("分享"), platformType, m_url.toString());
    if (m_shareView)
        m_shareView->hiddenself();
}

void WebViewVCForFind::shareClickWithSelfDefiniton(int index, int actionType)
{
    Q_UNUSED(index);
    if (m_shareView)
        m_shareView->hiddenself();
    if (actionType == ShareAction::Collect)
        qDebug().noquote() << QStringLiteral("收藏");
    else if (actionType == ShareAction::Report)
        qDebug().noquote() << QStringLiteral("举报");
}
