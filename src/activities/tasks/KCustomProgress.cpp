/*
 * Draws a progress bar as two boxes: the bordered bar and a separate fill box laid out over its
 * left part. Every change of the ratio, size, position or visibility calls layoutFill. It places
 * the fill at the bar's position in their shared parent, or at the bar's own origin when the bar
 * had no parent and owns the fill.
 */
#include "KCustomProgress.h"

#include "TaskStyle.h"

// The fill is made a child of the bar's parent when there is one, so it can draw past the bar's
// right edge; with no parent it becomes the bar's own child.
KCustomProgress::KCustomProgress(QWidget *parent)
    : BoxView(parent), m_fill(new BoxView(parent ? parent : this))
{
    setBackgroundColor(Qt::white);
    setBorder(TaskStyle::progressBorder, TaskStyle::progressColour);
    m_fill->setBackgroundColor(TaskStyle::progressColour);
    m_fill->setAttribute(Qt::WA_TransparentForMouseEvents);
}

KCustomProgress::~KCustomProgress()
{
    // A fill parented to the bar is deleted by Qt along with it; a sibling must be deleted here,
    // and the QPointer reads null if the parent already deleted it.
    if (m_fill && m_fill->parent() != this)
        delete m_fill;
}

void KCustomProgress::setProgress(int progress, int currentProgress)
{
    m_progress = progress;
    m_currentProgress = currentProgress;
    layoutFill();
}

qreal KCustomProgress::fillWidth() const
{
    // Zero progress gives no fill instead of a division by zero; width 50 with progress 4 and
    // currentProgress 6 gives 75, reaching 25 past the bar.
    return m_progress == 0 ? 0 : qreal(width()) * m_currentProgress / m_progress;
}

void KCustomProgress::resizeEvent(QResizeEvent *event)
{
    BoxView::resizeEvent(event);
    layoutFill();
}

void KCustomProgress::moveEvent(QMoveEvent *event)
{
    BoxView::moveEvent(event);
    layoutFill();
}

void KCustomProgress::setVisible(bool visible)
{
    BoxView::setVisible(visible);
    // A child fill follows the bar's visibility by itself, so only a sibling fill is toggled here.
    if (m_fill && m_fill->parent() != this)
        m_fill->setVisible(visible);
    layoutFill();
}

void KCustomProgress::layoutFill()
{
    if (!m_fill)
        return;
    const QPoint origin = m_fill->parent() == this ? QPoint() : pos();
    // A negative ratio collapses to zero width; raise keeps the fill drawn above the bar in their
    // shared parent.
    m_fill->setGeometry(QRectF(origin, QSizeF(qMax<qreal>(0, fillWidth()), height())).toRect());
    m_fill->raise();
}
