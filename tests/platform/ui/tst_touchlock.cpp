#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TouchLock.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include "Touch.h"
#include "Waits.h"

#include <QLineEdit>
#include <QPointer>
#include <QtTest>

#include <functional>

class TestTouchLock : public QObject
{
    Q_OBJECT
private slots:
    // Every case runs with the transitions animated, as on the phone.
    void init() { Animations::setEnabled(true); }
    void cleanup() { Animations::setEnabled(false); }

    void aDoubleTapActsOnce_data();
    void aDoubleTapActsOnce();
    void theLockEndsWithTheTransition();
    void aFingerDownBeforeTheLockKeepsItsLift();
    void actingKeysWaitForTheTransition();
    void withAnimationsOffNothingIsLocked();
};

namespace {
// A screen whose one big button does what the case asks, and counts its taps.
class ActingScreen : public ViewController
{
public:
    std::function<void()> act;
    int taps = 0;
    Button *button = nullptr;

protected:
    void viewDidLoad() override
    {
        View::setBackgroundColor(view(), Qt::white);
        button = new Button(view());
        button->setTitle(QStringLiteral("打开"));
        button->setGeometry(0, 100, 375, 450);
        connect(button, &Button::clicked, this, [this] {
            ++taps;
            if (act)
                act();
        });
    }
};

struct LockStage
{
    Window window;
    ActingScreen *root = new ActingScreen;
    NavigationController *nav = new NavigationController(root);
    LockStage()
    {
        nav->loadViewIfNeeded();
        nav->navigationBar()->setTranslucent(false);
        window.setRootViewController(nav);
        window.show();
        QApplication::setActiveWindow(&window);
        root->loadViewIfNeeded();
    }
    ~LockStage() { Animations::finishAll(); }
    // Pushes without animation: the stage before the tap.
    ActingScreen *push()
    {
        auto *screen = new ActingScreen;
        nav->pushViewController(screen, false);
        return screen;
    }
    QList<AlertView *> alerts() const { return window.findChildren<AlertView *>(); }
    bool settled() const { return !TouchLock::isHeld() && !nav->isInTransition(); }
};

enum class Moving
{
    Push,
    Pop,
    Present,
    Dismiss,
    OverlayIn,
    OverlayOut
};
} // namespace

Q_DECLARE_METATYPE(Moving)

void TestTouchLock::aDoubleTapActsOnce_data()
{
    QTest::addColumn<Moving>("moving");
    QTest::newRow("push") << Moving::Push;
    QTest::newRow("pop") << Moving::Pop;
    QTest::newRow("present") << Moving::Present;
    QTest::newRow("dismiss") << Moving::Dismiss;
    QTest::newRow("overlay in") << Moving::OverlayIn;
    QTest::newRow("overlay out") << Moving::OverlayOut;
}

// The first tap starts the screen or the overlay moving; the second one, 60 ms later, lands on
// whatever is under the finger by then (the incoming screen's button, the leaving alert, the
// screen the alert leaves) and must reach none of it.
void TestTouchLock::aDoubleTapActsOnce()
{
    QFETCH(Moving, moving);
    LockStage stage;
    QPointer<ActingScreen> second;
    QPointer<ActingScreen> presented;
    int clicked = 0;
    QWidget *tapped = stage.root->button;
    switch (moving) {
    case Moving::Push:
        stage.root->act = [&] {
            second = new ActingScreen;
            stage.nav->pushViewController(second, true);
        };
        break;
    case Moving::Pop:
        stage.push();
        second = stage.push();
        tapped = stage.nav->navigationBar()->backButton();
        break;
    case Moving::Present:
        stage.root->act = [&] {
            presented = new ActingScreen;
            stage.nav->presentViewController(presented, true);
        };
        break;
    case Moving::Dismiss:
        presented = new ActingScreen;
        stage.nav->presentViewController(presented, false);
        presented->act = [&] {
            ++clicked;
            presented->dismissViewController(true);
        };
        tapped = presented->button;
        break;
    case Moving::OverlayIn:
        // The sheet rises from the bottom: the second tap falls on its dimmed area, which closes it.
        stage.root->act = [&] {
            (new ActionSheet(QString(), QStringLiteral("取消"), QString(), {QStringLiteral("保存图片")}))
                ->showInView();
        };
        break;
    case Moving::OverlayOut: {
        auto *alert = new AlertView(QStringLiteral("提示"), QStringLiteral("是否清除缓存"), "确定");
        connect(alert, &AlertView::clickedButtonAtIndex, this, [&] { ++clicked; });
        alert->show();
        QTRY_VERIFY(stage.settled());
        tapped = alert->buttonAtIndex(0);
        break;
    }
    }
    QTRY_VERIFY(stage.settled());

    QVERIFY(Touch::doubleTap(tapped));
    QTRY_VERIFY(stage.settled());
    QVERIFY(Waits::holdsFor(100, [&] { return stage.settled(); }));

    switch (moving) {
    case Moving::Push:
        QCOMPARE(stage.root->taps, 1);
        QCOMPARE(stage.nav->viewControllers().size(), 2);
        QCOMPARE(stage.nav->topViewController(), second.data());
        QCOMPARE(second->taps, 0);
        break;
    case Moving::Pop:
        // One screen back, not two.
        QCOMPARE(stage.nav->viewControllers().size(), 2);
        QVERIFY(second.isNull() || !stage.nav->viewControllers().contains(second.data()));
        QCOMPARE(dynamic_cast<ActingScreen *>(stage.nav->topViewController())->taps, 0);
        break;
    case Moving::Present:
        QCOMPARE(stage.root->taps, 1);
        QVERIFY(presented);
        QCOMPARE(stage.nav->presentedViewController(), presented.data());
        QCOMPARE(presented->taps, 0);
        break;
    case Moving::Dismiss:
        QVERIFY(!stage.nav->presentedViewController());
        QCOMPARE(clicked, 1);
        QCOMPARE(stage.root->taps, 0);
        break;
    case Moving::OverlayIn: {
        QCOMPARE(stage.root->taps, 1);
        const QList<ActionSheet *> sheets = stage.window.findChildren<ActionSheet *>();
        QCOMPARE(sheets.size(), 1);
        QVERIFY(sheets.first()->isVisible() && !sheets.first()->isDismissing());
        break;
    }
    case Moving::OverlayOut:
        QCOMPARE(clicked, 1);
        QTRY_VERIFY(stage.alerts().isEmpty());
        QCOMPARE(stage.root->taps, 0); // the screen under the leaving alert got nothing
        break;
    }
}

void TestTouchLock::theLockEndsWithTheTransition()
{
    LockStage stage;
    ActingScreen *second = nullptr;
    stage.root->act = [&] {
        second = new ActingScreen;
        stage.nav->pushViewController(second, true);
    };
    QVERIFY(Touch::tap(stage.root->button));
    QVERIFY(TouchLock::isHeld());
    QTRY_VERIFY(stage.settled());
    // A tap of its own after the slide is the new screen's.
    QVERIFY(Touch::tap(second->button));
    QCOMPARE(second->taps, 1);
}

void TestTouchLock::aFingerDownBeforeTheLockKeepsItsLift()
{
    LockStage stage;
    QSignalSpy touchDown(stage.root->button, &Button::touchDown);
    const QPoint spot = Touch::windowPoint(stage.root->button);
    Touch::press(&stage.window, spot);
    QCOMPARE(touchDown.count(), 1);
    // Something else starts a slide while the finger is down (a reply, a long press's alert).
    (new AlertView(QStringLiteral("提示"), QStringLiteral("消息"), "确定"))->show();
    QVERIFY(TouchLock::isHeld());
    Touch::release(&stage.window, spot);
    // The button saw its touch end.
    QVERIFY(!stage.root->button->isDown());
    // A finger that goes down while locked stays refused to its lift, even after the lock ends.
    stage.alerts().first()->dismissWithClickedButtonIndex(0, true);
    QVERIFY(TouchLock::isHeld());
    Touch::press(&stage.window, spot);
    QTRY_VERIFY(stage.settled());
    Touch::release(&stage.window, spot);
    QCOMPARE(touchDown.count(), 1);
    QCOMPARE(stage.root->taps, 1); // the first finger's, which went down before any lock
}

void TestTouchLock::actingKeysWaitForTheTransition()
{
    LockStage stage;
    auto *field = new QLineEdit(stage.root->view());
    field->setGeometry(10, 10, 200, 30);
    field->show();
    field->setFocus();
    QSignalSpy returned(field, &QLineEdit::returnPressed);
    auto *overlay = new AlertView(QStringLiteral("提示"), QStringLiteral("消息"), "确定");
    overlay->show();
    QVERIFY(TouchLock::isHeld());
    QTest::keyClick(field, Qt::Key_Return);
    QTest::keyClicks(field, QStringLiteral("ab")); // typing is no act
    QCOMPARE(returned.count(), 0);
    QCOMPARE(field->text(), QStringLiteral("ab"));
    overlay->dismissWithClickedButtonIndex(0, false);
    QTRY_VERIFY(stage.settled());
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(returned.count(), 1);
}

void TestTouchLock::withAnimationsOffNothingIsLocked()
{
    Animations::setEnabled(false);
    LockStage stage;
    QPointer<ActingScreen> second;
    stage.root->act = [&] {
        second = new ActingScreen;
        stage.nav->pushViewController(second, true);
    };
    QVERIFY(Touch::tap(stage.root->button));
    QVERIFY(!TouchLock::isHeld());
    QCOMPARE(stage.nav->topViewController(), second.data());
    QVERIFY(Touch::tap(second->button)); // at once
    QCOMPARE(second->taps, 1);
    (new AlertView(QStringLiteral("提示"), QStringLiteral("消息"), "确定"))->show();
    QVERIFY(!TouchLock::isHeld());
}

QTEST_MAIN(TestTouchLock)
#include "tst_touchlock.moc"
