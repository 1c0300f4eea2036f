/*
 * Hosts the videos tab. Two views, the entertainment list and the instructional page, are built
 * once in viewDidLoad and switched by visibility from a segmented control, so neither reloads on a
 * switch. The right nav button works only on the entertainment segment. After sign-in and a rights
 * check, it starts an upload chain that is made once and reports progress and publishing back to
 * the entertainment list. viewWillAppear lets the list fetch when it needs to.
 */
#include "VideoPageVC.h"

#include "EntertainmentVideoView.h"
#include "VideoUploadChain.h"

#include "core/common/CommonHelper.h"
#include "core/shell/LoginGate.h"
#include "net/session/AccountRights.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/SegmentedControl.h"

VideoPageVC::VideoPageVC(QObject *parent) : TabRootController(parent)
{
    setTitle(QStringLiteral("视频"));
}

void VideoPageVC::viewDidLoad()
{
    TabRootController::viewDidLoad();
    hiddenNoContentTipsView(true);
    // Leaves out the 64-point top bar and the 49-point tab bar: with H 667 both views are 554
    // high.
    const QRect frame = QRectF(0, 0, ScreenMetrics::W(), ScreenMetrics::H() - 64 - 49).toRect();
    m_entertainment = new EntertainmentVideoView(frame, view());
    m_entertainment->setSuperViewController(this);
    m_entertainment->show();

    m_instructional = new InstructionalVideoView(frame, view());
    m_instructional->setInstructionalVideoSuperView(this);

    SegmentedControl *segments = setSegmentedNavState(
        150, {QStringLiteral("娱乐视频"), QStringLiteral("教学视频")}, QStringLiteral("¯"));
    connect(segments, &SegmentedControl::valueChanged, this, &VideoPageVC::segClick);
    // Applies the control's starting selection to the two views.
    hiddenEntertainmentVideo(segments->selectedSegmentIndex() == 0);
    changeVideoNavgationRightButton(true);
}

void VideoPageVC::addVideo()
{
    emit addVideoRequested();
    // The chain is made once and reused; later taps only update its navigation controller and call
    // start again.
    if (!m_upload) {
        m_upload = new VideoUploadChain(this);
        // The callbacks hold a QPointer, so if the list view is destroyed while an upload runs,
        // progress and refresh calls are dropped instead of reaching a deleted widget.
        QPointer<EntertainmentVideoView> list = m_entertainment;
        m_upload->setProgressSink({[list](bool hidden) {
                                       if (list)
                                           list->setProgressHidden(hidden);
                                   },
                                   [list](double fraction) {
                                       if (list)
                                           list->setProgressNumber(fraction);
                                   }});
        m_upload->setOnPublished([list] {
            if (list)
                list->RefreshScorllView();
        });
    }
    // Set before each start so the chain uses the navigation controller current at the tap.
    m_upload->setNavigationController(navigationController());
    m_upload->start();
}

void VideoPageVC::viewWillAppear(bool animated)
{
    TabRootController::viewWillAppear(animated);
    if (m_entertainment)
        m_entertainment->requestVideoListIfNeeded();
}

void VideoPageVC::segClick(int index)
{
    // Only the two known segments act; any other index leaves views and button as they are.
    if (index != 0 && index != 1)
        return;
    hiddenEntertainmentVideo(index == 0);
    changeVideoNavgationRightButton(index == 0);
}

void VideoPageVC::hiddenEntertainmentVideo(bool entertainmentShown)
{
    m_entertainment->setVisible(entertainmentShown);
    m_instructional->setVisible(!entertainmentShown);
}

void VideoPageVC::changeVideoNavgationRightButton(bool enabled)
{
    // The right title is the glyph when enabled and empty otherwise.
    SetNavStateTitleView(segmentedControl(), QStringLiteral("N"), enabled ? QStringLiteral("¯") : QString(),
                         false);
    if (Button *right = rightBarButton())
        right->setEnabled(enabled);
}

void VideoPageVC::NavButtonClick(Button *sender)
{
    // A null sender or any button other than the right one goes to the base class.
    if (!sender || sender->tag() != kRightTag) {
        TabRootController::NavButtonClick(sender);
        return;
    }
    // Sign-in is checked first, so a signed-out user gets the login screen and never reaches the
    // rights check.
    if (!LoginGate::checkIsLogined(QStringLiteral("0"))) {
        LoginGate::presentLogin(this);
        return;
    }
    // Only an unlocked gate starts the upload. A locked one shows a short alert naming the level
    // it needs.
    const AccountRights::Gate gate = AccountRights::gate(QStringLiteral("40"));
    if (gate.isUnLock)
        addVideo();
    else
        CommonHelper::showAlertWithMsg(AccountRights::lockedMessage(gate.unLockNeedLevel), 0.5);
}
