/*
 * Shows the user agreement. The web view and titled bar are built when the view loads, the page is
 * reloaded each time the screen appears, and the left button pops the screen.
 */
#include "ProtocolWebVC.h"

#include "core/web/WebPageSupport.h"
#include "platform/web/WebView.h"

ProtocolWebVC::ProtocolWebVC(const QUrl &url, QObject *parent) : MasterForMyController(parent), m_url(url) {}

void ProtocolWebVC::viewDidLoad()
{
    MasterForMyController::viewDidLoad();
    m_webView = WebPageSupport::makeWebView(view(), WebPageSupport::pageFrame());
    using S = WebPageSupport::Style;
    SetNavStateTitle(QStringLiteral("塔墨维用户协议"), S::title, QColor(), S::back, S::backGlyph, QColor(),
                     QString(), QColor(), QColor(), false);
}

void ProtocolWebVC::viewWillAppear(bool animated)
{
    MasterForMyController::viewWillAppear(animated);
    // Depends on viewDidLoad having made the web view. A fresh load each time means a changed
    // agreement shows without reopening the screen.
    m_webView->load(m_url);
}

void ProtocolWebVC::NavButtonClick(Button *sender)
{
    // Pops the screen straight away, without stepping back through any links followed inside the
    // agreement.
    if (sender && sender->tag() == kLeftTag)
        WebPageSupport::close(this);
}
