#include "EntertainmentVideoWebController.h"

#include "platform/ui/Device.h"

#include "core/common/CommonHelper.h"
#include "core/shell/DrawerScreens.h"
#include "core/shell/LoginGate.h"
#include "core/web/WebPageSupport.h"
#include "kit/share/ShareCodes.h"
#include "kit/ui/PubIconButton.h"
#include "kit/web/PageCallbackLink.h"
#include "kit/web/WebLinkFilter.h"
#include "net/session/MyMessageObject.h"
#include "net/session/WriteHelper.h"
#include "platform/services/AppConfig.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BoxView.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/Window.h"
#include "platform/web/WebView.h"
#include "platform/web/WebViewFactory.h"

#include <QPalette>
#include <QUrlQuery>

namespace {
constexpr int kBackTag = 100;
constexpr int kShareTag = 101;
constexpr int kDeleteAlertTag = 10;

PubIconButton *glyphButton(const QString &glyph, int tag, QWidget *parent)
{
    auto *button = new PubIconButton(parent);
    button->setIconFont(20);
    button->setIconText(glyph);
    button->setTextColor(Qt::white);
    button->setIsView(true);
    button->setTag(tag);
    return button;
}
} // namespace

EntertainmentVideoWebController::EntertainmentVideoWebController(QObject *parent) : PublicController(parent)
{
    m_requests = new VideoRequests(this);
}

EntertainmentVideoWebController::~EntertainmentVideoWebController()
{
    delete m_shareView;
}

QString EntertainmentVideoWebController::viewerId() const
{
    return MyMessageObject::MySelfInfoUser()->MySelfUserID();
}

void EntertainmentVideoWebController::push(NavigationController *nav, const QDVideoCollectionModel &model)
{
    if (!nav)
        return;
    auto *page = new EntertainmentVideoWebController;
    page->setUrlMsgId(model);
    nav->pushViewController(page, true);
}

void EntertainmentVideoWebController::setUrlMsgId(const QDVideoCollectionModel &model)
{
    m_model = model;
    // The IDs go in as query values, so neither can add a query item of its own.
    QUrl url(AppConfig::instance().serverBase() +
             QStringLiteral("/mobileweb/WebVideo_Recreation/video.html"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("MsgID"),
                       QString::fromLatin1(QUrl::toPercentEncoding(model.VideoM_MsgID)));
    query.addQueryItem(QStringLiteral("UserID"), QString::fromLatin1(QUrl::toPercentEncoding(viewerId())));
    url.setQuery(query);
    m_webUrl = url;
}

QUrl EntertainmentVideoWebController::shareUrl() const
{
    QUrl url(AppConfig::instance().serverBase() +
             QStringLiteral("/mobileweb/WebVideo_Recreation/Share/video.html"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("MsgID"),
                       QString::fromLatin1(QUrl::toPercentEncoding(m_model.VideoM_MsgID)));
    url.setQuery(query);
    return url;
}

QString EntertainmentVideoWebController::shareText() const
{
    const QString title =
        m_model.VideoM_VideoTitle.isEmpty() ? QStringLiteral("无标题") : m_model.VideoM_VideoTitle;
    return QStringLiteral("#娱乐视频#%1").arg(title);
}

void EntertainmentVideoWebController::viewDidLoad()
{
    PublicController::viewDidLoad();
    const qreal W = ScreenMetrics::W();
    view()->setAutoFillBackground(true);
    QPalette palette = view()->palette();
    palette.setColor(QPalette::Window, Qt::black);
    view()->setPalette(palette);

    m_titleBar = new BoxView(Qt::black, view());
    m_titleBar->setGeometry(QRectF(0, 20, W, 44).toRect());
    m_back = glyphButton(QStringLiteral("<"), kBackTag, m_titleBar);
    m_back->setGeometry(0, 0, 44, 44);
    auto *title = new Label(QStringLiteral("视频详情"), m_titleBar);
    title->setFont(Fonts::boldSystem(18));
    title->setTextColor(Qt::white);
    title->setTextAlignment(Qt::AlignHCenter);
    title->setGeometry(QRectF(44, 0, W - 88, 44).toRect());
    m_share = glyphButton(QStringLiteral("p"), kShareTag, m_titleBar);
    m_share->setGeometry(QRectF(W - 44, 0, 44, 44).toRect());
    for (PubIconButton *button : {m_back, m_share})
        connect(button, &Button::clicked, this, [this](Button *sender) { navClickButton(sender->tag()); });

    m_webView = WebPageSupport::makeWebView(view(), QRectF(0, 64, W, ScreenMetrics::H() - 64));
    m_webView->setNavigationFilter(
        [this](const QUrl &url, WebNavigationType) { return shouldStartLoad(url); });
    WebPageSupport::hideScrollIndicators(m_webView);
    WebViewFactory::clearHttpCache();
    m_webView->load(m_webUrl);
}

// The page draws its own black bar: the shared bar hides, tinted black, and comes back white.
void EntertainmentVideoWebController::hideSharedBar()
{
    if (NavigationController *nav = navigationController()) {
        nav->setNavigationBarHidden(true, false);
        nav->navigationBar()->setTintColor(Qt::black);
    }
}

void EntertainmentVideoWebController::viewWillAppear(bool animated)
{
    PublicController::viewWillAppear(animated);
    hideSharedBar();
    StatusBar::shared().setLightContent(true);
}

void EntertainmentVideoWebController::viewDidAppear(bool animated)
{
    PublicController::viewDidAppear(animated);
    hideSharedBar();
}

void EntertainmentVideoWebController::viewWillDisappear(bool animated)
{
    PublicController::viewWillDisappear(animated);
    if (NavigationController *nav = navigationController()) {
        nav->navigationBar()->setTintColor(Qt::white);
        nav->setNavigationBarHidden(false, true);
    }
    StatusBar::shared().setLightContent(false);
    if (m_shareView)
        m_shareView->hide();
}

void EntertainmentVideoWebController::viewDidDisappear(bool animated)
{
    PublicController::viewDidDisappear(animated);
    if (NavigationController *nav = navigationController())
        nav->navigationBar()->setTintColor(Qt::white);
}

bool EntertainmentVideoWebController::shouldStartLoad(const QUrl &url)
{
    if (!WebLinkFilter::isWebAddress(url))
        return false;
    const std::optional<PageCallbackLink> link = PageCallbackLink::parse(url);
    if (!link) {
        // "param=" with text that is not JSON loads like any address; so does an ordinary one.
        return true;
    }
    const bool trusted =
        WebLinkFilter::isTrustedServer(url) &&
        (!m_webView || m_webView->url().isEmpty() || WebLinkFilter::isTrustedServer(m_webView->url()));
    if (link->textValue(QStringLiteral("Action")) == QLatin1String("70")) {
        const QString userId = link->textValue(QStringLiteral("UserID"));
        const auto &maker = DrawerScreens::shared().personalHome;
        NavigationController *nav = navigationController();
        if (trusted && !userId.isEmpty() && maker && nav)
            nav->pushViewController(maker(userId, QString()), true);
        return false;
    }
    if (link->opensAsPage())
        return true;
    if (trusted)
        m_isCollection = link->isCollection();
    return false;
}

void EntertainmentVideoWebController::navClickButton(int tag)
{
    if (tag == kShareTag)
        showVKShareView();
    else if (tag == kBackTag)
        WebPageSupport::backOrClose(this, m_webView);
}

void EntertainmentVideoWebController::showVKShareView()
{
    if (m_shareView) {
        m_shareView->setHidden(false);
        return;
    }
    Window *window = Window::keyWindow();
    if (!window)
        return;
    QStringList glyphs{QStringLiteral("\u201E"), QStringLiteral("\u2126"), QStringLiteral("\u2030")};
    QStringList titles{QStringLiteral("收藏\n"), QStringLiteral("删除\n"), QStringLiteral("举报\n")};
    const int dropped = viewerId() == m_model.VideoM_UserID ? 2 : 1;
    glyphs.removeAt(dropped);
    titles.removeAt(dropped);
    if (m_isCollection != 0)
        titles[0] = QStringLiteral("已收藏\n");
    VKShareModel model;
    model.vkImages(glyphs);
    model.vkTitles(titles);
    m_shareView = new VKShareView(window->rect(), model);
    m_shareView->setDelegate(this);
    window->addOverlay(m_shareView);
    m_shareView->setHidden(false);
}

void EntertainmentVideoWebController::closeShareView()
{
    if (!m_shareView)
        return;
    m_shareView->hide();
    m_shareView->deleteLater();
    m_shareView = nullptr;
}

void EntertainmentVideoWebController::shareClickWithIndex(int, quint64 platformType)
{
    CommonHelper::shareWithContent(shareText(), QString(), platformType, shareUrl().toString(),
                                   m_model.VideoM_CoverImageUrl);
    if (m_shareView)
        m_shareView->hiddenself();
}

void EntertainmentVideoWebController::shareClickWithSelfDefiniton(int, int actionType)
{
    closeShareView();
    const bool signedIn = WriteHelper::getUserIDWithCurrentLoginer().has_value();
    switch (actionType) {
    case ShareAction::Collect:
        if (m_isCollection == 1)
            send(VideoRequests::VideoAction::Uncollect, QStringLiteral("取消收藏成功"),
                 QStringLiteral("取消收藏失败"), [this] { m_isCollection = 0; });
        else if (signedIn)
            send(VideoRequests::VideoAction::Collect, QStringLiteral("收藏成功"), QStringLiteral("收藏失败"),
                 [this] { m_isCollection = 1; });
        else
            LoginGate::presentLogin(this);
        break;
    case ShareAction::Report:
        if (signedIn)
            send(VideoRequests::VideoAction::Report, QStringLiteral("举报成功"), QStringLiteral("举报失败"),
                 {});
        else
            LoginGate::presentLogin(this);
        break;
    case ShareAction::Delete:
        if (signedIn)
            showDeleteAlert();
        else
            LoginGate::presentLogin(this);
        break;
    default:
        break;
    }
}

void EntertainmentVideoWebController::showDeleteAlert()
{
    auto *alert = new AlertView(QStringLiteral("提示"), QStringLiteral("确定删除该主题?"),
                                QStringLiteral("确定"), {QStringLiteral("取消")});
    alert->setTag(kDeleteAlertTag);
    // Acted on by the button's title, so the order of the buttons cannot turn a cancel into a delete.
    connect(alert, &AlertView::clickedButtonAtIndex, this, [this](AlertView *sender, int index) {
        if (sender->tag() != kDeleteAlertTag || sender->buttonTitleAtIndex(index) != QStringLiteral("确定"))
            return;
        if (m_model.VideoM_MsgID.isEmpty() || viewerId().isEmpty())
            return;
        send(VideoRequests::VideoAction::Delete, QStringLiteral("删除成功"), QStringLiteral("删除失败"),
             [this] { WebPageSupport::close(this); });
    });
    alert->show();
}

void EntertainmentVideoWebController::send(VideoRequests::VideoAction action, const QString &success,
                                           const QString &failure, std::function<void()> done)
{
    m_requests->act(action, m_model.VideoM_MsgID, viewerId(),
                    [success, failure, done](const VideoRequests::PlainResult &result) {
                        if (!result.replied) {
                            CommonHelper::showAlertWithMsg(failure, 1);
                            return;
                        }
                        if (!result.succeeded())
                            return;
                        if (done)
                            done();
                        CommonHelper::showAlertWithMsg(success, 1);
                    });
}
