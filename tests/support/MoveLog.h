#pragma once

#include <QEvent>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QWidget>

// Every place a widget was moved to while it showed, in order, as long as the log lives: what a
// slide did to it (a hidden widget laid out anew is nothing anyone sees).
class MoveLog : public QObject
{
public:
    explicit MoveLog(QWidget *widget) { widget->installEventFilter(this); }
    QList<QPoint> places;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Move && static_cast<QWidget *>(watched)->isVisible())
            places << static_cast<QWidget *>(watched)->pos();
        return false;
    }
};
