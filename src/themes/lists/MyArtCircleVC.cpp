/*
 * Shows one user's themes as three stacked lists, one for each segment of the title control.
 * Changing the segment stores its index, and changeShowSegView then makes only that list visible.
 * All three lists are made once in viewDidLoad for the same user and stay loaded while hidden.
 */
#include "MyArtCircleVC.h"

#include "UserThemeList.h"

#include "core/base/CommoneTopNavigation.h"
#include "net/session/WriteHelper.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/SegmentedControl.h"

MyArtCircleVC::MyArtCircleVC(QObject *parent) : MasterForMyController(parent)
{
    setHidesBottomBarWhenPushed(true);
}

void MyArtCircleVC::viewDidLoad()
{
    MasterForMyController::viewDidLoad();
    const qreal w = ScreenMetrics::W();
    m_segCtr = CommoneTopNavigation().topCenterSegmentedControl(
        w - 150, {QStringLiteral("主题"), QStringLiteral("问答"), QStringLiteral("大众评分")});
    connect(m_segCtr, &SegmentedControl::valueChanged, this, [this](int index) {
        m_segSelectedIndex = index;
        changeShowSegView();
    });
    m_segCtr->setSelectedSegmentIndex(0);
    m_segSelectedIndex = 0;
    SetNavStateTitleView(m_segCtr, QStringLiteral("<"), QString(), false);

    // An empty m_userID, or one equal to the signed-in user's ID, is passed to the lists as an
    // empty user; any other user's ID is passed as it is.
    const QString self = WriteHelper::getUserIDWithCurrentLoginer().value_or(QString());
    const QString user = !m_userID.isEmpty() && m_userID != self ? m_userID : QString();
    const QRect frame = QRectF(0, 0, w, ScreenMetrics::H() - 64).toRect();
    m_themeView = new MyArtCircleThemeView(frame, user);
    m_wenDaView = new MyArtCircleWenDaView(frame, user);
    m_daZhongView = new MyArtCircleDaZhongView(frame, user);
    m_themeView->setSuperController(this);
    // Each list is given this controller first and then parented to the controller's view.
    m_themeView->setParent(view());
    m_wenDaView->setSuperWenDaController(this);
    m_wenDaView->setParent(view());
    m_daZhongView->setSuperDaZhongController(this);
    m_daZhongView->setParent(view());
    // Called only once all three lists exist, because it touches each of them.
    changeShowSegView();
}

void MyArtCircleVC::changeShowSegView()
{
    m_themeView->setVisible(m_segSelectedIndex == 0);
    m_wenDaView->setVisible(m_segSelectedIndex == 1);
    m_daZhongView->setVisible(m_segSelectedIndex == 2);
}

void MyArtCircleVC::NavButtonClick(Button *sender)
{
    if (sender && sender->tag() == kLeftTag && navigationController())
        navigationController()->popViewController(true);
}
