#include "InstructionalWebViewCollection.h"

#include "core/web/WebPageSupport.h"
#include "kit/ui/PubIconButton.h"
#include "net/session/MyMessageObject.h"
#include "platform/services/AppConfig.h"
#include "platform/ui/BoxView.h"
#include "platform/ui/Device.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/View.h"
#include "platform/web/WebView.h"
#include "platform/web/WebViewFactory.h"

#include <QUrlQuery>

namespace {
constexpr int kTeachingBackTag = 100;
constexpr int kTeachingShareTag = 101;

PubIconButton *teachingBarGlyph(const QString &glyph, int tag, QWidget *parent)
{
    auto *button = new PubIconButton(parent);
    button->setIconFont(20);
    button->setIconText(glyph);
    button->setTextColor(Qt::white);
    button->setIsView(true);
    button->setTag(tag);
    return button;
}

QString teachingQueryValue(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}
} // namespace

InstructionalWebViewCollection::InstructionalWebViewCollection(QObject *parent)
    : PublicController(parent),
      m_actions(new TeachingVideoPageActions(this, TeachingVideoPageActions::Rows::ByOwner))
{
}

InstructionalWebViewCollection::~InstructionalWebViewCollection() = default;

void InstructionalWebViewCollection::setInstructionalWebViewData(const InstructionalCollectionModel &model)
{
    m_dataModel = model;
    const QString viewerId = MyMessageObject::MySelfInfoUser()->MySelfUserID();
    // The IDs go in as query values, so neither can add a query item of its own.
    QUrl url(AppConfig::instance().serverBase() + QStringLiteral("/mobileweb/webVideo/Video.html"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("MsgID"), teachingQueryValue(model.InstructionalM_MsgID));
    query.addQueryItem(QStringLiteral("UserID"), teachingQueryValue(viewerId));
    url.setQuery(query);
    m_webUrl = url;
    m_actions->setVideo(model.InstructionalM_MsgID, model.InstructionalM_UserID);
    m_actions->setViewerId(viewerId);
    m_actions->setShareContent({shareUrl(), shareText(), model.InstructionalM_CoverImageUrl});
}

QUrl InstructionalWebViewCollection::shareUrl() const
{
    QUrl url(AppConfig::instance().serverBase() + QStringLiteral("/mobileweb/webVideo/Video.html"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("MsgID"), teachingQueryValue(m_dataModel.InstructionalM_MsgID));
    query.addQueryItem(QStringLiteral("ExternalAccess"), QStringLiteral("true"));
    url.setQuery(query);
    return url;
}

QString InstructionalWebViewCollection::shareText() const
{
    const QString &title = m_dataModel.InstructionalM_VideoTitle;
    return QStringLiteral("#教学视频#%1").arg(title.isEmpty() ? QStringLiteral("无标题") : title);
}

void InstructionalWebViewCollection::viewDidLoad()
{
    PublicController::viewDidLoad();
    const qreal W = ScreenMetrics::W();
    View::setBackgroundColor(view(), Qt::black);

    m_navBackView = new BoxView(Qt::black, view());
    m_navBackView->setGeometry(QRectF(0, 20, W, 44).toRect());
    m_leftButton = teachingBarGlyph(QStringLiteral("<"), kTeachingBackTag, m_navBackView);
    m_leftButton->setGeometry(0, 0, 44, 44);
    const QString &title = m_dataModel.InstructionalM_VideoTitle;
    m_titleNavView = new Label(title.isEmpty() ? QStringLiteral("视频详情") : title, m_navBackView);
    m_titleNavView->setFont(Fonts::boldSystem(18));
    m_titleNavView->setTextColor(Qt::white);
    m_titleNavView->setTextAlignment(Qt::AlignHCenter);
    m_titleNavView->setGeometry(QRectF(44, 0, W - 88, 44).toRect());
    m_rightButton = teachingBarGlyph(QStringLiteral("p"), kTeachingShareTag, m_navBackView);
    m_rightButton->setGeometry(QRectF(W - 44, 0, 44, 44).toRect());
    for (PubIconButton *button : {m_leftButton, m_rightButton})
        connect(button, &Button::clicked, this, [this](Button *sender) { navClickButton(sender->tag()); });

    m_webView = WebPageSupport::makeWebView(view(), QRectF(0, 64, W, ScreenMetrics::H() - 64));
    m_actions->watchLinks(m_webView);
    WebPageSupport::hideScrollIndicators(m_webView);
    WebViewFactory::clearHttpCache();
    m_webView->load(m_webUrl);
}

// The page draws its own black bar: the shared one hides, tinted black, and comes back white.
void InstructionalWebViewCollection::hideSharedBar()
{
    if (NavigationController *nav = navigationController()) {
        nav->setNavigationBarHidden(true, false);
        nav->navigationBar()->setTintColor(Qt::black);
    }
}

void InstructionalWebViewCollection::viewWillAppear(bool animated)
{
    PublicController::viewWillAppear(animated);
    hideSharedBar();
    StatusBar::shared().setLightContent(true);
}

void InstructionalWebViewCollection::viewDidAppear(bool animated)
{
    PublicController::viewDidAppear(animated);
    hideSharedBar();
}

void InstructionalWebViewCollection::viewWillDisappear(bool animated)
{
    PublicController::viewWillDisappear(animated);
    if (NavigationController *nav = navigationController()) {
        nav->navigationBar()->setTintColor(Qt::white);
        nav->setNavigationBarHidden(false, true);
    }
    StatusBar::shared().setLightContent(false);
    m_actions->hideShareView();
}

void InstructionalWebViewCollection::navClickButton(int tag)
{
    if (tag == kTeachingShareTag)
        m_actions->showVKShareView();
    else if (tag == kTeachingBackTag)
        WebPageSupport::backOrClose(this, m_webView);
}
