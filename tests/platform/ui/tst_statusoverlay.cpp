/*
 * Checks the status overlay: its busy and error looks, how long each stays current under
 * fast-forwarded delays, that a new overlay replaces the shown one, that taps pass through it to
 * the screen below, and screenshots of both looks. Each test builds its own window with an empty
 * root controller. Animations are turned off before each test, and any overlay left behind is
 * dismissed after it, because current() is shared between tests.
 */
#include "Shots.h"
#include "Touch.h"

#include "platform/ui/Animations.h"
#include "platform/ui/Button.h"
#include "platform/ui/Delay.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <QSignalSpy>
#include <QTest>

class TestStatusOverlay : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Turned off before every test so that showing and dismissing never wait on an animation.
    void init() { Animations::setEnabled(false); }
    // current() is shared across tests, so whatever a test left shown is dismissed here before the
    // next test starts.
    void cleanup() { StatusOverlay::dismiss(); }
    void looksAndTheirLifetimes_data();
    void looksAndTheirLifetimes();
    void aNewLookReplacesTheShownOne();
    void touchesReachTheScreenUnderIt();
    void grab();
};

void TestStatusOverlay::looksAndTheirLifetimes_data()
{
    QTest::addColumn<bool>("busy");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("stillShownAt");
    QTest::addColumn<bool>("goneAfterSecond");
    // Error row: shown with a 1 s lifetime, it is still current at 0.9 s and gone once 0.2 s more
    // brings it to 1.1 s. Busy row: it has no lifetime and is still current at 30.2 s.
    QTest::newRow("error goes after 1 s") << false << QStringLiteral("无图片数据") << 0.9 << true;
    QTest::newRow("busy stays") << true << QStringLiteral("保存中") << 30.0 << false;
}

void TestStatusOverlay::looksAndTheirLifetimes()
{
    QFETCH(bool, busy);
    QFETCH(QString, text);
    QFETCH(double, stillShownAt);
    QFETCH(bool, goneAfterSecond);
    Window window;
    window.setRootViewController(new ViewController);
    window.show();
    StatusOverlay *overlay = busy ? StatusOverlay::showBusy(text) : StatusOverlay::showError(text, 1);
    QCOMPARE(StatusOverlay::current(), overlay);
    QCOMPARE(overlay->status(), text);
    QCOMPARE(overlay->look(), busy ? StatusOverlay::Look::Busy : StatusOverlay::Look::Error);
    QVERIFY(overlay->isVisible());
    // Centred on the window.
    QVERIFY((overlay->geometry().center() - window.rect().center()).manhattanLength() <= 2);
    Delay::fastForward(stillShownAt);
    QCOMPARE(StatusOverlay::current(), overlay);
    Delay::fastForward(0.2);
    QCOMPARE(StatusOverlay::current() == nullptr, goneAfterSecond);
    // Takes down the busy overlay, which would otherwise stay; in the error row it has already
    // gone.
    StatusOverlay::dismiss();
    QVERIFY(!StatusOverlay::current());
}

void TestStatusOverlay::aNewLookReplacesTheShownOne()
{
    Window window;
    window.setRootViewController(new ViewController);
    window.show();
    QPointer<StatusOverlay> error = StatusOverlay::showError(QStringLiteral("A"), 1);
    QPointer<StatusOverlay> busy = StatusOverlay::showBusy(QStringLiteral("保存中"));
    // The replaced error box is destroyed, and the QPointer turns null when that happens;
    // QTRY_VERIFY keeps running the event loop until it does.
    QTRY_VERIFY(!error);
    // The replaced box's timer does not take the new one down.
    Delay::fastForward(2);
    QCOMPARE(StatusOverlay::current(), busy.data());
}

void TestStatusOverlay::touchesReachTheScreenUnderIt()
{
    Window window;
    auto *screen = new ViewController;
    window.setRootViewController(screen);
    auto *button = new Button(screen->view());
    button->setGeometry(0, 0, 375, 667);
    button->show();
    window.show();
    QSignalSpy clicked(button, &Button::clicked);
    StatusOverlay::showBusy(QStringLiteral("保存中"));
    // The button covers the whole 375 x 667 screen, and the tap lands at its centre (187, 333),
    // where the centred busy box sits. A single click therefore shows that the overlay lets the
    // touch through.
    QVERIFY(Touch::tap(button, QPoint(187, 333)));
    QCOMPARE(clicked.count(), 1);
}

void TestStatusOverlay::grab()
{
    if (!Shots::enabled())
        QSKIP("no TAMOR_SHOTS folder");
    // Each size gets a busy shot and an error shot. The error replaces the busy box, so the second
    // shot shows only the error. dismiss runs before the window goes out of scope at the end of
    // each pass.
    for (const QSize size : {QSize(375, 667), QSize(320, 568)}) {
        Window window;
        window.setRootViewController(new ViewController);
        window.resize(size);
        window.show();
        StatusOverlay::showBusy(QStringLiteral("保存中"));
        Shots::save(&window, QStringLiteral("statusoverlay"), QStringLiteral("busy-%1").arg(size.width()));
        StatusOverlay::showError(QStringLiteral("无图片数据"), 1);
        Shots::save(&window, QStringLiteral("statusoverlay"), QStringLiteral("error-%1").arg(size.width()));
        StatusOverlay::dismiss();
    }
}

QTEST_MAIN(TestStatusOverlay)
#include "tst_statusoverlay.moc"
