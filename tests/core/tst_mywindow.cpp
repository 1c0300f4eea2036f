/*
 * Checks that the window around a PublicController posts an "nScreenTouch" notification for each
 * touch before the touched widget receives it, and posts nothing for key events. A button inside
 * the screen's view records how many posts had been seen when its touchDown fired, which pins down
 * the order.
 */
#include "ShellTestKit.h"
#include "TestHome.h"

#include "core/base/PublicController.h"
#include "platform/ui/Animations.h"

using namespace ShellTestKit;

class TestMyWindow : public QObject
{
    Q_OBJECT
private slots:
    void everyTouchIsBroadcastOnceBeforeDelivery();

private:
    TestHome m_home;
};

void TestMyWindow::everyTouchIsBroadcastOnceBeforeDelivery()
{
    auto *screen = new PublicController;
    auto window = showInWindow(screen);
    QCOMPARE(window->size(), ScreenMetrics::size().toSize());
    auto *button = new Button(screen->view());
    button->setGeometry(50, 100, 80, 40);
    button->show();
    NotificationRecorder touches(QStringLiteral("nScreenTouch"));
    int seenAtPress = -1;
    connect(button, &Button::touchDown, this, [&] { seenAtPress = int(touches.posts.size()); });

    QVERIFY(Touch::tap(button));
    QCOMPARE(seenAtPress, 1); // the press was broadcast before the button had it
    // A tap is a press and a release, so two posts are expected; only the first is inspected.
    QCOMPARE(touches.posts.size(), 2);
    const ScreenTouch began = touches.posts[0].userInfo.value("data").value<ScreenTouch>();
    QCOMPARE(began.phase, ScreenTouch::Began);
    QCOMPARE(began.windowPos.toPoint(), button->mapTo(window.get(), button->rect().center()));
    // The post carries no sender object; the touch travels only in the userInfo under the "data"
    // key.
    QVERIFY(!touches.posts[0].object.isValid());

    // Keys are no touches.
    QTest::keyClick(window.get(), Qt::Key_A);
    QCOMPARE(touches.posts.size(), 2);
}

QTEST_MAIN(TestMyWindow)
#include "tst_mywindow.moc"
