#pragma once

#include "platform/ui/scroll/TableView.h"

#include <QPointer>
#include <QVariantList>
#include <QWidget>

class Button;
class ImageView;
class Label;
class SwipeGesture;

// The drawer's controller side: how the drawer view reports closing and taps.
class SideBarViewDelegate
{
public:
    virtual ~SideBarViewDelegate() = default;
    // Close the drawer.
    virtual void hiddenSelf() = 0;
    // A menu row (0 to 4) was tapped.
    virtual void clickIndexCell(int row) = 0;
    // The head was tapped.
    virtual void clickHead(QWidget *headButton) = 0;
    // The settings row was tapped.
    virtual void clickSheZhi() = 0;
};

// The drawer panel: a header in the skin's drawer picture with the close glyph, the round head,
// name, level badge, points, sign-in day count and sign button, then five menu rows and, at the
// bottom, the settings row. Row records are {"text", "icon", "isNew"}.
class SideBarView : public QWidget, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kMenuTableTag = 1;
    static constexpr int kSettingsTableTag = 0;

    SideBarView(const QRect &frame, const QString &userType, QWidget *parent = nullptr);

    SideBarViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(SideBarViewDelegate *delegate) { m_delegate = delegate; }

    ImageView *uvHead() const { return m_uvHead; }
    Label *lblUserName() const { return m_lblUserName; }
    Label *Level() const { return m_level; }
    Label *lblJiFen() const { return m_lblJiFen; }
    Label *lblQianDaoMsg() const { return m_lblQianDaoMsg; }
    Button *btnQianDao() const { return m_btnQianDao; }
    Button *btnhead() const { return m_btnhead; }
    Button *closeButton() const { return m_close; }
    ImageView *uv() const { return m_uv; }
    TableView *menuTableView() const { return m_menuTableView; }
    TableView *tb0() const { return m_tb0; }
    QVariantList tableArr() const { return m_tableArr; }

    // Marks "动态消息" new (or not) and reloads the menu.
    void showMessageIcon(bool show);
    bool messageBl() const { return m_messageBl; }
    // Moves the drawer to x at once.
    void setSidebarOriginX(qreal x);
    void uvSubClick();

    // Table data source and delegate (both tables).
    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    qreal heightForRow(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;

    static QVariantList menuRows();

private:
    void createSwipe();
    void createView(const QString &userType);
    void createHeader(qreal w, qreal headerHeight, const QString &userType);
    void clickselfHead();

    SideBarViewDelegate *m_delegate = nullptr;
    QVariantList m_tableArr;
    bool m_messageBl = false;
    QWidget *m_uvBack = nullptr;
    ImageView *m_uv = nullptr;
    Button *m_close = nullptr;
    Button *m_btnhead = nullptr;
    ImageView *m_uvHead = nullptr;
    Label *m_lblUserName = nullptr;
    Label *m_level = nullptr;
    Label *m_lblJiFen = nullptr;
    Label *m_lblQianDaoMsg = nullptr;
    Button *m_btnQianDao = nullptr;
    TableView *m_menuTableView = nullptr;
    TableView *m_tb0 = nullptr;
    QWidget *m_lblView = nullptr;
    SwipeGesture *m_leftRecognizer = nullptr;
};
