#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>

class ScrollView;

// A pull-to-refresh control attached to one edge of a scroll view: pulled past its own height
// and released, it enters the refreshing state, keeps itself in view by holding extra content
// inset, and sends refreshingStarted once. It stays refreshing until endRefreshing().
// A hidden control neither triggers nor takes space.
class RefreshControl : public QWidget
{
    Q_OBJECT
public:
    enum class State
    {
        Idle,
        Pulling,
        Refreshing
    };
    Q_ENUM(State)

    ScrollView *scrollView() const { return m_scrollView; }
    State state() const { return m_state; }
    bool isRefreshing() const { return m_state == State::Refreshing; }

    // Enters the refreshing state as a pull and release does, scrolling the control into view;
    // nothing when already refreshing.
    void beginRefreshing();
    // Leaves the refreshing state and gives its space back; nothing when not refreshing.
    void endRefreshing();

    QString pullText() const { return m_pullText; }
    void setPullText(const QString &text);
    QString releaseText() const { return m_releaseText; }
    void setReleaseText(const QString &text);
    QString refreshingText() const { return m_refreshingText; }
    void setRefreshingText(const QString &text);
    // The text shown in the current state.
    QString currentText() const;

    // Places the control for the scroll view's current offset (the scroll view calls it).
    void layoutInScrollView();
    void setVisible(bool visible) override;

signals:
    // The control entered the refreshing state (pulled and released, or begun from code).
    void refreshingStarted();
    void stateChanged(RefreshControl::State state);

protected:
    RefreshControl(ScrollView *scrollView, Qt::Edge edge, qreal height);

    // Content y of the control's top edge.
    virtual qreal contentTop() const = 0;
    // The offset is pulled far enough that a release starts refreshing.
    virtual bool isPulledPastTrigger(QPointF offset) const = 0;
    // Inset the control adds to its edge while refreshing.
    virtual qreal refreshingInset() const = 0;
    // Offset at which the refreshing control is fully in view.
    virtual QPointF refreshingOffset() const = 0;

    // Registers the control with its scroll view; subclass constructors call it last.
    void attach();
    // The scroll view's inset on this control's edge, without what the control itself holds.
    qreal baseInset() const;
    void paintEvent(QPaintEvent *event) override;

private:
    void setState(State state);
    void holdInset(qreal amount);
    void onDidScroll();
    void onDidEndDragging();
    void onContentSizeChanged();
    void paintArrow(QPainter &painter, const QRectF &box) const;
    void paintSpinner(QPainter &painter, const QRectF &box) const;

    ScrollView *m_scrollView;
    Qt::Edge m_edge;
    State m_state = State::Idle;
    qreal m_heldInset = 0;
    QString m_pullText;
    QString m_releaseText;
    QString m_refreshingText;
    QTimer m_spinTimer;
    int m_spinStep = 0;
};
