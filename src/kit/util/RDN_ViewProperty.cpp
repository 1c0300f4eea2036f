/*
 * Reads and writes parts of a widget's frame. Each getter reads geometry(), and each setter reads
 * the parts it keeps and writes the whole frame back through setGeometry.
 */
#include "RDN_ViewProperty.h"

#include <QWidget>

int RDN_ViewProperty::x(const QWidget *view)
{
    return view->geometry().x();
}
int RDN_ViewProperty::y(const QWidget *view)
{
    return view->geometry().y();
}
int RDN_ViewProperty::width(const QWidget *view)
{
    return view->geometry().width();
}
int RDN_ViewProperty::height(const QWidget *view)
{
    return view->geometry().height();
}
int RDN_ViewProperty::maxX(const QWidget *view)
{
    return x(view) + width(view);
}
int RDN_ViewProperty::maxY(const QWidget *view)
{
    return y(view) + height(view);
}
int RDN_ViewProperty::centerX(const QWidget *view)
{
    // Integer division: x 10 with width 5 gives centre 12.
    return x(view) + width(view) / 2;
}
int RDN_ViewProperty::centerY(const QWidget *view)
{
    return y(view) + height(view) / 2;
}
QSize RDN_ViewProperty::size(const QWidget *view)
{
    return view->geometry().size();
}
QPoint RDN_ViewProperty::xy(const QWidget *view)
{
    return view->geometry().topLeft();
}

void RDN_ViewProperty::setX(QWidget *view, int x)
{
    // setX keeps the current y, and setXy in turn keeps the current size.
    setXy(view, QPoint(x, y(view)));
}
void RDN_ViewProperty::setY(QWidget *view, int y)
{
    setXy(view, QPoint(x(view), y));
}
void RDN_ViewProperty::setXy(QWidget *view, const QPoint &xy)
{
    view->setGeometry(QRect(xy, size(view)));
}
void RDN_ViewProperty::setWidth(QWidget *view, int width)
{
    setSize(view, QSize(width, height(view)));
}
void RDN_ViewProperty::setHeight(QWidget *view, int height)
{
    setSize(view, QSize(width(view), height));
}
void RDN_ViewProperty::setSize(QWidget *view, const QSize &size)
{
    // The top-left corner stays fixed, so a new width or height grows or shrinks the frame towards
    // the right or bottom.
    view->setGeometry(QRect(xy(view), size));
}

void RDN_ViewProperty::setCenterX(QWidget *view, int centerX)
{
    // With width 30, centerX 100 puts x at 85; the same integer halving makes centerX() return 100
    // afterwards.
    setX(view, centerX - width(view) / 2);
}

void RDN_ViewProperty::setCenterY(QWidget *view, int centerY)
{
    setY(view, centerY - height(view) / 2);
}
