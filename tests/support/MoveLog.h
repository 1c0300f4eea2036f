#pragma once

#include <QEvent>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QWidget>

// Every place a widget was moved to, in order, while the log lives: what a slide did to it.
class MoveLog : public QObject
{
public:
    explicit MoveLog(QWidget *widget) { widget->installEventFilter(this); }
    QList<QPoint> places;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Move)
            places << static_cast<QWidget *>(watched)->pos();
        return false;
    }
};
