/*
 * Tests the title strip (TopScrollView) and the pager under it (ButtomScrollView), both shared
 * instances placed in one window, and the separate icon strip MyScorllerView. Pair builds the
 * window and gives both views the same seven label records. It also attaches a Reports delegate
 * that logs each page-at-rest and row-click callback. Each test then checks layout, colours and
 * offsets after a tap, a drag or a direct progress call. Animations are off for the whole run, so
 * most results can be compared right after the call; QTRY_ covers steps that still arrive through
 * the event loop.
 */
#include "PagerTestSupport.h"
#include "Shots.h"

#include "kit/pager/ButtomScrollView.h"
#include "kit/pager/MyScorllerView.h"
#include "kit/pager/TopScrollView.h"
#include "kit/util/StringFrame.h"
#include "platform/ui/Animations.h"
#include "platform/ui/BoxView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include "Touch.h"
#include <QTest>

using namespace PagerTestSupport;

namespace {

// Keeps a copy of the last record each page receives, so a test can tell which label reached which
// page. It then hands the record to BottomView::setVideoDic so the page's own handling still runs.
class VideoPage : public CountingPage
{
public:
    QVariantMap videoDic;
    void setVideoDic(const QVariantMap &record) override
    {
        videoDic = record;
        BottomView::setVideoDic(record);
    }
};

// Implements both delegate interfaces by appending each callback argument in arrival order. A test
// can then compare whole lists: an empty list means no callback came, and a repeated entry means a
// repeated report.
struct Reports : ButtomScrollViewDelegate, MyScorllerViewDelegate
{
    QList<BottomView *> pages;
    QList<int> rows;
    void selectScrollView(BottomView *view) override { pages << view; }
    void myScorllerViewRowClick(int index) override { rows << index; }
};

// Wraps each name in a one-key map under "Name", the record shape both setTitleArray and
// setViewNameArray are given here. Order is kept, so entry i matches labelNames[i]; an empty list
// gives an empty result.
QList<QVariantMap> labels(const QStringList &names)
{
    QList<QVariantMap> out;
    for (const QString &name : names)
        out.append({{QStringLiteral("Name"), name}});
    return out;
}

// Seven titles, so Pair makes seven buttons and seven pages. The tap test relies on there being at
// least six, because it taps button 4 and checks that page 5 was loaded.
const QStringList labelNames{QStringLiteral("全部"),     QStringLiteral("美术"), QStringLiteral("声乐"),
                             QStringLiteral("播音主持"), QStringLiteral("舞蹈"), QStringLiteral("表演"),
                             QStringLiteral("书法")};

// The pair as a screen would put it up: the strip on top, the pages under it, in one window.
struct Pair
{
    // Declared first, so it is destroyed last; strip and pager are its children by then, so they
    // go with it.
    QWidget screen;
    Reports reports;
    QList<VideoPage *> pages;
    TopScrollView *strip = TopScrollView::shareInstance();
    ButtomScrollView *pager = ButtomScrollView::shareInstance();

    // Order matters. Both views are parented before any data arrives. Arrays and the delegate are
    // all set before initWithViews, which is what loads the first pages.
    Pair()
    {
        // The pager height checked in singleInstancesAndTheirPlace is derived from this 667-point
        // height.
        screen.resize(375, 667);
        strip->setParent(&screen);
        pager->setParent(&screen);
        strip->setTitleArray(labels(labelNames));
        QList<BottomView *> list;
        // One VideoPage per label. pages keeps the derived type for the tests, and list carries
        // the same pointers as BottomView* for setViewArray.
        for (int i = 0; i < labelNames.size(); ++i) {
            pages << new VideoPage;
            list << pages.last();
        }
        pager->setViewNameArray(labels(labelNames));
        pager->setViewArray(list);
        pager->setButtomDelegate(&reports);
        // After this call only pages 0 and 1 have been loaded once. No page-at-rest report comes
        // from it: after one tap the report list holds only the tapped page.
        pager->initWithViews();
        strip->show();
        pager->show();
        screen.show();
        // exposed has a default initializer, so it is set to false before this body runs; this
        // assignment is the value the member keeps.
        exposed = QTest::qWaitForWindowExposed(&screen);
    }
    bool exposed = false;
    // The single instances belong to the screen and go with it.
};

// Button index i carries tag 100 + i, as the layout test checks, so index 0 is the first title.
QColor colourOf(TopScrollView *strip, int index)
{
    return strip->button(index)->titleColor();
}

} // namespace

class TestTopScrollView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Applies to every test in the class; the icon-strip and grab tests rely on it too.
    void initTestCase() { Animations::setEnabled(false); }
    void singleInstancesAndTheirPlace();
    void titlesAreLaidOutSideBySide();
    void titleTapMovesSelectionThenPages();
    void draggingSlidesAndBlends();
    void pagesAtRestSelectTheirTitle();
    void offsetDrivenPlacement();
    void iconStripItemsAndTaps();
    void grab();
};

// Checks that both shared accessors hand back the pointers Pair already holds, and where Pair's
// window put them.
void TestTopScrollView::singleInstancesAndTheirPlace()
{
    Pair pair;
    QCOMPARE(TopScrollView::shareInstance(), pair.strip);
    QCOMPARE(ButtomScrollView::shareInstance(), pair.pager);
    QCOMPARE(pair.strip->geometry(), QRect(0, 0, 375, 44));
    // The pager starts under the 44-point strip and is 667 - 64 - 49 - 44 = 510 points high.
    QCOMPARE(pair.pager->geometry(), QRect(0, 44, 375, 667 - 64 - 49 - 44));
    QCOMPARE(View::backgroundColor(pair.strip), TopScrollStyle::background());
    // Pages 0 and 1 are set up at once and get their record through setVideoDic.
    QCOMPARE(pair.pages[0]->loads, 1);
    QCOMPARE(pair.pages[1]->loads, 1);
    QCOMPARE(pair.pages[2]->loads, 0);
    QCOMPARE(pair.pages[1]->videoDic.value(QStringLiteral("Name")).toString(), QStringLiteral("美术"));
    // Page tags are compared as plain values; page 3 is expected to carry 203.
    QCOMPARE(View::tag(pair.pages[3]), 203);
}

// Rebuilds each button frame from the title text alone, so any change to font, padding or spacing
// shows up here.
void TestTopScrollView::titlesAreLaidOutSideBySide()
{
    Pair pair;
    qreal x = 0;
    for (int i = 0; i < labelNames.size(); ++i) {
        // Each width is the title measured in bold 15 inside a 150×30 box, plus 20 points of
        // padding.
        const qreal width =
            StringFrame::boundingRectWithSizeOne(labelNames.at(i), QSizeF(150, 30), Fonts::boldSystem(15))
                .width() +
            20;
        // Buttons are 30 high at y 7, which leaves 7 points above and below in the 44-point strip.
        // Each starts where the previous one ended, with no gap.
        QCOMPARE(pair.strip->buttonWithArray().at(i), QRectF(x, 7, width, 30));
        QCOMPARE(pair.strip->buttonOrignXArray().at(i), x);
        QCOMPARE(pair.strip->button(i)->tag(), 100 + i);
        x += width;
    }
    // The content is exactly the summed title widths, so the strip scrolls whenever that sum
    // exceeds its 375-point width.
    QCOMPARE(pair.strip->contentSize(), QSizeF(x, 44));
    const QRectF first = pair.strip->buttonWithArray().first();
    // The underline sits under the first title, matching its width, and fills the last 1.5 points
    // of the strip (42.5 + 1.5 = 44). It is compared after rounding to whole pixels.
    QCOMPARE(pair.strip->underline()->geometry(), QRectF(0, 42.5, first.width(), 1.5).toRect());
    QCOMPARE(colourOf(pair.strip, 0), TopScrollStyle::selectedColor());
    QCOMPARE(colourOf(pair.strip, 1), TopScrollStyle::normalColor());
    QCOMPARE(pair.strip->userSelectedButtonTag(), 100);
}

// A title tap moves selection, colour and underline at once. The pager follows only afterwards,
// which is why its checks use QTRY_.
void TestTopScrollView::titleTapMovesSelectionThenPages()
{
    Pair pair;
    // Button 4 carries tag 104, the value both selection IDs are expected to take.
    QVERIFY(Touch::tap(pair.strip->button(4)));
    QCOMPARE(pair.strip->selectedButton(), pair.strip->button(4));
    QCOMPARE(colourOf(pair.strip, 4), TopScrollStyle::selectedColor());
    QCOMPARE(colourOf(pair.strip, 0), TopScrollStyle::normalColor());
    const QRectF target = pair.strip->buttonWithArray().at(4);
    QCOMPARE(pair.strip->underline()->geometry(), QRectF(target.x(), 42.5, target.width(), 1.5).toRect());
    QCOMPARE(pair.strip->userSelectedButtonTag(), 104);
    QCOMPARE(pair.strip->scrollViewSelectedID(), 104);
    // Once the underline arrived, the pages scroll to page 4 and report it at rest.
    QTRY_COMPARE(pair.pager->contentOffset().x(), 4 * 375.0);
    // Exactly one report arrives, for page 4; the pages passed on the way are not reported.
    QTRY_COMPARE(pair.reports.pages, QList<BottomView *>{pair.pages[4]});
    // Page 5 is loaded as soon as page 4 is reached, even though it is not shown.
    QCOMPARE(pair.pages[5]->loads, 1);
    // The strip scrolled to the start of an earlier title, within its content.
    QTRY_VERIFY(!pair.strip->isAnimatingOffset());
    // The strip either rests at the left edge of one of titles 0 to 3, or is clamped at its
    // largest offset, content width minus 375.
    QVERIFY(pair.strip->buttonOrignXArray().mid(0, 4).contains(pair.strip->contentOffset().x()) ||
            pair.strip->contentOffset().x() == pair.strip->contentSize().width() - 375);
}

// adjustWithProgress places the underline and title colours between two titles, without any pager
// movement.
void TestTopScrollView::draggingSlidesAndBlends()
{
    Pair pair;
    // Progress 0.5 lies halfway between titles 0 and 1. The underline's x and width are the
    // averages of the two frames, and both titles take the midpoint colour.
    pair.strip->adjustWithProgress(0.5);
    const QRectF a = pair.strip->buttonWithArray().at(0);
    const QRectF b = pair.strip->buttonWithArray().at(1);
    QCOMPARE(pair.strip->underline()->geometry(),
             QRectF((a.x() + b.x()) / 2, 42.5, (a.width() + b.width()) / 2, 1.5).toRect());
    const QColor normal = TopScrollStyle::normalColor();
    const QColor selected = TopScrollStyle::selectedColor();
    const QColor half =
        QColor::fromRgbF((normal.redF() + selected.redF()) / 2, (normal.greenF() + selected.greenF()) / 2,
                         (normal.blueF() + selected.blueF()) / 2);
    // Colours are compared through name(), the #rrggbb form. Both sides round to 8 bits per
    // channel, and alpha plays no part.
    QCOMPARE(colourOf(pair.strip, 0).name(), half.name());
    QCOMPARE(colourOf(pair.strip, 1).name(), half.name());
    // Further on, the pair around the progress blends by its own fraction.
    pair.strip->adjustWithProgress(2.25);
    QCOMPARE(colourOf(pair.strip, 3).name(),
             QColor::fromRgbF(normal.redF() + (selected.redF() - normal.redF()) * 0.25f,
                              normal.greenF() + (selected.greenF() - normal.greenF()) * 0.25f,
                              normal.blueF() + (selected.blueF() - normal.blueF()) * 0.25f)
                 .name());
}

// A drag that ends at rest selects the title of the page it settled on.
void TestTopScrollView::pagesAtRestSelectTheirTitle()
{
    Pair pair;
    // Drags 220 points to the left from (300, 200); the test expects the pager to settle on page
    // 1.
    drag(pair.pager, {300, 200}, {-220, 0});
    QVERIFY(waitForRest(pair.pager));
    QTRY_COMPARE(pair.reports.pages.size(), 1);
    // Page 1 rests at one page width, 375.
    QCOMPARE(pair.pager->contentOffset().x(), 375.0);
    QCOMPARE(pair.reports.pages.first(), pair.pages[1]);
    // selectedButton follows the page at rest, while scrollViewSelectedID, checked next, still
    // holds the tag of the page the drag started from.
    QCOMPARE(pair.strip->selectedButton(), pair.strip->button(1));
    QCOMPARE(pair.strip->scrollViewSelectedID(), 100); // the page the drag started from
    // Settling on page 1 loads its right neighbour, page 2, once.
    QCOMPARE(pair.pages[2]->loads, 1);
    QVERIFY(!pair.pager->isScroll());

    // Reloads only the page currently shown: page 1 goes from 1 load to 2.
    pair.pager->refreshData();
    QCOMPARE(pair.pages[1]->loads, 2);
}

void TestTopScrollView::offsetDrivenPlacement()
{
    Pair pair;
    // Drives the underline from a raw pager offset rather than a progress value. 375 × 1.5 = 562.5
    // is halfway between page 1 and page 2.
    pair.strip->changeImageFrameOffsetX(375 * 1.5, 0);
    QCOMPARE(pair.strip->underline()->x(), 75);
}

void TestTopScrollView::iconStripItemsAndTaps()
{
    const QStringList names{QStringLiteral("签到"), QStringLiteral("任务"), QStringLiteral("活动"),
                            QStringLiteral("测试"), QStringLiteral("附近"), QStringLiteral("积分")};
    const QStringList glyphs{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("["),
                             QStringLiteral("r"), QStringLiteral("p"), QStringLiteral("<")};
    const QList<QColor> colours{QColor(0xe6, 0x00, 0x44), QColor(0x2b, 0x71, 0xb8), QColor(0x52, 0xc3, 0xf1),
                                QColor(0xef, 0x85, 0x8c), QColor(0xea, 0x53, 0x5d), QColor(0x46, 0xb0, 0x6b)};
    // The 4 is the number of items across the width: 320 / 4 = 80 points per item, the size every
    // geometry check below uses.
    MyScorllerView strip(QRect(0, 0, 320, 80), names, glyphs, 4, colours);
    Reports reports;
    strip.setDelegate(&reports);
    strip.show();
    QVERIFY(QTest::qWaitForWindowExposed(&strip));
    // All six items lay out in the content, 6 × 80 = 480 points wide, although only four fit the
    // view.
    QCOMPARE(strip.scrollView()->contentSize(), QSizeF(80 * 6, 80));
    QVERIFY(strip.item(3));
    QVERIFY(!strip.item(4)); // as many items as fit the width
    MyView *second = strip.item(1);
    // Item 1 starts one item width in, at x 80. It is 75 high inside the 80-point strip.
    QCOMPARE(second->geometry(), QRect(80, 0, 80, 75));
    QCOMPARE(View::tag(second), 1);
    // The 61-point picture is centred horizontally, (80 - 61) / 2 = 9, and sits 3 points from the
    // top.
    QCOMPARE(second->MessgerView()->geometry(), QRect((80 - 61) / 2, 3, 61, 61));
    QCOMPARE(second->LableTitle()->geometry(), QRect(0, 65, 80, 11));
    QCOMPARE(second->LableTitle()->text(), QStringLiteral("任务"));
    QCOMPARE(second->glyphButton()->title(), QStringLiteral("B"));
    QCOMPARE(second->glyphButton()->titleColor(), QColor(0x2b, 0x71, 0xb8));
    // The glyph and the colour come from the lists at the same index, 1.
    QCOMPARE(second->glyphButton()->titleFont().pixelSize(), 59);
    // The right view is a 16-point strip along the right edge, at x 320 - 16 = 304.
    QCOMPARE(strip.rightView()->geometry(), QRect(320 - 16, 0, 16, 80));

    // Shows the badge first, so the tap below can be seen to hide it.
    second->YuanView()->setText(QStringLiteral("3"));
    second->YuanView()->show();
    // A tap inside the item reports its index, 1, through the row-click delegate.
    QVERIFY(Touch::tap(second, QPoint(40, 30)));
    QTRY_COMPARE(reports.rows, QList<int>{1});
    QVERIFY(second->YuanView()->isHidden());
}

// Runs only when Shots is enabled. It saves the pager pair at two widths, then an icon strip with
// a badge.
void TestTopScrollView::grab()
{
    if (!Shots::enabled())
        QSKIP("no TAMOR_SHOTS folder");
    // Each pass builds a fresh Pair; when the pass ends, the window and the shared views parented
    // to it go with it.
    for (int width : {375, 320}) {
        Pair pair;
        // Both views are resized by hand, because Pair placed them for a 375×667 window.
        pair.screen.resize(width, 300);
        pair.strip->resize(width, 44);
        pair.pager->resize(width, 256);
        // Progress 1.4 captures title 1 blending into title 2, with the underline between them.
        pair.strip->adjustWithProgress(1.4);
        Shots::save(&pair.screen, "kit", QStringLiteral("topscrollview_%1").arg(width));
    }
    const QStringList names{QStringLiteral("签到"), QStringLiteral("任务"), QStringLiteral("活动"),
                            QStringLiteral("测试")};
    // Four items across 375 points, with one glyph and one colour per name.
    MyScorllerView strip(QRect(0, 0, 375, 80), names,
                         {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("["), QStringLiteral("r")},
                         4,
                         {QColor(0xe6, 0x00, 0x44), QColor(0x2b, 0x71, 0xb8), QColor(0x52, 0xc3, 0xf1),
                          QColor(0xef, 0x85, 0x8c)});
    View::setBackgroundColor(&strip, Qt::white);
    // Item 2 shows a badge, so the saved picture includes one.
    strip.item(2)->YuanView()->setText(QStringLiteral("2"));
    strip.item(2)->YuanView()->show();
    strip.show();
    Shots::save(&strip, "kit", "myscorllerview_375");
}

QTEST_MAIN(TestTopScrollView)
#include "tst_topscrollview.moc"
