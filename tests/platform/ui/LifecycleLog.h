#pragma once

#include "platform/ui/ViewController.h"

#include <QList>
#include <QPoint>
#include <QStringList>
#include <QWidget>

// A screen that writes every lifecycle call into a shared log as "name:hook".
class LoggingController : public ViewController
{
public:
    LoggingController(const QString &name, QStringList *log, QObject *parent = nullptr)
        : ViewController(parent), m_name(name), m_log(log)
    {
        setTitle(name);
    }
    bool allowSwipe = true;
    bool shouldBeginBackSwipe() override { return allowSwipe; }
    // A screen whose own way back asks first: a swipe to leave it is declined, and where the
    // screen was when it heard so is kept.
    bool asksFirst = false;
    QList<QPoint> declinedAt;
    bool backSwipeMayLeave() override { return !asksFirst; }
    void backSwipeDeclined() override { declinedAt.append(view()->pos()); }

protected:
    void viewDidLoad() override { add("load"); }
    void viewWillAppear(bool) override { add("willAppear"); }
    void viewDidAppear(bool) override { add("didAppear"); }
    void viewWillDisappear(bool) override { add("willDisappear"); }
    void viewDidDisappear(bool) override { add("didDisappear"); }

private:
    void add(const char *hook) { m_log->append(m_name + QLatin1Char(':') + QLatin1String(hook)); }
    QString m_name;
    QStringList *m_log;
};
