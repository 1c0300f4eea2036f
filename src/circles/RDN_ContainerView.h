#pragma once

#include "RDN_ContainerBar.h"
#include "kit/ui/Palette.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QWidget>

#include <memory>
#include <optional>

class Button;
class GestureRecognizer;
class Label;
class RDN_ContainerBarParam;
class RDN_ContainerView;
class ScrollView;

// What the container asks of the tab that hosts it.
class RDN_ContainerViewDelegate
{
public:
    virtual ~RDN_ContainerViewDelegate() = default;
    // One content page per title, in title order.
    virtual QList<QWidget *>
    rdn_ContainerView_updateContainerViewLayoutWithTitlesArr(RDN_ContainerView *container,
                                                             const QStringList &titles) = 0;
    // That page is now the shown one.
    virtual void rdn_ContainerView_loadContentForCurrentView(RDN_ContainerView *container, QWidget *page,
                                                             qint64 index) = 0;
};

// The screen that owns the container: its shown channel, the tab bar, its rebuild, and the
// screens the edit panel opens.
class RDN_ContainerViewOwner
{
public:
    virtual ~RDN_ContainerViewOwner() = default;
    virtual QString selectedTabTitle() const = 0;
    virtual void setShowEditView(bool open) = 0;
    virtual void hiddenTabbar(bool hidden) = 0;
    // Rebuilds the owner's container (this one goes away once control returns to the loop).
    virtual void createView() = 0;
    virtual void openCircleSearch() = 0;
    // Opens circle creation, or the sign-in screen for a signed-out user.
    virtual void openCircleCreation() = 0;
};

// The channel container of the circles tab: the channel bar over a paging view with one page per
// channel, kept in step both ways, and the edit panel the bar's drop button opens, where the bar
// list ("自定义") and the later list ("我的圈子") are sorted, moved and saved.
//
// Its class-level side keeps the user's circles between runs: the circle cache
// "Documents/biaoqianpro.plist" ({"clubdic": the circle list reply's "Value" text}) and the two
// title lists in the user default "ContainerConfiguration".
class RDN_ContainerView : public QWidget, public RDN_ContainerBarDelegate, public RDN_ContainerBarItemDelegate
{
    Q_OBJECT
public:
    struct Style
    {
        static constexpr int barHeight = 40;
        static constexpr int gap = 20;
        static constexpr int itemHeight = 30;
        static constexpr int rowStep = 40;
        static constexpr int barListYOffset = 5;
        static constexpr int laterYOffset = -30;
        static constexpr int headingHeight = 40;
        static constexpr int laterAreaExtra = 70;
        static constexpr int laterFirstCentreY = 25;
        static constexpr double moveSeconds = 0.1;
        static constexpr double openSeconds = 0.1;
        static constexpr double shiftSeconds = 0.1;
        static constexpr qreal wideWindow = 320;
        static constexpr int panelRowHeight = 45;
        static constexpr int panelFootLoose = 180;
        static constexpr int panelFootFull = 220;
        static inline const QColor accent = Palette::accentRed;
        static inline const QColor grey = Palette::barGrey;
        static inline const QColor createBackground = Palette::buttonPink;
        static constexpr qreal buttonBorder = 0.5;
        static constexpr qreal buttonCorner = 3;
        static constexpr qreal createCorner = 5;
        static constexpr qreal headingFontSize = 16;
        static constexpr qreal buttonFontSize = 16;
        static constexpr qreal editFontSize = 15;
        static constexpr qreal moreFontSize = 18;
        static constexpr qreal createFontSize = 15;
        static inline const QString customHeading = QStringLiteral("自定义");
        static inline const QString laterHeading = QStringLiteral("我的圈子");
        static inline const QString tip = QStringLiteral("拖拽可以排序");
        static inline const QString editTitle = QStringLiteral("编辑");
        static inline const QString doneTitle = QStringLiteral("完成");
        static inline const QString closeTitle = QStringLiteral("关闭");
        static inline const QString moreTitle = QStringLiteral("Ô 更多圈子");
        static inline const QString createTitle = QStringLiteral("创建圈子");
    };
    enum Tag
    {
        EditTag = 100,
        CloseTag = 101,
        MoreTag = 102,
        CreateTag = 103
    };

    RDN_ContainerView(const QRect &frame, std::shared_ptr<RDN_ContainerBarParam> param,
                      RDN_ContainerViewOwner *owner, QWidget *parent = nullptr);

    // Stores the delegate and lays the pages out at once.
    void setDelegate(RDN_ContainerViewDelegate *delegate);
    const std::shared_ptr<RDN_ContainerBarParam> &containerBarParam() const { return m_param; }

    void close();
    void addContentViewToContainerView();
    void updateViews();
    qint64 calcRowCount() const;
    qint64 columns() const { return m_columns; }
    qint64 currentPageIndex() const { return m_currentPageIndex; }
    bool isEditViewOpen() const;

    RDN_ContainerBar *containerBar() const { return m_containerBar; }
    ScrollView *pagingView() const { return m_containerView; }
    ScrollView *editView() const { return m_editView; }
    QWidget *laterArea() const { return m_addItemView; }
    Button *editButton() const { return m_editButton; }
    Button *closeButton() const { return m_dropBtn; }
    Button *moreButton() const { return m_btnMore; }
    Button *createButton() const { return m_btnCreate; }
    Label *tipLabel() const { return m_lblTiShi; }
    const QList<RDN_ContainerBarItem *> &barListItems() const { return m_barItemArr; }
    const QList<RDN_ContainerBarItem *> &laterItems() const { return m_addBarItemArr; }

    void rdn_ContainerBar_clickIndex(RDN_ContainerBar *bar, qint64 index, bool animated) override;
    void rdn_ContainerBar_clickDrop(RDN_ContainerBar *bar, Button *dropButton) override;
    void rdnContainerBarItem_clickIndex(RDN_ContainerBarItem *item, qint64 index, bool animated) override;
    void rdnContainerBarItem_clickDeleteBtn(RDN_ContainerBarItem *item, Button *badge, qint64 index) override;
    void deleteToMy(RDN_ContainerBarItem *item, qint64 index, bool animated);
    // The cache file and the user-defaults keys.
    static QString clubCacheFilePath();
    static inline const QString configurationKey = QStringLiteral("ContainerConfiguration");
    static inline const QString barListKey = QStringLiteral("ContainerTitlesArr");
    static inline const QString laterListKey = QStringLiteral("ContainerLaterTitlesArr");
    static inline const QString refreshFlagKey = QStringLiteral("needRefreshEditView");

    // Writes {"clubdic": valueText} whole and atomically.
    static bool saveClubCache(const QString &valueText);
    // The cached "ClubList" (empty when the file, the text or the list is missing).
    static QVariantList readClubList();

    // Stores both lists (no later list stores an empty one).
    static void saveContainerBarTitlesArr(const QStringList &titles,
                                          const std::optional<QStringList> &laterTitles = {});
    // The stored lists; nothing when the configuration is missing or empty.
    static std::optional<QStringList> readContainerBarTitlesArr();
    static std::optional<QStringList> readContainerBarLaterTitlesArr();

    // The ID (type) of the first cached circle of that name; nothing when none or empty.
    static std::optional<QString> getClubIDWithClubName(const QString &name);
    static std::optional<QString> getClubTypeWithClubName(const QString &name);

    // Records a created or edited circle under its new name in the cache and the later list.
    static void updateClubNameAndID(const QString &clubId, const QString &name);

    // The refresh flag: "1" when the circle list on the server changed.
    static bool needsRefresh();
    static void setNeedsRefresh(bool refresh);

private:
    void createEditView();
    double layoutBarItemToView(QWidget *view, const QStringList &titles, QList<RDN_ContainerBarItem *> &items,
                               QList<QPointF> &points, int yConst, int style);
    void clearMemoryArr(QList<RDN_ContainerBarItem *> &items);
    Label *createLable(const QString &text, QWidget *parent);
    Button *createButton(const QRect &frame, const QString &title, int tag, QWidget *parent);
    void clickEditViewButton(Button *button);
    void toNewPage(Button *button);
    void handleLongPressGesture(GestureRecognizer *recognizer);
    qint64 longPressBarItemIndex(QPointF point) const;
    void saveTitlesArrWithBarItemArr();
    void saveBothLists();
    double itemWidth() const;
    int laterTop() const;
    void setLaterAreaShift(int dy);
    void renumber(QList<RDN_ContainerBarItem *> &items);
    void pagingWillBeginDragging();
    void pagingDidScroll(QPointF offset);
    void pagingDidEnd();
    void barChoiceDidEnd();
    QWidget *pageWithTag(int tag) const;

    std::shared_ptr<RDN_ContainerBarParam> m_param;
    RDN_ContainerViewOwner *m_owner = nullptr;
    RDN_ContainerViewDelegate *m_delegate = nullptr;
    ScrollView *m_containerView = nullptr;
    ScrollView *m_addScrollView = nullptr;
    RDN_ContainerBar *m_containerBar = nullptr;
    ScrollView *m_editView = nullptr;
    QWidget *m_addItemView = nullptr;
    QWidget *m_labView = nullptr;
    Button *m_dropBtn = nullptr;
    Button *m_editButton = nullptr;
    Label *m_lblTiShi = nullptr;
    Button *m_btnMore = nullptr;
    Button *m_btnCreate = nullptr;
    qint64 m_currentPageIndex = 0;
    bool m_isClickSwitch = false;
    bool m_isBigSwitch = false;
    bool m_isAnimationMoving = false;
    bool m_canMoveBarItem = false;
    bool m_isTouchEnd = false;
    bool m_isSelectedEditBtn = false;
    bool m_isAddAnimation = false;
    bool m_isDeleteAnimation = false;
    bool m_isClickDrop = true;
    bool m_needReCreate = false;
    bool m_dragBeginPending = false;
    bool m_dragEnding = false;
    double m_lastOffsetX = 0;
    QPointF m_startPoint;
    qint64 m_moveBarItemIndex = 0;
    qint64 m_editRowCount = 0;
    qint64 m_clickItemBarIndex = 0;
    QPointer<RDN_ContainerBarItem> m_moveBarItem;
    QList<QPointF> m_pointArr;
    QList<RDN_ContainerBarItem *> m_barItemArr;
    QList<QPointF> m_addPointArr;
    QList<RDN_ContainerBarItem *> m_addBarItemArr;
    qint64 m_columns = 4;
    int m_panelHeight = 0;
};
