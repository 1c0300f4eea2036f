/*
 * Drives the full-screen PhotoBrowser over pictures served by a loopback PictureServer. It covers:
 * refusing to open at an out-of-range start, loading only the start page and its neighbours,
 * paging by drag, zooming by double tap and Ctrl+wheel, saving to the photo album or reporting
 * failure, the open, appear and disappear signals, the close button, the provider form, and
 * screenshots through Shots. The server lives for the whole test case, so its request counts add
 * up across tests. init gives each test a fresh home, clears the image loader's memory and turns
 * animations off.
 */
#include "PictureServer.h"
#include "Shots.h"
#include "TestHome.h"
#include "Waits.h"

#include "platform/images/RemoteImageLoader.h"
#include "platform/photos/PhotoAlbum.h"
#include "platform/photos/PhotoBrowser.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/ui/scroll/ScrollView.h"

#include "Touch.h"
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

namespace {

// A window showing one screen, as the app does.
struct Screen
{
    Window window;
    ViewController *screen = new ViewController;
    Screen()
    {
        window.setRootViewController(screen);
        window.show();
    }
};

QList<PhotoBrowserItem> items(const PictureServer &server, const QStringList &colours)
{
    QList<PhotoBrowserItem> out;
    for (const QString &colour : colours)
        out.append({QStringLiteral("oo"), server.picture(colour, 600, 400), nullptr});
    return out;
}

// A horizontal drag on the pages (sent to the widget under the finger: the page when zoomed,
// else the pager, which stays put while its content moves).
void dragPages(PhotoBrowser *browser, int dx)
{
    QWidget *target = browser->currentPage()->zoomScale() > 1 ? static_cast<QWidget *>(browser->currentPage())
                                                              : browser->findChild<ScrollView *>();
    // The drag starts dx / 2 from the centre and ends as far on the other side. For dx = -220 on a
    // 375-wide target it runs from x 297 to x 77, at y 400.
    const QPoint from = Touch::windowPoint(target, QPoint(target->width() / 2 - dx / 2, 400));
    Touch::drag(target->window(), from, from + QPoint(dx, 0));
}

void ctrlWheel(QWidget *page, int steps)
{
    const QPointF at(page->width() / 2.0, page->height() / 2.0);
    // Each step is one 120-unit notch with Ctrl held, sent straight to the page.
    QWheelEvent wheel(at, page->mapToGlobal(at), QPoint(), QPoint(0, 120 * steps), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(page, &wheel);
}

} // namespace

class TestPhotoBrowser : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The constructor does not keep the result of listen, so a failed bind shows up here.
    void initTestCase() { QVERIFY(m_server.isListening()); }
    void init()
    {
        m_home = std::make_unique<TestHome>();
        // Clearing the loader's memory means pictures loaded in an earlier test are not already in
        // memory.
        RemoteImageLoader::shared().clearMemory();
        Animations::setEnabled(false);
    }
    void cleanup() { m_home.reset(); }
    void startOutsideTheListShowsNothing_data();
    void startOutsideTheListShowsNothing();
    void opensAtTheStartAndLoadsNeighboursOnly();
    void swipeMovesBetweenPictures();
    void zoomByDoubleTapAndCtrlWheel();
    void saveButtonHookAndAlbum();
    void savingFailsWhenTheAlbumIsBlocked();
    void unloadedPictureIsReported();
    void appearanceSignalsAndClosing();
    void providerBuildsTheEntries();
    void grab();

private:
    PictureServer m_server;
    std::unique_ptr<TestHome> m_home;
};

void TestPhotoBrowser::startOutsideTheListShowsNothing_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("start");
    QTest::newRow("start at the count") << 3 << 3;
    QTest::newRow("negative start") << 3 << -1;
    QTest::newRow("no entries") << 0 << 0;
}

void TestPhotoBrowser::startOutsideTheListShowsNothing()
{
    QFETCH(int, count);
    QFETCH(int, start);
    Screen screen;
    QSignalSpy opened(&PhotoBrowser::hooks(), &PhotoBrowserHooks::opened);
    const QStringList colours = QStringList{"red", "green", "blue"}.mid(0, count);
    // A start equal to count, a start below zero and an empty list all make present return null,
    // add no overlay and emit no opened.
    QVERIFY(!PhotoBrowser::present(screen.screen, items(m_server, colours), start));
    QVERIFY(screen.window.overlays().isEmpty());
    QCOMPARE(opened.count(), 0);
}

void TestPhotoBrowser::opensAtTheStartAndLoadsNeighboursOnly()
{
    Screen screen;
    const QStringList colours{"red", "green", "blue", "orange", "purple"};
    const auto entries = items(m_server, colours);
    PhotoBrowser *browser = PhotoBrowser::present(screen.screen, entries, 1);
    QVERIFY(browser);
    QVERIFY(screen.window.overlays().contains(browser));
    QCOMPARE(browser->geometry(), screen.window.rect());
    QCOMPARE(browser->currentIndex(), 1);
    // The counter counts from one: index 1 of 5 reads 2/5.
    QCOMPARE(browser->counterLabel()->text(), QStringLiteral("2/5"));
    QCOMPARE(browser->presentingViewController(), screen.screen);
    QTRY_VERIFY(browser->pageAt(1)->isPictureLoaded());
    QTRY_VERIFY(browser->pageAt(0)->isPictureLoaded() && browser->pageAt(2)->isPictureLoaded());
    // Start 1 loads pages 0, 1 and 2, and pages 3 and 4 are never requested.
    QCOMPARE(m_server.requestsFor(entries.at(3).address), 0);
    QCOMPARE(m_server.requestsFor(entries.at(4).address), 0);
    QVERIFY(!browser->pageAt(4)->isPictureLoaded());
    // The picture is fitted to the page: full width, centred.
    const QRectF fitted = browser->pageAt(1)->pictureRect();
    QCOMPARE(fitted.width(), 375.0);
    QCOMPARE(fitted.height(), 250.0);
    // 600 x 400 scaled by 375 / 600 = 0.625 gives 375 x 250. Centred in the 667-high page at y
    // 333.5, its top is at 208.5.
    QCOMPARE(fitted.center(), QPointF(187.5, 333.5));
    // The stripe crosses x 300 at y 200, so (300, 20) is far from it, and PNG keeps the fill
    // exact.
    QCOMPARE(browser->pageAt(1)->picture().pixelColor(300, 20), QColor("green"));
    browser->dismiss(false);
}

void TestPhotoBrowser::swipeMovesBetweenPictures()
{
    Screen screen;
    const auto entries = items(m_server, {"red", "green", "blue", "orange"});
    PhotoBrowser *browser = PhotoBrowser::present(screen.screen, entries, 0);
    QSignalSpy changed(browser, &PhotoBrowser::currentIndexChanged);
    dragPages(browser, -220);
    QTRY_COMPARE(browser->currentIndex(), 1);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(browser->counterLabel()->text(), QStringLiteral("2/4"));
    // Page 3 comes next to the one on screen: it loads now.
    QTRY_VERIFY(browser->pageAt(2)->isPictureLoaded());
    dragPages(browser, 220);
    QTRY_COMPARE(browser->currentIndex(), 0);
    QCOMPARE(browser->counterLabel()->text(), QStringLiteral("1/4"));
    browser->dismiss(false);
}

void TestPhotoBrowser::zoomByDoubleTapAndCtrlWheel()
{
    Screen screen;
    PhotoBrowser *browser = PhotoBrowser::present(screen.screen, items(m_server, {"red", "green"}), 0);
    PhotoBrowserPage *page = browser->currentPage();
    QTRY_VERIFY(page->isPictureLoaded());

    QSignalSpy zoomed(page, &PhotoBrowserPage::zoomChanged);
    QVERIFY(Touch::doubleTap(page, QPoint(100, 300)));
    // A double tap doubles the scale, so the 375-wide picture becomes 750 wide.
    QCOMPARE(page->zoomScale(), 2.0);
    QCOMPARE(page->pictureRect().width(), 750.0);
    // The tapped point of the picture stays under the finger across; the picture, still shorter
    // than the page, stays centred down.
    const QRectF after = page->pictureRect();
    // The tapped x of 100 is 100 / 375 of the way across, which is 200 of the 750. after.x must be
    // -100 for that point to stay at 100.
    QCOMPARE(after.x() + (100.0 / 375) * after.width(), 100.0);
    QCOMPARE(after.center().y(), 333.5);
    // While zoomed, the pager stops paging.
    QVERIFY(!browser->findChild<ScrollView *>()->isScrollEnabled());

    // Zoomed, a drag moves the picture instead of paging.
    const QRectF zoomedRect = page->pictureRect();
    dragPages(browser, -120);
    // For 300 ms the page must not change while the drag pans the picture.
    QVERIFY(Waits::holdsFor(300, [&] { return browser->currentIndex() == 0; }));
    QVERIFY(page->pictureRect().x() < zoomedRect.x());

    QVERIFY(Touch::doubleTap(page, QPoint(100, 300)));
    QCOMPARE(page->zoomScale(), 1.0);
    QCOMPARE(page->pictureRect(), QRectF(0, 208.5, 375, 250));

    ctrlWheel(page, 10);
    QCOMPARE(page->zoomScale(), 3.0); // at most three times
    // Twenty notches back stop at scale 1.
    ctrlWheel(page, -20);
    QCOMPARE(page->zoomScale(), 1.0);
    // Two double taps and two wheel runs each change the zoom.
    QVERIFY(zoomed.count() >= 4);
    browser->dismiss(false);
}

void TestPhotoBrowser::saveButtonHookAndAlbum()
{
    Screen screen;
    // The app gives every browser its save button as it opens.
    QList<bool> results;
    auto connection =
        connect(&PhotoBrowser::hooks(), &PhotoBrowserHooks::opened, this, [&results](PhotoBrowser *b) {
            b->setRightButton(QStringLiteral("保存"), [&results](PhotoBrowser *browser) {
                const int index = browser->currentIndex();
                browser->currentPage()->savePictureToAlbum(
                    [&results, browser, index] {
                        browser->noteSaved(index);
                        results << true;
                    },
                    [&results] { results << false; });
            });
        });
    const auto entries = items(m_server, {"red", "blue"});
    PhotoBrowser *browser = PhotoBrowser::present(screen.screen, entries, 1);
    disconnect(connection);
    QVERIFY(browser->rightButton()->isVisible());
    QCOMPARE(browser->rightButton()->title(), QStringLiteral("保存"));
    QTRY_VERIFY(browser->currentPage()->isPictureLoaded());

    const int before = PhotoBrowser::timesSaved(QStringLiteral("oo"));
    QVERIFY(Touch::tap(browser->rightButton()));
    QVERIFY(Touch::tap(browser->rightButton()));
    QTRY_COMPARE(results, (QList<bool>{true, true}));
    // Two saves under the same identifier add two to its count.
    QCOMPARE(PhotoBrowser::timesSaved(QStringLiteral("oo")), before + 2);
    const QStringList files = PhotoAlbum::savedFiles();
    QCOMPARE(files.size(), 2);
    QVERIFY(files.first().startsWith(m_home->path()));
    // The first saved file is named IMG_0001.JPG and sits under this test's home.
    QVERIFY(files.first().endsWith(QStringLiteral("IMG_0001.JPG")));
    const QImage saved(files.last());
    QCOMPARE(saved.size(), QSize(600, 400));
    const QColor corner = saved.pixelColor(590, 10);
    // The stripe is near y 393 at x 590, so (590, 10) shows the fill of the second, current
    // picture.
    QVERIFY(corner.blue() > 200 && corner.red() < 40);
    browser->dismiss(false);
}

void TestPhotoBrowser::savingFailsWhenTheAlbumIsBlocked()
{
    QDir().mkpath(QFileInfo(PhotoAlbum::folder()).path());
    // The parent folder exists, then a file takes the album folder's own path, so making that
    // folder fails.
    QFile blocker(PhotoAlbum::folder()); // a file where the album folder should be
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Screen screen;
    PhotoBrowser *browser = PhotoBrowser::present(screen.screen, items(m_server, {"red"}), 0);
    QTRY_VERIFY(browser->currentPage()->isPictureLoaded());
    QList<bool> results;
    browser->currentPage()->savePictureToAlbum([&results] { results << true; },
                                               [&results] { results << false; });
    QVERIFY(results.isEmpty()); // reported later, on the main thread
    QTRY_COMPARE(results, QList<bool>{false});
    browser->dismiss(false);
}

void TestPhotoBrowser::unloadedPictureIsReported()
{
    Screen screen;
    const QList<PhotoBrowserItem> stalled{
        {QStringLiteral("oo"), m_server.url(QStringLiteral("stall/a.png")), nullptr},
        {QStringLiteral("oo"), QStringLiteral("not an address"), nullptr}};
    PhotoBrowser *browser = PhotoBrowser::present(screen.screen, stalled, 0);
    // The stalled path is requested once and never answered, so the page stays loading.
    QTRY_COMPARE(m_server.requestsFor(stalled.first().address), 1);
    QVERIFY(browser->currentPage()->isLoading());
    QVERIFY(!browser->currentPage()->isPictureLoaded());
    // A string that is not an address is never fetched and never loads.
    QVERIFY(!browser->pageAt(1)->isLoading()); // nothing to fetch
    QVERIFY(!browser->pageAt(1)->isPictureLoaded());
    QList<bool> results;
    browser->currentPage()->savePictureToAlbum([&results] { results << true; },
                                               [&results] { results << false; });
    // Saving a page that has no picture reports failure and writes nothing.
    QTRY_COMPARE(results, QList<bool>{false});
    QVERIFY(PhotoAlbum::savedFiles().isEmpty());
    browser->dismiss(false);
}

void TestPhotoBrowser::appearanceSignalsAndClosing()
{
    // With animations on, appeared arrives after present returns, hence the QTRY below.
    Animations::setEnabled(true);
    Screen screen;
    QStringList log;
    auto connection =
        connect(&PhotoBrowser::hooks(), &PhotoBrowserHooks::opened, this, [&log](PhotoBrowser *b) {
            log << QStringLiteral("opened");
            // These are connected with b as context, so they go away with the browser.
            connect(b, &PhotoBrowser::didAppear, b, [&log] { log << QStringLiteral("appeared"); });
            connect(b, &PhotoBrowser::didDisappear, b, [&log] { log << QStringLiteral("disappeared"); });
        });
    // QPointer turns null once the closed browser is deleted.
    QPointer<PhotoBrowser> browser = PhotoBrowser::present(screen.screen, items(m_server, {"red"}), 0);
    disconnect(connection);
    QCOMPARE(log, QStringList{QStringLiteral("opened")});
    QTRY_COMPARE(log, (QStringList{QStringLiteral("opened"), QStringLiteral("appeared")}));
    // The app's start-up hook gives every browser its save button; without a handler it hides.
    browser->setRightButton(QString(), {});
    QVERIFY(!browser->rightButton()->isVisible());
    QVERIFY(Touch::tap(browser->closeButton()));
    QTRY_VERIFY(browser.isNull());
    QCOMPARE(log.last(), QStringLiteral("disappeared"));
    QVERIFY(screen.window.overlays().isEmpty());
}

void TestPhotoBrowser::providerBuildsTheEntries()
{
    Screen screen;
    QList<int> asked;
    PhotoBrowser *browser = PhotoBrowser::present(
        screen.screen, 3,
        [this, &asked](int index) -> PhotoBrowserItem {
            asked << index;
            return {QStringLiteral("pic"), m_server.picture(QStringLiteral("gray"), 100 + index, 100),
                    nullptr};
        },
        2);
    // The provider is called for every index up front, in order.
    QCOMPARE(asked, (QList<int>{0, 1, 2}));
    QCOMPARE(browser->items().at(1).identifier, QStringLiteral("pic"));
    QCOMPARE(browser->counterLabel()->text(), QStringLiteral("3/3"));
    browser->dismiss(false);
}

void TestPhotoBrowser::grab()
{
    Screen screen;
    PhotoBrowser *browser =
        PhotoBrowser::present(screen.screen, items(m_server, {"2b71b8", "ef858c", "52c3f1"}), 1);
    // The handler does nothing; the button is set only so it appears in the shot.
    browser->setRightButton(QStringLiteral("保存"), [](PhotoBrowser *) {});
    QTRY_VERIFY(browser->currentPage()->isPictureLoaded());
    Shots::save(&screen.window, "kit", "photobrowser");
    // A double tap at (120, 330) zooms to twice the size before the second shot.
    QVERIFY(Touch::doubleTap(browser->currentPage(), QPoint(120, 330)));
    Shots::save(&screen.window, "kit", "photobrowser_zoomed");
    browser->dismiss(false);
    const QList<PhotoBrowserItem> stalled{
        {QStringLiteral("oo"), m_server.url(QStringLiteral("stall/b.png")), nullptr}};
    // The stalled picture keeps the page loading, so the spinner is on screen for the loading
    // shot.
    browser = PhotoBrowser::present(screen.screen, stalled, 0);
    if (Shots::enabled()) {
        QTest::qWait(200); // the spinner turns a little
        Shots::save(&screen.window, "kit", "photobrowser_loading");
    }
    browser->dismiss(false);
}

QTEST_MAIN(TestPhotoBrowser)
#include "tst_photobrowser.moc"
