#pragma once

#include "SideBarView.h"
#include "core/common/CoreRequests.h"
#include "core/shell/SideBar.h"

#include <QObject>
#include <QPointer>
#include <QVariantMap>

class AlertView;
class Button;

// The side drawer of one tab root: makes the drawer and the see-through view behind it on the
// key window, slides it in and out, asks the server for points, level and sign-in state and the
// new-message state, performs the daily sign-in (CoreRequests) and passes row, head and settings
// taps on to the tab root that owns it.
class CreateSideBarView : public QObject, public SideBar, public SideBarViewDelegate
{
    Q_OBJECT
public:
    explicit CreateSideBarView(QObject *parent = nullptr);
    ~CreateSideBarView() override;

    // Makes every tab root's drawer a CreateSideBarView.
    static void registerSideBarFactory();

    CreateSideBarViewDelegate *CreateSideBarDelegate() const { return m_owner; }
    void setCreateSideBarDelegate(CreateSideBarViewDelegate *owner) { m_owner = owner; }
    QString userType() const { return m_userType; }
    void setUserType(const QString &userType) { m_userType = userType; }

    // SideBar
    void showSideBarVC() override;
    QString Level() const override { return m_level; }

    // Closes with the slide.
    void hiddenSelf() override;
    // Slides the drawer to x; when the slide ends both views hide.
    void setSidebarOriginX(qreal x);
    // Closes at once.
    void hiddensidebarVC();
    // Points request, then the new-message request.
    void bindDatas();
    void selectJiFenFromService();
    // The sign button.
    void qiandaoClick(Button *sender);
    void bindHeadAndName();
    void bindSidebarVCDatas();
    // Taps on the uncovered part of the screen.
    void TapGesture();
    void LeftSwipeFrom();

    // SideBarViewDelegate: passed on to the owner.
    void clickIndexCell(int row) override;
    void clickHead(QWidget *headButton) override;
    void clickSheZhi() override;

    int jiFenMy() const { return m_jiFenMy; }
    int IsSign() const { return m_isSign; }
    int SignDayCount() const { return m_signDayCount; }
    QVariantMap messageDic() const { return m_messageDic; }
    QWidget *sidebarBack() const { return m_sidebarBack; }
    SideBarView *sidebarVC() const { return m_sidebarVC; }
    // The drawer's width: two thirds of the screen.
    static qreal drawerWidth();

private:
    void createSideView();
    void createSwipe();
    // userType as the identity the session store takes.
    std::optional<QString> identity() const;
    // The user ID of the stored session for userType; empty when none.
    QString storedUserId() const;
    void sendNewMessageRequest();
    // Zero figures, no messages mark, the signed-out name and head.
    void showNobody();
    void handleSignInReply(const CoreRequests::Record &reply);
    static bool usable(const CoreRequests::RecordResult &result);

    int m_jiFenMy = 0;
    int m_isSign = 0;
    int m_signDayCount = 0;
    QVariantMap m_messageDic;
    CreateSideBarViewDelegate *m_owner = nullptr;
    QString m_userType;
    QString m_level = QStringLiteral("0");
    QPointer<QWidget> m_sidebarBack;
    QPointer<SideBarView> m_sidebarVC;
    CoreRequests *m_requests = nullptr;
};
