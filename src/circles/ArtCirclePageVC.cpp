/*
 * Runs the circles tab with three segments: a themes container of channel pages, a questions list
 * and a ratings list. The circle list comes from the server or from the cache behind
 * RDN_ContainerView's static helpers and sets the bar titles; createView builds one channel page
 * per title through the shared page maker. pageBecameCurrent tracks the showing page, which
 * decides whether composing is allowed. The first location fix feeds posts, and ThemePoster drives
 * the upload bar.
 */
#include "ArtCirclePageVC.h"

#include "create/ArtCircleCreateVC.h"
#include "find/ArtCircleSearchVC.h"

#include "RDN_ContainerBarParam.h"
#include "circles/detail/ArtBriefIntroductionController.h"
#include "core/base/PublicController.h"
#include "core/common/CommonHelper.h"
#include "core/shell/ComposerScreens.h"
#include "core/shell/QDTabBarController.h"
#include "kit/ui/Palette.h"
#include "net/session/MyMessageObject.h"
#include "platform/kits/Kits.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/View.h"
#include "platform/util/VariantText.h"
#include "themes/lists/DaZhongShiTu.h"
#include "themes/lists/WenDaShiTu.h"

#include <QDebug>
#include <QJsonDocument>
#include <QPainter>
#include <QPainterPath>

namespace {

CircleChannelPage::Maker &pageMaker()
{
    // One maker for the whole program, empty until setChannelPageMaker; the container's layout
    // callback calls it directly, so it must be set before a themes container is built.
    static CircleChannelPage::Maker maker;
    return maker;
}

} // namespace

// The list requests are a child of this controller and are deleted with it.
ArtCirclePageVC::ArtCirclePageVC(QObject *parent)
    : TabRootController(parent), m_listRequests(new CircleRequests(this))
{
    setTitle(QStringLiteral("艺圈"));
}

ArtCirclePageVC::~ArtCirclePageVC() = default;

void ArtCirclePageVC::setChannelPageMaker(CircleChannelPage::Maker maker)
{
    pageMaker() = std::move(maker);
}

bool ArtCirclePageVC::hasChannelPageMaker()
{
    return bool(pageMaker());
}

void ArtCirclePageVC::viewDidLoad()
{
    TabRootController::viewDidLoad();
    hiddenNoContentTipsView(true);
    // Location starts at load, so a first fix may already be known when the first post is made.
    startFirstPosition();
    SegmentedControl *segments = setSegmentedNavState(
        Style::segmentInset, {QStringLiteral("主题"), QStringLiteral("问答"), QStringLiteral("大众评分")},
        QString());
    connect(segments, &SegmentedControl::valueChanged, this, [this](int index) { segClick(index); });
    // Composing stays off until a circle is selected and composeRule allows it.
    changeNavgationRightButton(false);
    createSwipe();
    View::setBackgroundColor(view(), Style::background);
    // The upload bar is made once here and raised above the container whenever that is rebuilt.
    createProgress();
}

QList<CircleChannelPage *> ArtCirclePageVC::pages() const
{
    QList<CircleChannelPage *> out;
    // Pages deleted with an old container read as null and are skipped.
    for (const QPointer<CircleChannelPage> &page : m_pages) {
        if (page)
            out.append(page);
    }
    return out;
}

// ---- The circle list

void ArtCirclePageVC::viewDidAppear(bool animated)
{
    TabRootController::viewDidAppear(animated);
    // The themes state is only checked while the themes segment shows; segClick checks it on the
    // switch back.
    if (m_segmentIndex == 0)
        themesShown();
    // Runs on every appearance of the tab, whatever the segment.
    MyMessageObject::MySelfInfoUser();
}

// Whenever the themes show, on the tab's appearance or on the switch back from another segment:
// a sign-in or sign-out while the tab showed questions or ratings has marked the list stale too.
void ArtCirclePageVC::themesShown()
{
    m_titles = RDN_ContainerView::readContainerBarTitlesArr().value_or(QStringList());
    // A stale list reloads signed out too: a sign-out marks it stale, and the bar must not go on
    // showing the circles of the user who just left.
    if (RDN_ContainerView::needsRefresh()) {
        sendClubList();
    } else if (!m_titles.isEmpty()) {
        // A cached bar builds the container from the cache with no request, and only once.
        if (!m_container)
            createView();
    } else if (!m_container) {
        // With no cache and no container the list is loaded; with no titles but a container
        // already built, nothing happens.
        sendClubList();
    }
}

void ArtCirclePageVC::viewWillDisappear(bool animated)
{
    TabRootController::viewWillDisappear(animated);
    // A list reply still pending when the tab leaves is dropped, so requestFinished never runs for
    // it.
    dropPending();
}

void ArtCirclePageVC::sendClubList()
{
    m_listRequests->circleList(
        [this](const CircleRequests::CircleListResult &result) { requestFinished(result); });
}

void ArtCirclePageVC::dropPending()
{
    m_listRequests->stop();
}

bool ArtCirclePageVC::answered(const CircleRequests::TabOutcome &outcome)
{
    // A null code ends the reply silently, with no alert and no button change.
    if (outcome.codeIsNull)
        return false;
    if (outcome.success)
        return true;
    // Any other failure enables compose again so the user can retry, then alerts.
    if (rightBarButton())
        rightBarButton()->setEnabled(true);
    CommonHelper::showAlertWithMsg(Style::actionFailed, Style::failureSeconds);
    m_needRefreshEditView = false;
    return false;
}

void ArtCirclePageVC::requestFinished(const CircleRequests::CircleListResult &result)
{
    if (!result.replied) {
        // A transport failure alerts with its own duration.
        requestFailed();
        return;
    }
    if (!answered(result.payload.outcome))
        return;
    // A reply with no value text alerts and keeps the old cache and container.
    if (result.payload.valueText.isEmpty()) {
        CommonHelper::showAlertWithMsg(Style::loadFailed, Style::valueMissingSeconds);
        return;
    }
    // Order matters: the titles are stored before createView, which reads them back from the
    // store.
    RDN_ContainerView::saveClubCache(result.payload.valueText);
    extractArrsAndSave(result.payload.clubs);
    createView();
    // Clearing the flag after a full rebuild keeps themesShown from asking again.
    RDN_ContainerView::setNeedsRefresh(false);
    m_needRefreshEditView = false;
}

void ArtCirclePageVC::requestFailed()
{
    CommonHelper::showAlertWithMsg(Style::loadFailed, Style::transportSeconds);
    if (rightBarButton())
        rightBarButton()->setEnabled(true);
}

void ArtCirclePageVC::extractArrsAndSave(const QVariantList &clubList)
{
    // Example: stored later B and D with fresh A, B, C give bar A, C and later B; D is dropped as
    // gone, and B stays out of the bar while it exists.
    const QStringList storedLater =
        RDN_ContainerView::readContainerBarLaterTitlesArr().value_or(QStringList());
    QStringList fresh;
    for (const QVariant &club : clubList)
        fresh.append(VariantText::text(club.toMap().value(QStringLiteral("ClubName"))));

    QStringList bar;
    for (const QString &name : fresh) {
        if (!storedLater.contains(name))
            bar.append(name);
    }
    QStringList later;
    for (const QString &name : storedLater) {
        if (fresh.contains(name))
            later.append(name);
    }
    RDN_ContainerView::saveContainerBarTitlesArr(bar, later);
}

// ---- The container

void ArtCirclePageVC::createView()
{
    // The old container is hidden at once and deleted by the event loop afterwards.
    if (m_container) {
        m_container->hide();
        m_container->deleteLater();
    }
    // Pages belong to the old container; clearing them makes the layout callback build fresh ones
    // for the new titles.
    m_pages.clear();
    m_viewTheme = nullptr;
    m_titles = RDN_ContainerView::readContainerBarTitlesArr().value_or(QStringList());
    auto param = RDN_ContainerBarParam::getRDN_ContainerViewParamWithTitles(m_titles, {});
    const QRect frame(0, 0, view()->width(), int(ScreenMetrics::H() - Style::chromeHeight));
    m_container = new RDN_ContainerView(frame, param, this, view());
    View::setBackgroundColor(m_container, Style::background);

    m_selectedTabTitle = m_titles.value(0);
    m_selectedTabTitleID =
        m_titles.isEmpty() ? std::nullopt : RDN_ContainerView::getClubIDWithClubName(m_selectedTabTitle);
    // Since the first title already counts as current, pageBecameCurrent will not reload that
    // page; the explicit LoadView below is what loads it.
    m_currentCircleTitle = m_selectedTabTitle;
    changeNavgationRightButton(composeRule());

    m_container->setDelegate(this);
    // Built hidden when another segment is showing.
    m_container->setVisible(m_segmentIndex == 0);
    m_container->raise();
    // Keeps the upload bar above the new container.
    if (m_progressBar)
        m_progressBar->raise();
    const QList<CircleChannelPage *> made = pages();
    if (!made.isEmpty())
        made.first()->LoadView();
}

QList<QWidget *>
ArtCirclePageVC::rdn_ContainerView_updateContainerViewLayoutWithTitlesArr(RDN_ContainerView *container,
                                                                          const QStringList &titles)
{
    Q_UNUSED(container)
    hiddenTabbar(false);
    // Pages are made once per container; later layout calls reuse them.
    if (m_pages.isEmpty()) {
        // A page is as tall as the screen's view under the bar (which reaches under the tab bar);
        // its own list stops above the tab bar.
        const QRect frame(0, 0, view()->width(),
                          int(ScreenMetrics::H() - Style::navigationHeight) -
                              RDN_ContainerView::Style::barHeight);
        for (const QString &title : titles)
            m_pages.append(pageMaker()(frame, title, this));
    }
    QList<QWidget *> out;
    for (CircleChannelPage *page : pages()) {
        out.append(page);
        // A page with the current title that is not yet m_viewTheme is adopted without a reload,
        // as its title equals m_currentCircleTitle.
        if (page->getViewMark() == m_currentCircleTitle && page != m_viewTheme)
            pageBecameCurrent(page);
    }
    return out;
}

void ArtCirclePageVC::rdn_ContainerView_loadContentForCurrentView(RDN_ContainerView *container, QWidget *page,
                                                                  qint64 index)
{
    Q_UNUSED(container)
    Q_UNUSED(index)
    if (auto *channel = qobject_cast<CircleChannelPage *>(page))
        pageBecameCurrent(channel);
}

void ArtCirclePageVC::pageBecameCurrent(CircleChannelPage *page)
{
    m_selectedTabTitle = page->getViewMark();
    m_selectedTabTitleID = RDN_ContainerView::getClubIDWithClubName(m_selectedTabTitle);
    changeNavgationRightButton(composeRule());
    m_viewTheme = page;
    // Reloads only when the title changes, so showing the same page again costs no request.
    if (page->getViewMark() != m_currentCircleTitle) {
        m_currentCircleTitle = page->getViewMark();
        page->LoadView();
    }
}

void ArtCirclePageVC::hiddenTabbar(bool hidden)
{
    // Only the app's QDTabBarController can hide its bar; any other tab controller is left alone.
    if (auto *tabs = qobject_cast<QDTabBarController *>(tabBarController()))
        tabs->hiddenTabbar(hidden);
}

void ArtCirclePageVC::pushScreen(ViewController *screen)
{
    // A screen that cannot be pushed is deleted.
    if (NavigationController *nav = navigationController())
        nav->pushViewController(screen, true);
    else
        delete screen;
}

void ArtCirclePageVC::openCircleSearch()
{
    pushScreen(new ArtCircleSearchVC);
}

void ArtCirclePageVC::openCircleCreation()
{
    // When loginClick returns true, creation does not open.
    if (loginClick())
        return;
    auto *creation = new ArtCircleCreateVC;
    // The creation screen is given this controller.
    creation->setAcp(this);
    pushScreen(creation);
}

// ---- The bar, compose and segments

bool ArtCirclePageVC::composeRule() const
{
    // Questions and ratings always allow composing.
    if (m_segmentIndex != 0)
        return true;
    // On themes a club id is needed and the ids "0" and "1" disable composing; no titles means no
    // id, so also off.
    return m_selectedTabTitleID && *m_selectedTabTitleID != QLatin1String("0") &&
           *m_selectedTabTitleID != QLatin1String("1");
}

void ArtCirclePageVC::changeNavgationRightButton(bool compose)
{
    // Without compose the right glyph is removed as well as disabled.
    SetNavStateTitleView(segmentedControl(), Style::drawerGlyph, compose ? Style::composeGlyph : QString(),
                         false);
    if (rightBarButton())
        rightBarButton()->setEnabled(compose);
}

void ArtCirclePageVC::NavButtonClick(Button *sender)
{
    // While the bar editor is open, any nav button only closes it.
    if (m_showEditView && m_container) {
        m_container->close();
        return;
    }
    if (!sender)
        return;
    if (sender->tag() == kLeftTag) {
        showSideBarVC();
        return;
    }
    // Composing needs the right button and loginClick returning false.
    if (sender->tag() != kRightTag || loginClick())
        return;
    openComposer();
}

void ArtCirclePageVC::segClick(int index)
{
    // While editing, the segment change is undone and the editor closed.
    if (m_showEditView) {
        segmentedControl()->setSelectedSegmentIndex(int(m_segmentIndex));
        if (m_container)
            m_container->close();
        return;
    }
    m_segmentIndex = index;
    const QRect frame(0, 0, int(ScreenMetrics::W()), int(ScreenMetrics::H() - Style::chromeHeight));
    // Each list is made on its first visit and kept; later visits only show it.
    if (index == 1 && !m_answerView) {
        auto *list = new WenDaShiTu(frame, view());
        list->setAcpVC(this);
        m_answerView = list;
    }
    if (index == 2 && !m_scoreView) {
        auto *list = new DaZhongShiTu(frame, view());
        list->setDelegate(this);
        m_scoreView = list;
    }
    if (m_container)
        m_container->setVisible(index == 0);
    if (m_answerView)
        m_answerView->setVisible(index == 1);
    if (m_scoreView)
        m_scoreView->setVisible(index == 2);
    if (index == 1) {
        m_answerView->raise();
        // Every switch to questions clears that list's filter data.
        if (auto *list = qobject_cast<WenDaShiTu *>(m_answerView.data()))
            list->clearShaiXuanViewData();
    }
    if (index == 2)
        m_scoreView->raise();
    changeNavgationRightButton(composeRule());
    // Back on themes, the same stale and cache checks run as on appearance.
    if (index == 0)
        themesShown();
}

// ---- The channel header

void ArtCirclePageVC::ArtBriefIntroductionControllerClick(
    const std::shared_ptr<ArtCircleSearchCellModel> &record)
{
    auto *intro = new ArtBriefIntroductionController;
    intro->clubModel(record);
    pushScreen(intro);
}

// ---- First position

void ArtCirclePageVC::startFirstPosition()
{
    // The callbacks check self, so those arriving after the controller is gone do nothing.
    QPointer<ArtCirclePageVC> self = this;
    Kits::map().startUpdatingLocation([self](const GeoCoordinate &at) {
        // Only the first fix is kept; later ones return here.
        if (!self || self->m_fristLocation)
            return;
        self->m_fristMyLocation = at;
        // Updates stop after the first fix.
        Kits::map().stopUpdatingLocation();
        self->m_fristLocation = true;
        Kits::map().reverseGeocode(at, [self, at](bool ok, const MapPlace &place) {
            if (!self || !ok)
                return;
            // The parts are joined without separators, from country down to street.
            self->m_address = place.country + place.state + place.subLocality + place.street;
#ifndef QT_NO_DEBUG
            qDebug() << "first position" << self->m_address << at.latitude() << at.longitude();
#else
            // Release builds do not use at.
            Q_UNUSED(at)
#endif
        });
    });
}

// ---- Posting

namespace {
// The upload bar: a rounded track with the part sent filled in.
class PostProgressBar : public QWidget
{
public:
    explicit PostProgressBar(QWidget *parent) : QWidget(parent) {}
    void setProgress(double progress)
    {
        // Values outside 0 to 1 are clamped; 0.4 on a 375 px bar fills 150 px.
        m_progress = std::clamp(progress, 0.0, 1.0);
        update();
    }
    double progress() const { return m_progress; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), 3, 3);
        // The clip rounds the corners of both track and fill at 3 px.
        painter.setClipPath(clip);
        painter.fillRect(rect(), QColor::fromRgbF(0.725f, 0.729f, 0.733f));
        painter.fillRect(QRectF(0, 0, width() * m_progress, height()), Palette::buttonPink);
    }

private:
    double m_progress = 0;
};
} // namespace

void ArtCirclePageVC::createProgress()
{
    m_poster = new ThemePoster(this);
    // The place is read when a post asks for it, so it carries whatever fix and address exist by
    // then; before a fix the flag is false.
    m_poster->setPlaceSource([this] {
        return ThemePoster::Place{m_fristLocation, m_fristMyLocation.latitude(),
                                  m_fristMyLocation.longitude(), m_address};
    });
    connect(m_poster, &ThemePoster::barChanged, this, &ArtCirclePageVC::showProgress);
    connect(m_poster, &ThemePoster::composeEnabledChanged, this, [this](bool enabled) {
        if (rightBarButton())
            rightBarButton()->setEnabled(enabled);
    });
    // After a post the showing channel page reloads its data, and each list that is a
    // ThemeListHost reloads too.
    connect(m_poster, &ThemePoster::posted, this, [this] {
        if (m_viewTheme)
            m_viewTheme->loadData();
        for (QWidget *list : {m_answerView.data(), m_scoreView.data()})
            if (auto *host = qobject_cast<ThemeListHost *>(list))
                host->LoadView();
    });
    auto *bar = new PostProgressBar(view());
    bar->setObjectName(QStringLiteral("postProgress"));
    // A 5 px strip across the top, hidden until the poster reports.
    bar->setGeometry(0, 0, view()->width(), 5);
    bar->hide();
    m_progressBar = bar;
}

void ArtCirclePageVC::showProgress(bool shown, double progress)
{
    // m_progressBar is only ever assigned a PostProgressBar, in createProgress, and this cast
    // relies on that.
    auto *bar = static_cast<PostProgressBar *>(m_progressBar.data());
    if (!bar)
        return;
    // The width is set on every report so the bar follows the view.
    bar->setGeometry(0, 0, view()->width(), 5);
    bar->setProgress(progress);
    bar->setVisible(shown);
    if (shown)
        bar->raise();
}

void ArtCirclePageVC::openComposer()
{
    const ComposerScreens &screens = ComposerScreens::shared();
    // Both composer factories must exist, or nothing opens.
    if (!screens.postComposer || !screens.preparePost)
        return;
    // One composer is made and reused for later posts.
    if (!m_composer)
        m_composer = screens.postComposer();
    if (m_segmentIndex == 0) {
        const auto record = m_viewTheme ? m_viewTheme->acscm() : nullptr;
        // Themes pass 0, false, and true unless the showing page's circle is private; no page
        // counts as not private.
        screens.preparePost(m_composer, 0, false, !(record && record->circleIsPrivate));
    } else {
        // Other segments pass 1 and whether the questions segment is showing.
        screens.preparePost(m_composer, 1, m_segmentIndex == 1, false);
    }
    // A post that failed is offered again.
    PostComposing::attach(m_composer, this, m_poster->heldPost());
    pushScreen(m_composer);
}

void ArtCirclePageVC::releaseMessage(const PostedModelPtr &model)
{
    if (m_progressBar)
        m_progressBar->raise();
    // The post carries the segment index and the selected club id, empty when there is none.
    m_poster->releaseMessage(model, {int(m_segmentIndex), m_selectedTabTitleID.value_or(QString())});
}
