// The reference: a bare Qt Widgets program that shows one phone-sized window and reports its
// first painted frame. With "--text" the window also shows one line of Chinese text, which is
// what any screen of the app needs at the least (the font configuration and a CJK font).
#include "FrameReport.h"

#include <QApplication>
#include <QLabel>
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
    if (QApplication::arguments().contains(QStringLiteral("--text"))) {
        auto *line = new QLabel(QStringLiteral("首页 视频 圈子 发现 我的"), &window);
        line->move(16, 16);
    }
    Probe probe;
    window.installEventFilter(&probe);
    window.show();
    return QApplication::exec();
}
