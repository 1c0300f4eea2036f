#include "AccountFormView.h"

#include "platform/ui/View.h"

#include <QMouseEvent>

void AccountFormView::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void AccountFormView::mouseReleaseEvent(QMouseEvent *event)
{
    // A touch taken over by a swipe ends far away: only a lift over the form counts.
    if (rect().contains(event->position().toPoint()))
        View::endEditing(this);
    event->accept();
}
