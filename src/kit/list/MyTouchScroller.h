#pragma once

#include "platform/ui/scroll/ScrollView.h"
#include "platform/ui/scroll/WeakDelegate.h"

// Receiver of a form scroll view's pull-down.
class MyTouchScrollerDelegate
{
public:
    virtual ~MyTouchScrollerDelegate() = default;
    // The header started refreshing.
    virtual void PullToRefresh() = 0;
};

// A plain scroll view for form-like screens, with a pull-down header only. A press on its own
// area stops here: the screen behind it does not see it (presses on its fields and buttons
// behave as usual). The owner ends the header itself.
class MyTouchScroller : public ScrollView
{
    Q_OBJECT
public:
    explicit MyTouchScroller(QWidget *parent = nullptr);

    MyTouchScrollerDelegate *Touchdelegate() const { return m_touchDelegate.get(); }
    // Not owned; a deleted QObject delegate reads as none.
    void setTouchdelegate(MyTouchScrollerDelegate *delegate) { m_touchDelegate.set(delegate); }

    // The header's action.
    void headerRereshing();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    WeakDelegate<MyTouchScrollerDelegate> m_touchDelegate;
};
