/*
 * Tests the home carousel widget on its own, fed picture addresses from the stage fixture's local
 * server. Each slot gets a fresh stage and carousel from init, and cleanup drops the stage.
 * Animations stay off for the whole run, so page changes finish at once. Delay::fastForward drives
 * the automatic page turns, and Touch helpers drag or tap the window. Sampling pixel (180, 100)
 * for pure green tells whether the placeholder or a loaded picture is on screen.
 */
#include "ScreenStage.h"
#include "Touch.h"
#include "TouchChecks.h"
#include "Waits.h"

#include "discover/HomeCarousel.h"
#include "platform/images/RemoteImageLoader.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Delay.h"
#include "platform/ui/PageControl.h"

#include <QSignalSpy>
#include <QtTest>

// The carousel on its own in a phone window, its pictures from the local server.
class TestHomeCarousel : public QObject
{
    Q_OBJECT
private slots:
    // Turned off once for every slot, so a drag or a fast-forward has already settled by the time
    // the next check reads the index.
    void initTestCase() { Animations::setEnabled(false); }
    void init();
    void cleanup();

    void placeholderUntilEachPictureArrives();
    void movesOnByItselfAndWrapsRound();
    void followsTheFinger_data();
    void followsTheFinger();
    void tapReportsThePictureUnderTheFinger();
    void onePictureStandsStill();
    void holdsOnlyThePicturesNearTheScreen_data();
    void holdsOnlyThePicturesNearTheScreen();

private:
    QStringList pictures(int count) const;
    int pictureFetches() const;
    bool showsPlaceholder() const;
    std::unique_ptr<ScreenStage> m_stage;
    HomeCarousel *m_carousel = nullptr;
};

void TestHomeCarousel::init()
{
    // Both the stage and the carousel are rebuilt for each slot. The carousel is parented to the
    // host's view, so Qt ties its lifetime to that view rather than to this test.
    m_stage = std::make_unique<ScreenStage>(QString());
    QPixmap placeholder(10, 10);
    // A solid green placeholder makes "no picture yet" visible to the pixel checks at (180, 100).
    placeholder.fill(Qt::green);
    m_carousel = new HomeCarousel(placeholder, m_stage->host->view());
    // The carousel is 375 by 211 at y 20. The sample point (180, 100) and the drag start (190,
    // 100) both lie inside it.
    m_carousel->setGeometry(0, 20, 375, 211);
    m_carousel->show();
}

void TestHomeCarousel::cleanup()
{
    m_stage.reset();
}

// Builds addresses numbered from 1; for example, a count of 3 gives home-advert-1.jpg to
// home-advert-3.jpg on the local server.
QStringList TestHomeCarousel::pictures(int count) const
{
    QStringList addresses;
    for (int i = 1; i <= count; ++i)
        addresses << m_stage->fixture.server().serverUrl() +
                         QStringLiteral("/media/home-advert-%1.jpg").arg(i);
    return addresses;
}

void TestHomeCarousel::placeholderUntilEachPictureArrives()
{
    QStringList addresses = pictures(2);
    // The list becomes [advert-1, missing, advert-2], so only index 1 can never load.
    addresses.insert(1, m_stage->fixture.server().serverUrl() + "/media/no-such-picture.jpg");
    m_carousel->setImageURLStringsGroup(addresses);
    // Nothing has arrived yet, so the placeholder shows.
    QCOMPARE(m_carousel->grab().toImage().pixelColor(180, 100), QColor(Qt::green));
    QTRY_VERIFY(m_carousel->hasPicture(0) && m_carousel->hasPicture(2));
    // Waits for every fetch to finish, including the failed one, before asserting that index 1
    // still has no picture.
    QTRY_VERIFY(RemoteImageLoader::shared().isIdle());
    QVERIFY(!m_carousel->hasPicture(1));
    QVERIFY(m_carousel->grab().toImage().pixelColor(180, 100) != QColor(Qt::green));
    m_carousel->scrollToNext();
    // Page 1 is the failed address, so the placeholder stays for it.
    QCOMPARE(m_carousel->grab().toImage().pixelColor(180, 100), QColor(Qt::green));
}

void TestHomeCarousel::movesOnByItselfAndWrapsRound()
{
    m_carousel->setImageURLStringsGroup(pictures(3));
    QCOMPARE(m_carousel->pageControl()->numberOfPages(), 3);
    QVERIFY(m_carousel->pageControl()->isVisible());
    QCOMPARE(m_carousel->pageControl()->currentPageIndicatorTintColor(), QColor(Qt::white));
    // Each interval moves one page. With three pages, 0 goes to 1, then 2, then wraps back to 0,
    // and the page control follows every step.
    for (int expected : {1, 2, 0}) {
        Delay::fastForward(HomeCarousel::Style::autoScrollSeconds);
        QCOMPARE(m_carousel->currentIndex(), expected);
        QCOMPARE(m_carousel->pageControl()->currentPage(), expected);
    }
    // New pictures start again from the first.
    Delay::fastForward(HomeCarousel::Style::autoScrollSeconds);
    m_carousel->setImageURLStringsGroup(pictures(2));
    // The extra step left the carousel on index 1, so this shows that a new list resets it to 0.
    QCOMPARE(m_carousel->currentIndex(), 0);
}

void TestHomeCarousel::followsTheFinger_data()
{
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("expected");
    // From page 0 of three: -150 goes to page 1, and +150 wraps to page 2. A -40 drag is too short
    // and stays on page 0.
    QTest::newRow("leftwards: the next") << -150 << 1;
    QTest::newRow("rightwards: the previous, wrapping round") << 150 << 2;
    QTest::newRow("a short drag stays") << -40 << 0;
}

void TestHomeCarousel::followsTheFinger()
{
    QFETCH(int, dx);
    QFETCH(int, expected);
    m_carousel->setImageURLStringsGroup(pictures(3));
    // A drag must never be reported as a selection.
    QSignalSpy taps(m_carousel, &HomeCarousel::didSelectItemAtIndex);
    // Drags are sent to the window, so the carousel point is mapped into window coordinates.
    const QPoint from = Touch::windowPoint(m_carousel, QPoint(190, 100));
    Touch::drag(m_carousel->window(), from, from + QPoint(dx, 0));
    QCOMPARE(m_carousel->currentIndex(), expected);
    QCOMPARE(m_carousel->pageControl()->currentPage(), expected);
    QVERIFY(taps.isEmpty());
}

void TestHomeCarousel::tapReportsThePictureUnderTheFinger()
{
    m_carousel->setImageURLStringsGroup(pictures(3));
    QSignalSpy taps(m_carousel, &HomeCarousel::didSelectItemAtIndex);
    // The first tap is on page 0. Two intervals then move to page 2, so the second tap must report
    // 2.
    TouchChecks::tap(m_carousel, QPoint(100, 100));
    Delay::fastForward(HomeCarousel::Style::autoScrollSeconds);
    Delay::fastForward(HomeCarousel::Style::autoScrollSeconds);
    TouchChecks::tap(m_carousel, QPoint(100, 100));
    QCOMPARE(taps.size(), 2);
    QCOMPARE(taps.at(0).at(0).toInt(), 0);
    QCOMPARE(taps.at(1).at(0).toInt(), 2);
}

void TestHomeCarousel::onePictureStandsStill()
{
    // With one picture the page control hides, two intervals pass without a move, and a full drag
    // still leaves index 0.
    m_carousel->setImageURLStringsGroup(pictures(1));
    QVERIFY(!m_carousel->pageControl()->isVisible());
    Delay::fastForward(HomeCarousel::Style::autoScrollSeconds * 2);
    const QPoint from = Touch::windowPoint(m_carousel, QPoint(190, 100));
    Touch::drag(m_carousel->window(), from, from + QPoint(-150, 0));
    QCOMPARE(m_carousel->currentIndex(), 0);
}

// Counts the server's recorded requests for the numbered advert files, that is, picture fetches.
int TestHomeCarousel::pictureFetches() const
{
    const QList<RecordedRequest> requests = m_stage->fixture.server().requests();
    return int(std::count_if(requests.cbegin(), requests.cend(), [](const RecordedRequest &request) {
        return request.path.startsWith(QLatin1String("/media/home-advert-"));
    }));
}

// True while the sampled pixel is the placeholder's pure green.
bool TestHomeCarousel::showsPlaceholder() const
{
    return m_carousel->grab().toImage().pixelColor(180, 100) == QColor(Qt::green);
}

void TestHomeCarousel::holdsOnlyThePicturesNearTheScreen_data()
{
    QTest::addColumn<int>("adverts");
    // The counts span three orders of magnitude so the checks show that holding stays bounded
    // whatever the list length.
    QTest::newRow("6 adverts") << 6;
    QTest::newRow("1,000 adverts") << 1000;
    QTest::newRow("10,000 adverts") << 10000;
}

// However many adverts a home reply brings, the carousel fetches and holds the current picture and
// its two neighbours; a page slid to far from the first shows its own picture.
void TestHomeCarousel::holdsOnlyThePicturesNearTheScreen()
{
    QFETCH(int, adverts);
    QStringList addresses;
    addresses.reserve(adverts);
    const QString server = m_stage->fixture.server().serverUrl();
    for (int i = 0; i < adverts; ++i)
        addresses << server + QStringLiteral("/media/home-advert-%1.jpg?advert=%2").arg(i % 6 + 1).arg(i);
    m_carousel->setImageURLStringsGroup(addresses);
    QCOMPARE(m_carousel->pageControl()->numberOfPages(), adverts);
    QTRY_VERIFY(m_carousel->hasPicture(0));
    QTRY_VERIFY(RemoteImageLoader::shared().isIdle());
    QVERIFY(!showsPlaceholder());
    // Page 0 and its two neighbours, page 1 and the last page, are the only pictures held or
    // fetched.
    QCOMPARE(m_carousel->picturesHeld(), 3);
    QCOMPARE(pictureFetches(), 3);

    // Rightwards from the first page: the last, then back page by page, far from the first.
    const QPoint from = Touch::windowPoint(m_carousel, QPoint(190, 100));
    for (int step = 0; step < 5; ++step) {
        const int before = m_carousel->currentIndex();
        Touch::drag(m_carousel->window(), from, from + QPoint(150, 0));
        // Rightwards moves back one page with wrap. With 6 adverts, 0 becomes 5, then 4, 3, 2, 1;
        // with 10,000 adverts, 0 becomes 9999, then 9998.
        const int shown = (before - 1 + adverts) % adverts;
        QCOMPARE(m_carousel->currentIndex(), shown);
        QTRY_VERIFY(m_carousel->hasPicture(shown));
        QVERIFY(!showsPlaceholder());
        // The bound also holds while a neighbour is still loading, not only once fetches settle.
        QVERIFY2(m_carousel->picturesHeld() + m_carousel->picturesLoading() <= 3,
                 qPrintable(QStringLiteral("%1 held, %2 loading")
                                .arg(m_carousel->picturesHeld())
                                .arg(m_carousel->picturesLoading())));
        // Two ahead of the shown page must already be released. With 6 adverts and shown = 5, page
        // (5 + 2) % 6 = 1 was held at first but is dropped now.
        QVERIFY(!m_carousel->hasPicture((shown + 2) % adverts));
    }
    // At most one new neighbour fetched per step.
    QTRY_VERIFY(RemoteImageLoader::shared().isIdle());
    QCOMPARE(m_carousel->picturesHeld(), 3);
    // Three fetches at the start, plus at most one per step over five steps, gives at most 8.
    QVERIFY(pictureFetches() <= 3 + 5);
}

QTEST_MAIN(TestHomeCarousel)
#include "tst_homecarousel.moc"
