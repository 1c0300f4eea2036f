/*
 * Tests QDShareView, a bottom share panel. It has a title, a row of share cells (tag 100), an
 * optional row of action cells (tag 101) and a cancel button, with the body showBackView placed
 * against the bottom of the given frame. Tests install callbacks through Taps, tap cells, the
 * title, the backdrop or cancel, and check which callback ran and that the panel hid. cleanup
 * resets Kits and ScreenMetrics, so client flags, share answers and screen sizes set by one test
 * do not reach the next. TitleLines reads the drawn picture to check that titles keep one line and
 * one baseline.
 */
#include "kit/share/QDShareCell.h"
#include "kit/share/QDShareView.h"
#include "platform/kits/Kits.h"
#include "platform/kits/ShareKit.h"
#include "platform/ui/Animations.h"
#include "platform/ui/BoxView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/TextMeasure.h"
#include "platform/ui/TouchLock.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "platform/ui/scroll/CollectionView.h"

#include "Shots.h"
#include "TitleLines.h"
#include "Touch.h"
#include "Waits.h"

#include <QScopeGuard>
#include <QTest>

namespace {

// Looks in section 0 only. It returns null when no cell exists at that index or the cell is not a
// QDShareCell.
QDShareCell *cellAt(CollectionView *row, int item)
{
    return qobject_cast<QDShareCell *>(row->cellForItem({0, item}));
}

// What the panel's blocks were given.
struct Taps
{
    // Platform codes received by the share callback, in call order; an empty list means it never
    // ran.
    QList<quint64> platforms;
    QList<int> actions;
    // Both lambdas capture this, so the Taps object must stay alive while the panel can call them.
    void attach(QDShareView &panel)
    {
        panel.setShareCellClick([this](quint64 code) { platforms << code; });
        panel.setFunctionCellClick([this](int code) { actions << code; });
    }
};

} // namespace

class TestQDShareView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { Animations::setEnabled(false); }
    void cleanup()
    {
        Kits::reset();
        ScreenMetrics::reset();
    }
    void panelGeometry_data();
    void panelGeometry();
    void rowsShowTheDefaultCells();
    void cellTapCallsTheBlockOnceThenHides();
    void secondTapWhilePanelLeavesIsIgnored();
    void blankPartOfARowKeepsThePanel();
    void titleAndBackdropTapsHide();
    void cancelHidesWithoutCallingBlocks();
    void shownAgainAfterHiding();
    void cutDownActionRow();
    void unknownPictureLeavesTheTitle();
    void sharingThroughTheKit();
    void titlesFitTheirCellsOnOneLine_data();
    void titlesFitTheirCellsOnOneLine();
    void grab();
};

// Crosses the two screen widths with the title and action row each present or absent.
void TestQDShareView::panelGeometry_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("title");
    QTest::addColumn<bool>("function");
    QTest::newRow("375, title and actions") << 375 << true << true;
    QTest::newRow("375, title only") << 375 << true << false;
    QTest::newRow("320, actions only") << 320 << false << true;
    QTest::newRow("320, neither") << 320 << false << false;
}

// Rebuilds the panel layout from the width. For 375 with both rows: S = 65 and T = 105, so P = 50
// + 105 + 125 + 80 = 360 and the body starts at 667 - 360 = 307.
void TestQDShareView::panelGeometry()
{
    QFETCH(int, width);
    QFETCH(bool, title);
    QFETCH(bool, function);
    // Each width is paired with the screen height used for it throughout these tests.
    const int H = width == 320 ? 568 : 667;
    QDShareView panel(QRect(0, 0, width, H), title, function);
    // Five cells share the width after 50 points of insets and gaps, so S is the cell width and T
    // = S + 40 is the row height.
    const qreal S = (width - 50) / 5.0;
    const qreal T = S + 40;
    const qreal top = title ? 50 : 20;
    const qreal P = top + T + (function ? T + 20 : 0) + 80;
    QCOMPARE(panel.backHeight(), P);
    QCOMPARE(panel.showBackView()->geometry(), QRectF(0, H - P, width, P).toRect());
    QCOMPARE(panel.titleView()->isHidden(), !title);
    QCOMPARE(panel.collectionViewShare()->geometry(), QRectF(0, top, width, T).toRect());
    QCOMPARE(View::tag(panel.collectionViewShare()), 100);
    QCOMPARE(View::tag(panel.collectionViewFunction()), 101);
    QCOMPARE(panel.separator()->isHidden(), !function);
    QCOMPARE(panel.collectionViewFunction()->isHidden(), !function);
    // With both rows: 50 + 105 + 20 + 105 = 280. Cancel then sits at y 300 and ends at 340, 20
    // points above the body's 360-point height.
    const qreal rowsBottom = function ? top + T + 20 + T : top + T;
    QCOMPARE(panel.cancelButton()->geometry(),
             QRectF(width / 4.0, rowsBottom + 20, width / 2.0, 40).toRect());
    QCOMPARE(panel.cancelButton()->title(), QStringLiteral("取消"));
}

// With Kits reset, the share row holds seven cells, the count ShareCodes gives when both clients
// are installed, and the action row holds four.
void TestQDShareView::rowsShowTheDefaultCells()
{
    QDShareView panel(QRect(0, 0, 375, 667), true, true);
    panel.show();
    QCOMPARE(panel.collectionViewShare()->numberOfItems(0), 7);
    QCOMPARE(panel.collectionViewFunction()->numberOfItems(0), 4);
    QDShareCell *qq = cellAt(panel.collectionViewShare(), 0);
    QVERIFY(qq);
    // Titles carry a trailing line feed, as in the ShareCodes tables.
    QCOMPARE(qq->share_iconName()->text(), QStringLiteral("QQ好友\n"));
    QCOMPARE(qq->share_iconImage()->imageName(), QStringLiteral("logo_qq.png"));
    // Share cells show a picture and hide the glyph label; action cells, checked below, do the
    // reverse.
    QVERIFY(!qq->isShowiconLable());
    QVERIFY(qq->share_iconLable()->isHidden());
    // The cell size matches S × T for a 375-point width.
    QCOMPARE(qq->geometry().size(), QSize(65, 105));
    // Five cells fill the width: a 5-point inset, then cells 10 points apart.
    QCOMPARE(cellAt(panel.collectionViewShare(), 1)->geometry().x(), 5 + 65 + 10);
    QDShareCell *collect = cellAt(panel.collectionViewFunction(), 0);
    QCOMPARE(collect->share_iconLable()->text(), QStringLiteral("\u201E"));
    QCOMPARE(collect->share_iconName()->text(), QStringLiteral("收藏\n"));
    QVERIFY(collect->isShowiconLable());
    QCOMPARE(collect->share_iconLable()->font().pixelSize(), 39);
}

// Without WeChat the share row is the five-entry list, so item 1 is "QQ空间", code 6.
void TestQDShareView::cellTapCallsTheBlockOnceThenHides()
{
    Kits::shareStandIn().setClientInstalled(SharePlatform::WeChat, false);
    QDShareView panel(QRect(0, 0, 375, 667), true, true);
    Taps taps;
    taps.attach(panel);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QVERIFY(Touch::tap(cellAt(panel.collectionViewShare(), 1))); // "QQ空间" without WeChat
    QTRY_COMPARE(taps.platforms, QList<quint64>{6});
    QVERIFY(panel.isHidden());
    // Hidden, the body rests at the frame's bottom, y 667.
    QCOMPARE(panel.showBackView()->y(), 667);
    QVERIFY(taps.actions.isEmpty());

    panel.setHidden(false);
    // Action item 2 is "举报", which maps to action code 1.
    QVERIFY(Touch::tap(cellAt(panel.collectionViewFunction(), 2)));
    QTRY_COMPARE(taps.actions, QList<int>{1});
    QVERIFY(panel.isHidden());
    QCOMPARE(taps.platforms.size(), 1);
}

// Animations are on here, so the slide-out takes time, and a second tap during it must not call
// the block again.
void TestQDShareView::secondTapWhilePanelLeavesIsIgnored()
{
    // The scope guard turns animations off again even when a QVERIFY leaves this test early.
    Animations::setEnabled(true);
    const auto restore = qScopeGuard([] { Animations::setEnabled(false); });
    QDShareView panel(QRect(0, 0, 375, 667), true, true);
    Taps taps;
    taps.attach(panel);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QTRY_COMPARE(panel.showBackView()->y(), qRound(667 - panel.backHeight())); // slid in
    // The test waits for the touch lock to clear, so the first tap is not swallowed by the
    // slide-in.
    QTRY_VERIFY(!TouchLock::isHeld()); // the slide's last frames take no touch

    // A double tap on "删除": the second lands while the panel slides out.
    QVERIFY(Touch::tap(cellAt(panel.collectionViewFunction(), 1)));
    // The body has begun moving down but the panel is not hidden yet; the next tap lands in this
    // window.
    QTRY_VERIFY(panel.showBackView()->y() > qRound(667 - panel.backHeight())); // sliding out
    QVERIFY(!panel.isHidden());
    QVERIFY(Touch::tap(cellAt(panel.collectionViewFunction(), 1)));
    QTRY_VERIFY(panel.isHidden());
    // Only the first tap on "删除" (code 2) was delivered.
    QCOMPARE(taps.actions, QList<int>{2});

    // Shown again, the next tap counts.
    panel.setHidden(false);
    QTRY_COMPARE(panel.showBackView()->y(), qRound(667 - panel.backHeight()));
    QTRY_VERIFY(!TouchLock::isHeld());
    QVERIFY(Touch::tap(cellAt(panel.collectionViewShare(), 0)));
    QTRY_VERIFY(panel.isHidden());
    // The share tap went to the platform callback, so the action list is unchanged.
    QCOMPARE(taps.actions, QList<int>{2});
    QCOMPARE(taps.platforms.size(), 1);
}

void TestQDShareView::blankPartOfARowKeepsThePanel()
{
    QDShareView panel(QRect(0, 0, 375, 667), true, true);
    // Cuts the action row to one cell, so most of the row is empty.
    panel.setFunctionImageListArr({QStringLiteral("\u2126")}, {QStringLiteral("删除\n")});
    Taps taps;
    taps.attach(panel);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    // Beside the only action cell.
    QVERIFY(Touch::tap(panel.collectionViewFunction(), QPoint(300, 40)));
    Waits::holdsFor(300, [&] { return !panel.isHidden() && taps.actions.isEmpty(); });
    QVERIFY(!panel.isHidden());
    QVERIFY(taps.actions.isEmpty());
}

// Runs the same checks for a tap on the title area and one on the backdrop above the body.
void TestQDShareView::titleAndBackdropTapsHide()
{
    for (const bool onTitle : {true, false}) {
        QDShareView panel(QRect(0, 0, 375, 667), true, true);
        Taps taps;
        taps.attach(panel);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        // (60, 25) in body coordinates falls inside the 50-point title area. (180, 100) lies above
        // the body's top at 307, on the backdrop.
        const QPoint at = onTitle ? panel.showBackView()->mapTo(&panel, QPoint(60, 25)) : QPoint(180, 100);
        QVERIFY(Touch::tap(&panel, at));
        QTRY_VERIFY(panel.isHidden());
        QVERIFY(taps.platforms.isEmpty() && taps.actions.isEmpty());
    }
}

void TestQDShareView::cancelHidesWithoutCallingBlocks()
{
    // Built with neither title nor action row; cancel still hides the panel.
    QDShareView panel(QRect(0, 0, 375, 667), false, false);
    Taps taps;
    taps.attach(panel);
    panel.show();
    QVERIFY(Touch::tap(panel.cancelButton()));
    QTRY_VERIFY(panel.isHidden());
    QVERIFY(taps.platforms.isEmpty() && taps.actions.isEmpty());
}

void TestQDShareView::shownAgainAfterHiding()
{
    QDShareView panel(QRect(0, 0, 375, 667), true, false);
    panel.show();
    // With animations off, hiding finishes within the call, so the state is checked without QTRY_.
    panel.viewHiddenAnimation();
    QVERIFY(panel.isHidden());
    QCOMPARE(panel.showBackView()->y(), 667);
    panel.setHidden(false);
    QVERIFY(!panel.isHidden());
    // Shown again, the body returns to 667 - backHeight.
    QCOMPARE(panel.showBackView()->y(), qRound(667 - panel.backHeight()));
    // A cell tap without blocks only hides.
    QVERIFY(Touch::tap(cellAt(panel.collectionViewShare(), 0)));
    QTRY_VERIFY(panel.isHidden());
}

// Replacing either row's lists also changes the codes each index maps to.
void TestQDShareView::cutDownActionRow()
{
    QDShareView panel(QRect(0, 0, 375, 667), true, true);
    panel.setFunctionImageListArr({QStringLiteral("\u2126")}, {QStringLiteral("删除\n")});
    panel.show();
    QCOMPARE(panel.collectionViewFunction()->numberOfItems(0), 1);
    // ssTypeWithIndex maps by title: "删除" gives 2, as in ShareCodes::actionCode.
    QCOMPARE(panel.ssTypeWithIndex(0), 2);
    panel.setShareImageListArr({QStringLiteral("logo_sinaweibo.png")}, {QStringLiteral("新浪微博\n")});
    QCOMPARE(panel.collectionViewShare()->numberOfItems(0), 1);
    QCOMPARE(panel.sdkTypeWithIndex(0), quint64(1));
    // A title list shorter than its pictures reads as no title (SMS by the table).
    panel.setShareImageListArr({QStringLiteral("logo_qq.png"), QStringLiteral("logo_email.png")},
                               {QStringLiteral("QQ好友\n")});
    // Index 1 has a picture but no title. The empty title falls through to 19, and the cell's name
    // stays empty.
    QCOMPARE(panel.sdkTypeWithIndex(1), quint64(19));
    QCOMPARE(cellAt(panel.collectionViewShare(), 1)->share_iconName()->text(), QString());
}

void TestQDShareView::unknownPictureLeavesTheTitle()
{
    QDShareView panel(QRect(0, 0, 375, 667), true, false);
    // The picture name matches nothing, yet the cell is still made and keeps its title.
    panel.setShareImageListArr({QStringLiteral("no_such_logo.png")}, {QStringLiteral("邮件\n")});
    panel.show();
    QDShareCell *cell = cellAt(panel.collectionViewShare(), 0);
    QVERIFY(!cell->share_iconImage()->hasImage());
    QCOMPARE(cell->share_iconName()->text(), QStringLiteral("邮件\n"));
}

void TestQDShareView::sharingThroughTheKit()
{
    // The caller shares what the panel chose; the kit records it and answers.
    QDShareView panel(QRect(0, 0, 375, 667), true, false);
    QList<ShareState> answers;
    // The panel passes only the platform code; the callback builds the content and shares through
    // Kits::share().
    panel.setShareCellClick([&answers](quint64 platform) {
        ShareContent content;
        content.title = QStringLiteral("周末写生");
        content.url = QStringLiteral("http://example.org/theme/42");
        Kits::share().share(platform, content,
                            [&answers](ShareState state, const QString &) { answers << state; });
    });
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    // Set before the tap, so the share made from the callback gets this failing answer.
    Kits::shareStandIn().setShareAnswer(ShareState::Fail, QStringLiteral("offline"));
    QVERIFY(Touch::tap(cellAt(panel.collectionViewShare(), 3)));
    // The answer arrives after the panel hides, so QTRY_ waits for it.
    QTRY_COMPARE(answers, QList<ShareState>{ShareState::Fail});
    // Item 3 of the full list is "微信朋友圈", code 23.
    QCOMPARE(Kits::shareStandIn().lastPlatform(), quint64(23));
    QCOMPARE(Kits::shareStandIn().lastContent().url, QStringLiteral("http://example.org/theme/42"));
}

// The expected title frame sits 10 points below a square as wide as the cell: y 75 = 65 + 10 at
// 375, and y 64 = 54 + 10 at 320.
void TestQDShareView::titlesFitTheirCellsOnOneLine_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QRect>("titleFrame");
    // (W - 50) / 5 is 65 at 375 points and 54 at 320: every title keeps one line in its own
    // frame under the picture, "微信朋友圈" too.
    QTest::newRow("375") << QSize(375, 667) << QRect(0, 75, 65, 30);
    QTest::newRow("320") << QSize(320, 568) << QRect(0, 64, 54, 30);
}

void TestQDShareView::titlesFitTheirCellsOnOneLine()
{
    QFETCH(QSize, screen);
    QFETCH(QRect, titleFrame);
    // Set before the panel is built, so the cell sizes follow this screen. cleanup resets it
    // afterwards.
    ScreenMetrics::setSize(screen);
    Window window;
    auto *panel = new QDShareView(QRect(QPoint(), screen), true, true);
    window.addOverlay(panel);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Cell 3 is "微信朋友圈", the longest default title, checked by name next.
    QDShareCell *moments = cellAt(panel->collectionViewShare(), 3);
    QVERIFY(moments);
    QVERIFY(moments->share_iconName()->text().startsWith(QStringLiteral("微信朋友圈")));
    for (CollectionView *row : {panel->collectionViewShare(), panel->collectionViewFunction()}) {
        for (CollectionViewCell *cell : row->visibleCells()) {
            Label *title = qobject_cast<QDShareCell *>(cell)->share_iconName();
            // Only titles wholly inside the window are measured, because a partly scrolled cell
            // shows cut ink.
            if (TitleLines::wholeInWindow(title))
                QVERIFY2(TitleLines::oneLine(title), qPrintable(title->text()));
        }
    }
    QCOMPARE(moments->share_iconName()->geometry(), titleFrame);
    // Side by side the titles are alike, "微信朋友圈" among them.
    QList<Label *> shown;
    for (CollectionViewCell *cell : panel->collectionViewShare()->visibleCells())
        if (Label *title = qobject_cast<QDShareCell *>(cell)->share_iconName();
            TitleLines::wholeInWindow(title))
            shown << title;
    QVERIFY(shown.contains(moments->share_iconName()));
    // At least five whole titles are compared, the number that fill the width.
    QVERIFY(shown.size() >= 5);
    const QString unlike = TitleLines::unlike(shown);
    QVERIFY2(unlike.isEmpty(), qPrintable(unlike));
}

// Runs only when Shots is enabled. For each width it saves the full panel, then a plain panel
// built after both clients are turned off.
void TestQDShareView::grab()
{
    if (!Shots::enabled())
        QSKIP("no TAMOR_SHOTS folder");
    for (int width : {375, 320}) {
        // Sets the screen first, so bounds and the panel's layout follow the chosen width.
        ScreenMetrics::setSize(width == 320 ? ScreenMetrics::narrowSize : ScreenMetrics::defaultSize);
        const QRect bounds = ScreenMetrics::bounds().toRect();
        Window window;
        window.resize(bounds.size());
        auto *screen = new QWidget(&window);
        screen->setGeometry(bounds);
        View::setBackgroundColor(screen, Qt::white);
        auto *panel = new QDShareView(bounds, true, true);
        window.addOverlay(panel);
        window.show();
        Shots::save(&window, "kit", QStringLiteral("qdshareview_%1").arg(width));
        Kits::shareStandIn().setClientInstalled(SharePlatform::QQ, false);
        Kits::shareStandIn().setClientInstalled(SharePlatform::WeChat, false);
        // The first panel hides, so the second shot shows only the plain one.
        panel->viewHiddenAnimation();
        auto *plain = new QDShareView(bounds, false, false);
        window.addOverlay(plain);
        Shots::save(&window, "kit", QStringLiteral("qdshareview_%1_noclients").arg(width));
        // Resets the client flags so the next width starts with both installed.
        Kits::reset();
    }
}

QTEST_MAIN(TestQDShareView)
#include "tst_qdshareview.moc"
