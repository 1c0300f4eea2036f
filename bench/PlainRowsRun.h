#pragma once

// The yardstick a list's scrolling is set against: the plain rows scrolled in the same window and
// picture, in the same steps.

#include "StepClock.h"
#include "table_scroll/PlainRows.h"

#include "kit/list/MyTableview.h"

#include <QImage>
#include <QSize>
#include <QWidget>

inline ScrollSteps plainRowsRun(QWidget &window, QImage &image, QSize screen, double stepPoints)
{
    PlainRows::Rows rows;
    MyTableview plain(QRect(QPoint(0, 0), screen), TableView::Style::Plain, &window);
    plain.setDataSource(&rows);
    plain.reloadData();
    plain.show();
    plain.render(&image);
    return scrollInSteps(plain, plain, image, stepPoints);
}
