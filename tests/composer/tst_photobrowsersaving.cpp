/*
 * Drives the picture viewer's save button through a real window. Each test presents a PhotoBrowser
 * over a Screen, taps its right button, and then checks the alert, the status overlay, the toasts,
 * the album's saved files and the per-picture save count. init gives each test a fresh TestHome,
 * turns animations off and clears KitCallLog. cleanup dismisses any overlay before dropping the
 * home, so nothing carries into the next test. Timed follow-ups are driven with
 * Delay::fastForward, so each check falls on a known side of a delay.
 */
#include "TestHome.h"
#include "Touch.h"

#include "kit/ui/QDAlerterView.h"
#include "net/session/WriteHelper.h"
#include "platform/kits/KitCallLog.h"
#include "platform/photos/PhotoAlbum.h"
#include "platform/photos/PhotoBrowser.h"
#include "platform/services/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Button.h"
#include "platform/ui/Delay.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/Window.h"

#include <QTest>

namespace {
// A screen inside a navigation controller, as the app's screens are.
struct Screen
{
    Window window;
    // The navigation controller takes this screen as its root, so the browser is presented from a
    // screen that sits inside a stack.
    ViewController *screen = new ViewController;
    NavigationController *navigation = new NavigationController(screen);
    Screen()
    {
        window.setRootViewController(navigation);
        window.show();
    }
};

// A solid strong blue, 300 by 200. signedInSavesEveryTap reads this back from the saved file by
// its size and a blue channel above 180 at the centre.
QImage picture()
{
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(QColor(30, 60, 200));
    return image;
}

// Only visible QDAlerterView tips count, so a toast that has timed out and hidden drops out of the
// list even if its widget still exists. Texts come in findChildren order.
QStringList toasts(QWidget *window)
{
    QStringList out;
    for (QDAlerterView *tip : window->findChildren<QDAlerterView *>()) {
        if (tip->isVisible())
            out << tip->lableMessage()->text();
    }
    return out;
}

// Takes the last AlertView found as the one shown, or null when there is none. Visibility is not
// checked.
AlertView *shownAlert(QWidget *window)
{
    const auto alerts = window->findChildren<AlertView *>();
    return alerts.isEmpty() ? nullptr : alerts.last();
}
} // namespace

class TestPhotoBrowserSaving : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        // A fresh home per test, no animations, and an empty call log, so each test's checks see
        // only its own effects.
        m_home = std::make_unique<TestHome>();
        Animations::setEnabled(false);
        KitCallLog::shared().clear();
    }
    void cleanup()
    {
        // The overlay is dismissed before the home goes, so one left on screen by a failed or
        // timed test does not show up in the next.
        StatusOverlay::dismiss();
        m_home.reset();
    }
    void signedOutIsSentToSignIn();
    void signedInSavesEveryTap();
    void anUnloadedPictureIsNotSaved();
    void aRefusingAlbumSaysSo();
    void barHiddenAndPageTimedWhileShown();

private:
    std::unique_ptr<TestHome> m_home;
};

// No user ID is written here, so the session is signed out. A tap on save must show the sign-in
// alert, post SideBarJump with the object toLogin, and close the browser without saving or
// toasting.
void TestPhotoBrowserSaving::signedOutIsSentToSignIn()
{
    Screen screen;
    QStringList jumps;
    // Lives until the test ends; the lambda collects each note's object as text into jumps.
    QObject observer;
    NotificationCenter::defaultCenter().addObserver(
        &observer, "SideBarJump", [&jumps](const Notification &note) { jumps << note.object.toString(); });
    QPointer<PhotoBrowser> browser =
        PhotoBrowser::present(screen.screen, {{"a", QString(), nullptr, picture()}}, 0);
    QVERIFY(browser->rightButton()->isVisible());
    QVERIFY(Touch::tap(browser->rightButton()));
    AlertView *alert = shownAlert(&screen.window);
    QVERIFY(alert);
    QCOMPARE(alert->title(), QStringLiteral("提示"));
    QCOMPARE(alert->message(), QStringLiteral("您未登录，登录后即可保存"));
    QCOMPARE(alert->buttonTitleAtIndex(0), QStringLiteral("确定"));
    QCOMPARE(jumps, QStringList{"toLogin"});
    // The QPointer turns null once the browser is deleted, which is how its closing is observed.
    QTRY_VERIFY(!browser);
    // A second later, nothing has been saved and no toast has appeared, so the close did not save
    // in the background.
    Delay::fastForward(1);
    QVERIFY(PhotoAlbum::savedFiles().isEmpty());
    QVERIFY(toasts(&screen.window).isEmpty());
}

void TestPhotoBrowserSaving::signedInSavesEveryTap()
{
    // Writing a user ID makes the session signed in for this test.
    QVERIFY(WriteHelper::writeUserIDToFile("42", "1"));
    Screen screen;
    PhotoBrowser *browser = PhotoBrowser::present(screen.screen, {{"p42", QString(), nullptr, picture()}}, 0);
    // Saving is only tried once the page reports its picture loaded, so the tap saves real pixels.
    QTRY_VERIFY(browser->currentPage()->isPictureLoaded());
    // timesSaved is static and keyed by the picture's name, so every check below is relative to
    // this starting count.
    const int before = PhotoBrowser::timesSaved("p42");
    for (int tap = 1; tap <= 2; ++tap) {
        QVERIFY(Touch::tap(browser->rightButton()));
        // Right after each tap the status overlay shows the busy status, whether or not an earlier
        // save finished.
        QCOMPARE(StatusOverlay::current() ? StatusOverlay::current()->status() : QString(),
                 QStringLiteral("保存中"));
        QTRY_COMPARE(PhotoAlbum::savedFiles().size(), tap);
        // The toast and the saved mark come half a second later; the busy look stays till then.
        QVERIFY(toasts(&screen.window).isEmpty());
        QCOMPARE(PhotoBrowser::timesSaved("p42"), before + tap - 1);
        // After half a second the overlay is gone, the success toast shows, and the count rises by
        // one. With before = 0, tap 2 goes from 1 to 2.
        Delay::fastForward(0.5);
        QVERIFY(!StatusOverlay::current());
        QCOMPARE(toasts(&screen.window), QStringList{QStringLiteral("保存成功")});
        QCOMPARE(PhotoBrowser::timesSaved("p42"), before + tap);
        // 1.1 seconds more lets the toast time out, so the empty-toast check after the next tap
        // only passes if that tap made no toast of its own yet.
        Delay::fastForward(1.1);
        QTRY_VERIFY(toasts(&screen.window).isEmpty());
    }
    // The last file written has the source picture's size and blue, so the image is saved unscaled
    // and uncorrupted.
    const QImage saved(PhotoAlbum::savedFiles().last());
    QCOMPARE(saved.size(), QSize(300, 200));
    QVERIFY(saved.pixelColor(150, 100).blue() > 180);
    QVERIFY(!shownAlert(&screen.window));
}

void TestPhotoBrowserSaving::anUnloadedPictureIsNotSaved()
{
    QVERIFY(WriteHelper::writeUserIDToFile("42", "1"));
    Screen screen;
    // No picture and no address: nothing ever loads.
    PhotoBrowser *browser = PhotoBrowser::present(screen.screen, {{"none", QString(), nullptr, QImage()}}, 0);
    // With nothing loaded, the tap shows an error-look overlay at once, with its no-data status.
    QVERIFY(Touch::tap(browser->rightButton()));
    QVERIFY(StatusOverlay::current());
    QCOMPARE(StatusOverlay::current()->look(), StatusOverlay::Look::Error);
    QCOMPARE(StatusOverlay::current()->status(), QStringLiteral("无图片数据"));
    // 1.1 seconds lets the error overlay dismiss itself. No file and no toast may follow.
    Delay::fastForward(1.1);
    QTRY_VERIFY(!StatusOverlay::current());
    QVERIFY(PhotoAlbum::savedFiles().isEmpty());
    QVERIFY2(toasts(&screen.window).isEmpty(), qPrintable(toasts(&screen.window).join(',')));
}

void TestPhotoBrowserSaving::aRefusingAlbumSaysSo()
{
    QVERIFY(WriteHelper::writeUserIDToFile("42", "1"));
    // A file where the album's folder belongs: nothing can be written there.
    m_home->writeFile(QStringLiteral("Media/PhotoAlbum"), "not a folder");
    Screen screen;
    PhotoBrowser *browser = PhotoBrowser::present(screen.screen, {{"p7", QString(), nullptr, picture()}}, 0);
    QTRY_VERIFY(browser->currentPage()->isPictureLoaded());
    const int before = PhotoBrowser::timesSaved("p7");
    QVERIFY(Touch::tap(browser->rightButton()));
    // A failed write shows the failure toast and leaves no overlay behind.
    QTRY_COMPARE(toasts(&screen.window), QStringList{QStringLiteral("保存失败")});
    QVERIFY(!StatusOverlay::current());
    // 0.6 seconds is past the half-second delay after which a success would raise the count and
    // toast. Neither has happened.
    Delay::fastForward(0.6);
    QCOMPARE(PhotoBrowser::timesSaved("p7"), before);
    QVERIFY(!toasts(&screen.window).contains(QStringLiteral("保存成功")));
}

// While the browser is shown the navigation bar is hidden and one beginPage analytics line is
// logged. Closing shows the bar again and adds exactly one endPage line.
void TestPhotoBrowserSaving::barHiddenAndPageTimedWhileShown()
{
    Screen screen;
    QVERIFY(!screen.navigation->isNavigationBarHidden());
    QPointer<PhotoBrowser> browser =
        PhotoBrowser::present(screen.screen, {{"a", QString(), nullptr, picture()}}, 0);
    QTRY_VERIFY(screen.navigation->isNavigationBarHidden());
    QCOMPARE(KitCallLog::shared().linesStartingWith("analytics."),
             QStringList{"analytics.beginPage PhotoBrowser"});
    QVERIFY(Touch::tap(browser->closeButton()));
    QTRY_VERIFY(!browser);
    QVERIFY(!screen.navigation->isNavigationBarHidden());
    QCOMPARE(KitCallLog::shared().linesStartingWith("analytics."),
             (QStringList{"analytics.beginPage PhotoBrowser", "analytics.endPage PhotoBrowser"}));
}

QTEST_MAIN(TestPhotoBrowserSaving)
#include "tst_photobrowsersaving.moc"
