#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

// Runs work once a window has painted its first frame, so a cold start shows the screen before it
// loads what only the later start-up steps need (the network stack, reachability backends). The
// work runs once, on a later turn of the event loop than that paint; if no paint comes within
// fallbackMs (a window that is never exposed) it runs then. Nothing runs when context dies first.
class FirstFrame : public QObject
{
    Q_OBJECT
public:
    static constexpr int kFallbackMs = 1000;

    static void whenPainted(QWidget *window, QObject *context, std::function<void()> work,
                            int fallbackMs = kFallbackMs);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    FirstFrame(QWidget *window, QObject *context, std::function<void()> work);
    void finish();

    QPointer<QWidget> m_window;
    QPointer<QObject> m_context;
    std::function<void()> m_work;
    bool m_done = false;
};
