#include "platform/ui/FirstFrame.h"

#include "Waits.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QTest>

// Work deferred past a window's first painted frame.
class TestFirstFrame : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void runsAfterTheFirstPaintOfTheWindow();
    void runsOnceEvenWhenTheWindowPaintsAgain();
    void aWindowThatNeverPaintsFallsBackToTheTimeout();
    void nothingRunsWhenTheContextIsGone();
};

namespace {
// Counts its own paints, so a test can tell whether the work came before or after one.
class PaintCounter : public QLabel
{
public:
    using QLabel::QLabel;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        ++paints;
        QLabel::paintEvent(event);
    }
};
} // namespace

void TestFirstFrame::runsAfterTheFirstPaintOfTheWindow()
{
    QWidget window;
    window.resize(200, 100);
    // The child covers the window, as a root screen does: its paint is the window's frame.
    auto *child = new PaintCounter(QStringLiteral("首页"), &window);
    child->resize(window.size());
    QObject context;
    int paintsWhenRun = -1;
    FirstFrame::whenPainted(
        &window, &context, [&] { paintsWhenRun = child->paints; }, 10000);
    window.show();
    QCOMPARE(paintsWhenRun, -1); // never synchronously
    QTRY_VERIFY(paintsWhenRun != -1);
    QCOMPARE(paintsWhenRun, 1);
}

void TestFirstFrame::runsOnceEvenWhenTheWindowPaintsAgain()
{
    QWidget window;
    window.resize(120, 80);
    QObject context;
    int runs = 0;
    FirstFrame::whenPainted(
        &window, &context, [&] { ++runs; }, 300);
    window.show();
    QTRY_COMPARE(runs, 1);
    window.update();
    window.repaint();
    QVERIFY(Waits::holdsFor(500, [&] { return runs == 1; })); // past the fallback as well
}

void TestFirstFrame::aWindowThatNeverPaintsFallsBackToTheTimeout()
{
    QWidget window; // never shown
    QObject context;
    bool ran = false;
    QElapsedTimer clock;
    clock.start();
    FirstFrame::whenPainted(
        &window, &context, [&] { ran = true; }, 200);
    QVERIFY(Waits::holdsFor(100, [&] { return !ran; }));
    QTRY_VERIFY(ran);
    QVERIFY(clock.elapsed() >= 200);
}

void TestFirstFrame::nothingRunsWhenTheContextIsGone()
{
    QWidget window;
    window.resize(120, 80);
    bool ran = false;
    {
        QObject context;
        FirstFrame::whenPainted(
            &window, &context, [&] { ran = true; }, 100);
    }
    window.show();
    QVERIFY(Waits::holdsFor(300, [&] { return !ran; }));
}

QTEST_MAIN(TestFirstFrame)
#include "tst_firstframe.moc"
