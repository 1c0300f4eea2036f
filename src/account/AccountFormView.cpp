#include "AccountFormView.h"

#include "platform/ui/View.h"

#include <QMouseEvent>

void AccountFormView::mousePressEvent(QMouseEvent *event)
{
    View::endEditing(this);
    event->accept();
}
