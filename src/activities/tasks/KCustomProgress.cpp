#include "KCustomProgress.h"

#include "TaskStyle.h"

KCustomProgress::KCustomProgress(QWidget *parent) : BoxView(parent), m_fill(new BoxView(this))
{
    setBackgroundColor(Qt::white);
    setBorder(TaskStyle::progressBorder, TaskStyle::progressColour);
    m_fill->setBackgroundColor(TaskStyle::progressColour);
}

void KCustomProgress::setProgress(int progress, int currentProgress)
{
    m_progress = progress;
    m_currentProgress = currentProgress;
    layoutFill();
}

qreal KCustomProgress::fillWidth() const
{
    return m_progress == 0 ? 0 : qreal(width()) * m_currentProgress / m_progress;
}

void KCustomProgress::resizeEvent(QResizeEvent *event)
{
    BoxView::resizeEvent(event);
    layoutFill();
}

void KCustomProgress::layoutFill()
{
    m_fill->setGeometry(QRectF(0, 0, qMax<qreal>(0, fillWidth()), height()).toRect());
}
