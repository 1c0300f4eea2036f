#pragma once

#include "platform/ui/scroll/TableView.h"
#include "platform/ui/scroll/WeakDelegate.h"

// Receiver of a table's refresh calls. An operation left as it is answers nothing.
class MyTableViewDelegate
{
public:
    virtual ~MyTableViewDelegate() = default;
    // The header started refreshing (the list was pulled down, or the owner began it).
    virtual void PullRefreshData() {}
    // The footer started refreshing (the list was pulled past its end).
    virtual void TheDrop_downRefreshData() {}
};

// A table with a pull-down header and a pull-up footer. Each control raises its flag when it
// starts refreshing and tells the delegate; the owner clears the flag and ends the control
// (refreshHeader() / refreshFooter()) once it has handled the load or decided not to load.
class MyTableview : public TableView
{
    Q_OBJECT
public:
    explicit MyTableview(QWidget *parent = nullptr);
    MyTableview(const QRect &frame, Style style, QWidget *parent = nullptr);

    MyTableViewDelegate *myTableDelegate() const { return m_myTableDelegate.get(); }
    // Not owned; a deleted QObject delegate reads as none.
    void setMyTableDelegate(MyTableViewDelegate *delegate) { m_myTableDelegate.set(delegate); }

    bool IsHeaderRefresh() const { return m_isHeaderRefresh; }
    void setIsHeaderRefresh(bool refreshing) { m_isHeaderRefresh = refreshing; }
    bool IsFooterRefresh() const { return m_isFooterRefresh; }
    void setIsFooterRefresh(bool refreshing) { m_isFooterRefresh = refreshing; }

    // The controls' actions.
    void headerRereshing();
    void footerRereshing();

private:
    WeakDelegate<MyTableViewDelegate> m_myTableDelegate;
    bool m_isHeaderRefresh = false;
    bool m_isFooterRefresh = false;
};
