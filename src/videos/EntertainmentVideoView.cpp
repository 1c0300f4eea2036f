/*
 * Builds the tabs either straight from the label cache or once the label request answers, then
 * routes page events to the owning screen. buildTabs runs at most once per view: the constructor
 * calls it before any tabs exist, and both labelsArrived and requestVideoListIfNeeded check
 * m_tabView first. It also creates the progress line, so the progress calls do nothing before it.
 * The selected page is held weakly and given a block that opens its video's web page. Header taps
 * on any page pass a sign-in check before the personal home is pushed.
 */
#include "EntertainmentVideoView.h"

#include "EntertainmentVideoWebController.h"
#include "VideoLabelCache.h"
#include "videoScrollView.h"

#include "core/base/PublicController.h"
#include "core/common/CommonHelper.h"
#include "core/shell/DrawerScreens.h"
#include "core/shell/LoginGate.h"
#include "kit/ui/Palette.h"
#include "platform/ui/NavigationController.h"

#include <QProgressBar>
#include <QtDebug>

namespace {
QVariantMap hotLabel()
{
    return {{QStringLiteral("Name"), QStringLiteral("热门\n")}, {QStringLiteral("ID"), QStringLiteral("0")}};
}
} // namespace

EntertainmentVideoView::EntertainmentVideoView(const QRect &frame, QWidget *parent)
    : QWidget(parent), m_requests(new VideoRequests(this))
{
    setGeometry(frame);
    // A fresh, non-empty cache builds the tabs at once, with no request. An empty or stale cache
    // falls through to the network.
    if (const std::optional<QVariantList> labels = VideoLabelCache::freshLabels();
        labels && !labels->isEmpty())
        buildTabs(*labels);
    else
        requestVideoList();
}

EntertainmentVideoView::~EntertainmentVideoView()
{
    delete m_requests; // no label reply reaches a view on its way out
}

void EntertainmentVideoView::requestVideoListIfNeeded()
{
    // Both checks keep a second request from starting while one is pending or after the tabs are
    // built.
    if (!m_tabView && !m_requests->labelsUnderWay())
        requestVideoList();
}

void EntertainmentVideoView::requestVideoList()
{
    m_requests->labels([this](const VideoRequests::LabelsResult &result) { labelsArrived(result); });
}

void EntertainmentVideoView::labelsArrived(const VideoRequests::LabelsResult &result)
{
    if (!result.replied) {
        qDebug().noquote() << QStringLiteral("请求失败");
        return;
    }
    // A reply that arrives after the tabs exist is dropped, so a late or duplicate answer cannot
    // build a second tab view.
    if (!result.succeeded() || m_tabView)
        return;
    const std::optional<QVariantList> labels = VideoLabelCache::takeReply(result.payload);
    if (!labels) {
        CommonHelper::showAlertWithMsg(QStringLiteral("加载失败，请在好网络环境下重试"), 1);
        return;
    }
    // Without labels there are no tabs: the tab asks again when it next appears.
    if (!labels->isEmpty())
        buildTabs(*labels);
}

void EntertainmentVideoView::buildTabs(const QVariantList &labels)
{
    // The hot label is set at index 0 and each server label follows, so label i and page i match.
    // Two server labels give three labels and three pages.
    m_labelList = {hotLabel()};
    for (const QVariant &label : labels)
        m_labelList.append(label.toMap());
    QList<BottomView *> pages;
    for (qsizetype i = 0; i < m_labelList.size(); ++i) {
        auto *page = new videoScrollView;
        page->headerClick = [this](const QString &userId, const QString &name) { openHeader(userId, name); };
        pages.append(page);
    }
    m_tabView = new QDTabbarNounView(rect(), m_labelList, pages, this);
    m_tabView->setMenuHeight(40);
    m_tabView->setTitleColorSelected(Palette::accentRed);
    m_tabView->setTitleColorNormal(Palette::textGrey);
    m_tabView->setMenuBGColor(Palette::pageGrey);
    m_tabView->setDelegate(this);
    m_tabView->initviews();
    m_tabView->show();

    m_progress = new QProgressBar(this);
    m_progress->setTextVisible(false);
    // The range 0 to 1000 lets setProgressNumber turn a fraction into thousandths: 0.25 becomes
    // 250.
    m_progress->setRange(0, 1000);
    m_progress->setValue(0);
    m_progress->setStyleSheet(QStringLiteral("QProgressBar { border: none; background: #B9BABB; }"
                                             "QProgressBar::chunk { background: %1; }")
                                  .arg(Palette::rosePink.name()));
    // The line is 4 tall, lies across the top edge of the tab view and is raised above it. It
    // stays hidden until setProgressHidden(false).
    m_progress->setGeometry(0, m_tabView->y(), width(), 4);
    m_progress->hide();
    m_progress->raise();
}

videoScrollView *EntertainmentVideoView::selectedPage() const
{
    return qobject_cast<videoScrollView *>(m_selected.data());
}

void EntertainmentVideoView::setProgressHidden(bool hidden)
{
    if (!m_progress)
        return;
    // Every show or hide starts the line again from zero.
    m_progress->setValue(0);
    m_progress->setVisible(!hidden);
}

void EntertainmentVideoView::setProgressNumber(double fraction)
{
    if (m_progress)
        m_progress->setValue(int(float(fraction) * 1000));
}

void EntertainmentVideoView::RefreshScorllView()
{
    if (m_selected)
        m_selected->loadViewData();
}

void EntertainmentVideoView::backSelectScrollView(BottomView *view, BottomView *)
{
    m_selected = view;
    if (!view)
        return;
    // The block acts on the page it is given. It does nothing when that page is not a video page
    // or the screen has no navigation stack. Otherwise it pushes a new web page for the page's
    // current video model.
    view->setBlock([this](BottomView *page) {
        auto *videos = qobject_cast<videoScrollView *>(page);
        NavigationController *nav =
            m_superViewController ? m_superViewController->navigationController() : nullptr;
        if (!videos || !nav)
            return;
        auto *screen = new EntertainmentVideoWebController;
        screen->setUrlMsgId(videos->qdVideoModel());
        nav->pushViewController(screen, true);
    });
}

void EntertainmentVideoView::openHeader(const QString &userId, const QString &name)
{
    if (!m_superViewController)
        return;
    // Without sign-in, the login screen is presented instead and the tap ends there.
    if (!LoginGate::checkIsLogined(QStringLiteral("0"))) {
        LoginGate::presentLogin(m_superViewController);
        return;
    }
    NavigationController *nav = m_superViewController->navigationController();
    const auto &maker = DrawerScreens::shared().personalHome;
    if (nav && maker)
        nav->pushViewController(maker(userId, name), true);
}
