#pragma once

#include "VKMyCellHead.h"

#include "core/shell/TabRootController.h"
#include "core/skin/KAlertView.h"
#include "platform/ui/scroll/TableView.h"

#include <QPointer>
#include <QVariantMap>

#include <optional>

class Button;
class ImageView;
class PersonalRequests;
struct Notification;
class VKMyCellHeadView;

// The me tab's root ("我的"). It runs without a navigation bar: its header shows the skin's
// picture, the user's head, level, points and counters under a top bar with the drawer button on
// the left and the skin button on the right; under it a grouped menu opens the personal centre.
// Level and points ("1101") are asked for on creation and with every appearance, the counters and
// the news badge ("1300") with every appearance. The skin chooser opens for a signed-in user whose
// rights unlock it; a chosen colour is stored and announced with "themeSkinNot". Swipes from the
// left edge open the drawer, others move the tab.
class MyPageVC : public TabRootController,
                 public KAlertViewDelegate,
                 public TableViewDataSource,
                 public TableViewDelegate
{
    Q_OBJECT
public:
    struct Style
    {
        static constexpr qreal tabBarHeight = 49;
        static constexpr qreal sectionHeader = 8;
        static constexpr qreal sectionFooter = 0.1;
        static constexpr double lockedToastSeconds = 0.5;
        static constexpr double levelToastSeconds = 0.7;
        static constexpr double failedToastSeconds = 1;
        static inline const QString levelFailed = QStringLiteral("获取数据失败，请在良好的网络环境下重试");
        static inline const QString requestFailed = QStringLiteral("请求失败，请在良好的网络环境下重试");
        static inline const QString countersFailed = QStringLiteral("加载失败，请在好网络环境下重试");
        static inline const QString cellIdentifier = QStringLiteral("myPageCell");
    };
    // The right code that unlocks the skin chooser.
    static QString skinRight() { return QStringLiteral("400"); }

    explicit MyPageVC(QObject *parent = nullptr);
    ~MyPageVC() override;

    KAlertView *themeWind() const { return m_themeWind; }
    VKMyCellHeadView *headView() const { return m_headView; }
    ImageView *headerImage() const;
    Button *drawerButton() const;
    Button *skinButton() const;
    TableView *table() const { return m_table; }
    const QList<QList<VKMyCell>> &menu() const { return m_arrDatas; }
    const VKMyCellHead &headData() const { return m_myHeadData; }

    // 0: the drawer; 1: the skin chooser, behind the sign-in check and the level gate.
    void navgationClick(int index);
    // Counters: 0 follows, 1 fans, 2 favourites.
    void tabClick(int tag);
    // Writes the skin record for the colour index.
    void colorSelectedAtIndex(int index);
    // Rebuilds the header from the stored profile, the skin and the last level and points.
    void setHeaderMessage();
    // Sets the news badge of "动态消息".
    void changeMessageNewIcon(bool haveNew);

    void alertViewAtIndex(KAlertView *alertView, int index) override;

    int numberOfSections(TableView *tableView) override;
    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    qreal heightForHeader(TableView *tableView, int section) override;
    qreal heightForFooter(TableView *tableView, int section) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    bool hidesNavBarUnderPersonalHome() const override { return true; }
    void swipeFrom(SwipeGesture::Direction direction, QPointF start) override;

private:
    static std::optional<QString> signedInUser();
    void createView();
    void buildMenu();
    void requestLevelAndPoints();
    void requestIsNewIcon();
    void openRow(const IndexPath &indexPath);
    void pushTarget(ViewController *target);
    void noteTouchStart(const Notification &notification);

    PersonalRequests *m_requests = nullptr;
    QPointer<KAlertView> m_themeWind;
    VKMyCellHeadView *m_headView = nullptr;
    TableView *m_table = nullptr;
    VKMyCellHead m_myHeadData;
    QList<QList<VKMyCell>> m_arrDatas;
    std::optional<QVariantMap> m_arrUsersLeveAndJiFen;
    int m_headerUser = 0; // counts the appearances whose replies fill the header
    std::optional<QPointF> m_touchStart;
};
