/*
 * Turns a leftward drag on an editable row into an uncovered delete button, working from the table
 * window's raw mouse events once watchWindow(true) has installed the filter. A press on an
 * editable row is remembered in m_pressRow, and a later move far enough left calls uncover(),
 * which places the button over the row's right end and slides the cell's content aside. Any other
 * press calls close(). A click on the button runs confirm(), which records the tap in m_confirmed
 * so the next press can be swallowed, then asks the data source to commit the delete.
 */
#include "RowSwipe.h"

#include "TableView.h"
#include "TableViewCell.h"

#include "platform/ui/Animations.h"
#include "platform/ui/Button.h"
#include "platform/ui/SystemPalette.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QVariantAnimation>
#include <QWindow>

namespace {
const QColor kDeleteRed = SystemPalette::systemRed;
}

RowSwipe::RowSwipe(TableView *table) : QObject(table), m_table(table) {}

Button *RowSwipe::confirmButton() const
{
    // The button outlives each uncovering (close only hides it), so it is reported only while a
    // row is uncovered.
    return m_row ? m_button.data() : nullptr;
}

void RowSwipe::watchWindow(bool watch)
{
    // Leaving the old window first means watching again never installs the filter twice. Dropping
    // m_pressRow stops a press tracked earlier from uncovering a row later.
    if (m_watched)
        m_watched->removeEventFilter(this);
    m_watched = nullptr;
    m_pressRow.reset();
    if (!watch)
        return;
    // Without a native window handle nothing is watched.
    if (QWidget *top = m_table->window(); top && top->windowHandle()) {
        m_watched = top->windowHandle();
        m_watched->installEventFilter(this);
    }
}

bool RowSwipe::isSecondTapOfConfirm(const QMouseEvent *press) const
{
    if (!m_confirmed)
        return false;
    // Both sides are event timestamps in milliseconds. For example, with a release at 1000 and an
    // interval of 400, a press at 1350 inside the old button area is swallowed, but one at 1450 is
    // not.
    const quint64 interval = quint64(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    return press->timestamp() - m_confirmed->releasedAt <= interval &&
           m_confirmed->buttonArea.contains(press->globalPosition().toPoint());
}

bool RowSwipe::eventFilter(QObject *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QPointF global = mouse->globalPosition();
        m_pressRow.reset();
        // The button is gone once tapped; a hasty finger's second tap must not fall through to
        // the row it covered (and open it) — the whole tap is swallowed.
        m_swallowingTap = isSecondTapOfConfirm(mouse);
        m_confirmed.reset();
        if (m_swallowingTap)
            return true;
        if (m_row && m_button && m_button->rect().contains(m_button->mapFromGlobal(global).toPoint()))
            return false; // the confirm button takes it
        if (m_row) {
            // Any other press only puts the button away.
            close();
            return true;
        }
        const QPoint local = m_table->mapFromGlobal(global).toPoint();
        TableViewDataSource *source = m_table->dataSource();
        if (!source || !m_table->rect().contains(local))
            return false;
        // Rows are found in content coordinates, which are the table-local point plus the content
        // offset.
        const auto path = m_table->indexPathForRowAtPoint(QPointF(local) + m_table->contentOffset());
        if (path && source->canEditRow(m_table, *path)) {
            m_pressRow = path;
            m_pressAt = global;
        }
        return false;
    }
    case QEvent::MouseButtonDblClick:
        return m_swallowingTap;
    case QEvent::MouseMove: {
        if (m_swallowingTap)
            return true;
        if (!m_pressRow)
            return false;
        const QPointF moved = static_cast<QMouseEvent *>(event)->globalPosition() - m_pressAt;
        // Worked example: a move of (-40, 15) passes, since 40 > 30 and 40 > 2·15. A move of (-40,
        // 25) stays a press.
        if (moved.x() < -swipeDistance && qAbs(moved.x()) > 2 * qAbs(moved.y())) {
            const IndexPath path = *m_pressRow;
            // Cleared before uncovering so later moves of the same drag do not start the slide
            // again.
            m_pressRow.reset();
            uncover(path);
        }
        return false;
    }
    case QEvent::MouseButtonRelease: {
        m_pressRow.reset();
        // Recorded on every release so confirm(), which runs from the button's clicked signal
        // after the release, knows when its tap ended.
        m_lastReleaseAt = static_cast<QMouseEvent *>(event)->timestamp();
        const bool swallowed = m_swallowingTap;
        m_swallowingTap = false;
        return swallowed;
    }
    default:
        return false;
    }
}

void RowSwipe::uncover(const IndexPath &path)
{
    TableViewDataSource *source = m_table->dataSource();
    if (!source)
        return;
    // Created once on the content layer and reused for every row.
    if (!m_button) {
        m_button = new Button(m_table->contentLayer());
        m_button->setBackgroundColor(kDeleteRed);
        m_button->setTitleColor(Qt::white);
        connect(m_button, &Button::clicked, this, [this] { confirm(); });
    }
    m_row = path;
    // The row rectangle is in content coordinates; subtracting the offset places it in the layer's
    // visible coordinates.
    const QRectF rect = m_table->rectForRow(path).translated(-m_table->contentOffset());
    m_button->setTitle(source->titleForDeleteConfirmationButton(m_table, path));
    m_button->setGeometry(
        QRectF(rect.right() - buttonWidth, rect.top(), buttonWidth, rect.height()).toRect());
    m_button->raise();
    m_button->show();
    // A row off screen has no cell, so only the button appears.
    if (TableViewCell *cell = m_table->cellForRow(path)) {
        m_slid = cell;
        QVariantAnimation *slide = Animations::value(
            cell, cell->contentShift(), qreal(buttonWidth), slideSeconds,
            [cell](const QVariant &shift) { cell->setContentShift(shift.toReal()); }, QEasingCurve::OutCubic);
        m_slide = Animations::run(slide);
    }
}

void RowSwipe::close()
{
    m_row.reset();
    if (m_button)
        m_button->hide();
    if (m_slide)
        m_slide->stop(); // deleted once stopped
    if (m_slid)
        m_slid->setContentShift(0);
    m_slid = nullptr;
}

void RowSwipe::confirm()
{
    if (!m_row)
        return;
    // Copied first because close() clears m_row.
    const IndexPath path = *m_row;
    if (m_button)
        m_confirmed =
            Confirmed{m_lastReleaseAt, QRect(m_button->mapToGlobal(QPoint(0, 0)), m_button->size())};
    close();
    if (TableViewDataSource *source = m_table->dataSource())
        source->commitDeleteRow(m_table, path);
}
