/*
 * Root screen of the discover tab: one of four server pages in a single web view, chosen by a
 * segmented control. A segment tap hides the view and loads that segment's address. It also shows
 * the search button for every segment except news. Every navigation goes through shouldStartLoad,
 * which lets ordinary loads through and opens advert targets. It turns a trusted page link into a
 * pushed detail screen whose kind the current segment picks, unless sign-in is asked for first.
 * The view is shown again only after a load succeeds.
 */
#include "FindPageVC.h"

#include "AdvertTarget.h"
#include "DiscoverAddress.h"
#include "DiscoverLinks.h"
#include "KAcademyWebView.h"
#include "KImageTextWebView.h"
#include "KTutoriaWebView.h"

#include "core/shell/DiscoverPages.h"
#include "core/shell/LoginGate.h"
#include "core/web/WebPageSupport.h"
#include "net/session/MyMessageObject.h"
#include "net/session/WriteHelper.h"
#include "platform/services/AppConfig.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/web/WebView.h"

#include <QJsonObject>

namespace {
// Indexed by Segment in the order News, Academies, Materials, Tutorials; value() gives an empty
// path for an index outside them.
const QStringList kFindPagePaths{
    QStringLiteral("/mobileweb/news/news.html"), QStringLiteral("/mobileweb/academy/academyList.html"),
    QStringLiteral("/mobileweb/data/news.html"), QStringLiteral("/mobileweb/course/course.html")};
// Subtracted from the screen height to size the web view, leaving room for the bars.
constexpr qreal kFindPageBarsHeight = 44 + 64;
} // namespace

FindPageVC::FindPageVC(QObject *parent) : TabRootController(parent)
{
    setTitle(QStringLiteral("发现"));
}

int FindPageVC::segment() const
{
    return segmentedControl() ? segmentedControl()->selectedSegmentIndex() : News;
}

QUrl FindPageVC::pageUrl(int index) const
{
    // Materials take the user object's ID as it stands. The other segments take whatever
    // getUserIDWithCurrentLoginer returns for the argument "0", which may be nothing.
    const std::optional<QString> userId =
        index == Materials ? std::optional<QString>(MyMessageObject::MySelfInfoUser()->MySelfUserID())
                           : WriteHelper::getUserIDWithCurrentLoginer(QStringLiteral("0"));
    return DiscoverAddress::pageForUser(kFindPagePaths.value(index), userId);
}

WebView *FindPageVC::webView()
{
    if (!m_webView) {
        m_webView = WebPageSupport::makeWebView(
            view(), QRectF(0, 0, ScreenMetrics::W(), ScreenMetrics::H() - kFindPageBarsHeight));
        m_webView->setNavigationFilter(
            [this](const QUrl &url, WebNavigationType) { return shouldStartLoad(url); });
        // Undoes segClick's hide only when a load succeeds; after a failed load the view stays
        // hidden and the area stays empty.
        connect(m_webView, &WebView::loadFinished, this, [this](bool ok) {
            if (ok && m_webView)
                m_webView->show();
        });
    }
    return m_webView;
}

void FindPageVC::viewDidLoad()
{
    TabRootController::viewDidLoad();
    MyMessageObject::MySelfInfoType(QStringLiteral("0"));
    SegmentedControl *segments = setSegmentedNavState(
        160,
        {QStringLiteral("新闻"), QStringLiteral("院校"), QStringLiteral("资料"), QStringLiteral("图文教程")},
        QStringLiteral("Ô"));
    connect(segments, &SegmentedControl::valueChanged, this, &FindPageVC::segClick);
    hiddenNoContentTipsView(true);
    // The right items are read once, after setSegmentedNavState has built them, so
    // showSearchButton can put them back after news removes them.
    m_searchItems = navigationItem()->rightBarButtonItems();
    showSearchButton(false);
    // The first page is news, which matches the search button just hidden.
    webView()->load(pageUrl(News));
}

void FindPageVC::viewWillAppear(bool animated)
{
    TabRootController::viewWillAppear(animated);
    MyMessageObject::MySelfInfoUser();
    if (NavigationController *nav = navigationController())
        nav->setNavigationBarHidden(false, false);
}

QString FindPageVC::levelRightsBase() const
{
    return AppConfig::instance().serverBase();
}

void FindPageVC::segClick(int index)
{
    // The view goes on showing the page it has until another one has loaded, and a page that
    // fails never does: the last segment's page would stand under this one. The page area stays
    // empty until this segment's page has loaded.
    webView()->hide();
    webView()->load(pageUrl(index));
    showSearchButton(index != News);
}

void FindPageVC::showSearchButton(bool shown)
{
    // The bar shows every view of its items, so a hidden button leaves the items.
    navigationItem()->setRightBarButtonItems(shown ? m_searchItems : QList<BarButtonItem>{});
}

void FindPageVC::NavButtonClick(Button *sender)
{
    if (!sender || sender->tag() != kRightTag) {
        TabRootController::NavButtonClick(sender);
        return;
    }
    const int index = segment();
    const auto &make = DiscoverPages::shared().segmentSearch;
    // News has no search. If no search factory is registered, the tap does nothing.
    if (index == News || !make)
        return;
    showSearchButton(true);
    auto *nav = new NavigationController(make(index));
    presentViewController(nav, true);
}

bool FindPageVC::shouldStartLoad(const QUrl &url)
{
    const DiscoverLinks::Reading reading =
        DiscoverLinks::read(m_webView, url, PageCallbackLink::JsonEnd::DoubleBraceOrBrace);
    // When read already holds a decision, that decision is returned unchanged. Otherwise the
    // reading carries a callback link, which the code below dereferences.
    if (const std::optional<bool> answer = reading.ordinaryAnswer())
        return *answer;
    const PageCallbackLink &link = *reading.link;
    if (link.textValue(QStringLiteral("Action")) == QLatin1String("100")) {
        // An advert link never loads; only one from the configured servers opens its target.
        if (reading.trusted)
            AdvertTarget::of(this, AdvertTarget::Caller::Discover)
                ->open(
                    KAdvertListModel::fromLinkAdver(link.json().value(QStringLiteral("Adver")).toObject()));
        return false;
    }
    // A link that does not open as a page loads in the view itself. So does a page link from an
    // address that is not trusted.
    if (!link.opensAsPage())
        return true;
    if (!reading.trusted)
        return true;
    // The load is refused either way. When loginClick returns true, the detail screen is not
    // opened.
    if (!loginClick())
        openDetail(url);
    return false;
}

void FindPageVC::openDetail(const QUrl &url)
{
    NavigationController *nav = navigationController();
    if (!nav)
        return;
    // The academy and tutorial screens receive the full encoded address along with the ID read
    // from it.
    const QString raw = QString::fromUtf8(url.toEncoded());
    switch (segment()) {
    case Academies:
        nav->pushViewController(new KAcademyWebView(PageCallbackLink::schoolId(url), raw), true);
        break;
    case Materials: {
        // The page before the callback part; an address that is not a web page opens nothing.
        const QString prefix =
            raw.contains(QStringLiteral("&param=")) ? PageCallbackLink::pageAddress(url) : QString();
        if (const std::optional<QUrl> page = DiscoverAddress::webAddress(prefix))
            nav->pushViewController(new KImageTextWebView(page->toString(QUrl::FullyEncoded)), true);
        break;
    }
    // News and tutorials both arrive here. Each opens a KTutoriaWebView with the ID that newsId
    // reads from the address.
    default:
        nav->pushViewController(new KTutoriaWebView(PageCallbackLink::newsId(url), raw), true);
        break;
    }
}
