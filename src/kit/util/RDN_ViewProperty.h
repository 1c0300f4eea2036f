#pragma once

#include <QPoint>
#include <QSize>

class QWidget;

// Frame accessors on a widget's geometry (its frame in the parent's coordinates), so layout code
// can move one edge or the centre and keep everything else.
class RDN_ViewProperty
{
public:
    static int x(const QWidget *view);
    static int y(const QWidget *view);
    static int width(const QWidget *view);
    static int height(const QWidget *view);
    static int maxX(const QWidget *view);    // x + width
    static int maxY(const QWidget *view);    // y + height
    static int centerX(const QWidget *view); // x + width / 2
    static int centerY(const QWidget *view); // y + height / 2
    static QSize size(const QWidget *view);
    static QPoint xy(const QWidget *view);

    static void setX(QWidget *view, int x);
    static void setY(QWidget *view, int y);
    static void setXy(QWidget *view, const QPoint &xy);
    static void setWidth(QWidget *view, int width);
    static void setHeight(QWidget *view, int height);
    static void setSize(QWidget *view, const QSize &size);
    static void setCenterX(QWidget *view, int centerX);
    static void setCenterY(QWidget *view, int centerY);
};
