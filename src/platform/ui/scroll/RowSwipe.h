#pragma once

#include "IndexPath.h"

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRect>

#include <optional>

class Button;
class QAbstractAnimation;
class QMouseEvent;
class TableView;
class TableViewCell;

// The delete swipe of a table: a leftward drag across a row the data source lets be edited
// slides the row's content to the left, uncovering a confirm button at the row's right end; a tap
// on it commits the delete, any other press, a scroll or a reload puts it away and the content
// back. It watches the window's raw mouse events, since the table's scroller holds presses back
// from the rows. The second tap of a double tap on the button goes nowhere.
class RowSwipe : public QObject
{
    Q_OBJECT
public:
    static constexpr int buttonWidth = 80;
    static constexpr qreal swipeDistance = 30;
    static constexpr double slideSeconds = 0.25;

    explicit RowSwipe(TableView *table);

    // The confirm button while a row is uncovered, else nullptr.
    Button *confirmButton() const;
    std::optional<IndexPath> uncoveredRow() const { return m_row; }
    void close();
    // Watches the table's window while the table is shown.
    void watchWindow(bool watch);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void uncover(const IndexPath &path);
    void confirm();
    bool isSecondTapOfConfirm(const QMouseEvent *press) const;

    // The last confirm: when its tap was released and where its button stood (global).
    struct Confirmed
    {
        quint64 releasedAt;
        QRect buttonArea;
    };

    TableView *m_table;
    QPointer<QObject> m_watched;
    QPointer<Button> m_button;
    // The row whose content is slid aside, and the slide while it runs.
    QPointer<TableViewCell> m_slid;
    QPointer<QAbstractAnimation> m_slide;
    std::optional<IndexPath> m_row;
    std::optional<IndexPath> m_pressRow;
    QPointF m_pressAt; // global
    quint64 m_lastReleaseAt = 0;
    std::optional<Confirmed> m_confirmed;
    bool m_swallowingTap = false;
};
