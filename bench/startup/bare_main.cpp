// The reference: a bare Qt Widgets program that shows one phone-sized window and reports its
// first painted frame.
#include "FrameReport.h"

#include <QApplication>
#include <QWidget>

namespace {
class Probe : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            FrameReport::reportAfterThisPaint();
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(375, 667);
    Probe probe;
    window.installEventFilter(&probe);
    window.show();
    return QApplication::exec();
}
