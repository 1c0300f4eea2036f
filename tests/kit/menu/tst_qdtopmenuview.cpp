/*
 * Checks the QDTopMenuView title strip and its QDTopMenuItem titles. Each case builds a menu
 * through makeMenu and drives it with fractional page progress (slideMenuAtProgress), with taps
 * (didPressedMenuItem) or with a real mouse click. It then compares frames, underline geometry and
 * each item's rate, colour and scale against values derived from StringFrame measurements.
 * initTestCase switches animations off, so most changes apply at once. The tap test turns
 * animations on locally and waits with QTRY for the delegate report. The grab case saves
 * screenshots at two widths.
 */
#include "kit/menu/QDTopMenuView.h"
#include "kit/util/StringFrame.h"
#include "platform/ui/Animations.h"
#include "platform/ui/BoxView.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/View.h"

#include "Shots.h"
#include "Waits.h"

#include <QTest>

namespace {

// Records each delegate call as a (chosen, current) pair in arrival order, so a test can check
// both how many reports came and which indices they named.
struct SelectionLog : QDTopMenuViewDelegate
{
    QList<std::pair<int, int>> calls;
    void menuView(QDTopMenuView *, int chosen, int current) override { calls.append({chosen, current}); }
};

// Wraps each name in a one-key map under "Name", the record shape setTitleArray takes; order is
// kept, and an empty list gives no records.
QList<QVariantMap> titles(const QStringList &names)
{
    QList<QVariantMap> records;
    for (const QString &name : names)
        records.append({{QStringLiteral("Name"), name}});
    return records;
}

// Eight titles make the row wider than a 320-wide menu, which the offset and centring cases need.
const QStringList eightKinds{QStringLiteral("主题"),     QStringLiteral("问答"),
                             QStringLiteral("大众评分"), QStringLiteral("教学视频"),
                             QStringLiteral("娱乐视频"), QStringLiteral("资讯"),
                             QStringLiteral("院校"),     QStringLiteral("资料")};

// Selected colour used by makeMenu; item colours and the underline are compared to it, and the
// half blend below halves its channels.
const QColor red(168, 20, 4);

// A menu as the titled pager builds it: sizes 15 and 18, red over black, on a grey strip.
QDTopMenuView *makeMenu(const QStringList &names, int width = 375, QWidget *parent = nullptr)
{
    auto *menu = new QDTopMenuView(QRect(0, 0, width, 30), parent);
    menu->setSelectedSize(18);
    menu->setNormalSize(15);
    menu->setSelectedColor(red);
    menu->setNormalColor(Qt::black);
    View::setBackgroundColor(menu, QColor(244, 244, 244));
    menu->setTitleArray(titles(names));
    // Runs after every setter, because the titles are built from the sizes, colours and names set
    // before it; the build test checks that title 0 is selected straight afterwards.
    menu->initWithTitleButtons();
    return menu;
}

// The width a title should get: the same StringFrame measurement the menu uses, bounded by the
// menu width and a 30 height, in the system font at the given size; callers add the 10 margin to
// get a frame width.
qreal measuredWidth(const QString &name, qreal size, int menuWidth = 375)
{
    return StringFrame::boundingRectWithSizeOne(name, QSizeF(menuWidth, 30), Fonts::system(size)).width();
}

} // namespace

class TestQDTopMenuView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // With animations off, slides and taps take effect synchronously; the tap test turns them on
    // itself and switches them back off at its end.
    void initTestCase() { Animations::setEnabled(false); }
    void defaultsOfAFreshMenu();
    void buildLaysTitlesOutAndSelectsTheFirst();
    void halfAPageBlendsTheTwoTitles();
    void wholePageSelectsItsTitleAtOnce();
    void progressBeyondTheLastTitleStaysThere();
    void tapSelectsAndReportsWhenTheUnderlineArrives();
    void tapOnTheSelectedTitleDoesNothing();
    void realClickReachesTheMenu();
    void selectionIsCentredWhereTheRowAllows_data();
    void selectionIsCentredWhereTheRowAllows();
    void wideTitleIsMeasuredWithinTheMenu();
    void measuringHelpers();
    void itemBlendAndSelection();
    void grab();
};

void TestQDTopMenuView::defaultsOfAFreshMenu()
{
    // A menu with no setters applied: both sizes 15, margin 10, black, height 30; with no titles
    // the content is only the 10 margin wide and no underline exists.
    QDTopMenuView menu(QRect(0, 0, 375, 30));
    QCOMPARE(menu.selectedSize(), 15.0);
    QCOMPARE(menu.normalSize(), 15.0);
    QCOMPARE(menu.itemMargin(), 10.0);
    QCOMPARE(menu.selectedColor(), QColor(Qt::black));
    QCOMPARE(menu.selfHeight(), 30.0);
    QVERIFY(!menu.isPagingEnabled());
    menu.initWithTitleButtons(); // no titles: nothing to build
    QCOMPARE(menu.contentSize(), QSizeF(10, 30));
    QVERIFY(!menu.shadowImage());

    // Items have their own defaults, a selected size of 18 against the menu's 15.
    QDTopMenuItem item;
    QCOMPARE(item.normalSize(), 15.0);
    QCOMPARE(item.selectedSize(), 18.0);
}

void TestQDTopMenuView::buildLaysTitlesOutAndSelectsTheFirst()
{
    std::unique_ptr<QDTopMenuView> menu(makeMenu({QStringLiteral("主题"), QStringLiteral("大众评分")}));
    // Frame width is the width measured at the selected size 18, plus 10; frames start at x 10 and
    // each next one after the previous plus the margin, so the second starts at 10 + w0 + 10 = 20
    // + w0, and the content holds three margins plus both widths.
    const qreal w0 = measuredWidth(QStringLiteral("主题"), 18) + 10;
    const qreal w1 = measuredWidth(QStringLiteral("大众评分"), 18) + 10;
    QCOMPARE(menu->frames(), (QList<QRectF>{QRectF(10, 0, w0, 30), QRectF(20 + w0, 0, w1, 30)}));
    QCOMPARE(menu->buttonWithArray(), menu->frames());
    QCOMPARE(menu->contentSize(), QSizeF(30 + w0 + w1, 30));
    // The underline reaches 10 past the selected title on each side (x 10 - 10 = 0, width w0 + 20)
    // and is 1.5 high at y 28.5, on the bottom edge of the 30-high strip.
    QCOMPARE(menu->shadowFrame(), QRectF(0, 28.5, w0 + 20, 1.5));
    QCOMPARE(menu->shadowImage()->backgroundColor(), red);

    QDTopMenuItem *first = menu->item(0);
    QDTopMenuItem *second = menu->item(1);
    QVERIFY(first && second);
    QCOMPARE(View::tag(second), 6251);
    QCOMPARE(menu->selItem(), first);
    QVERIFY(first->isSelected());
    QCOMPARE(first->rate(), 1.0);
    QCOMPARE(first->textColor(), red);
    QCOMPARE(first->scale(), 1.0);
    QVERIFY(!second->isSelected());
    QCOMPARE(second->textColor(), QColor(Qt::black));
    // Every title keeps an 18 bold font (checked below); unselected ones are scaled by 15/18 so
    // they show at the normal size 15.
    QCOMPARE(second->scale(), 15.0 / 18.0);
    QCOMPARE(second->text(), QStringLiteral("大众评分"));
    QCOMPARE(second->font().pixelSize(), 18);
    QVERIFY(second->font().bold());
}

void TestQDTopMenuView::halfAPageBlendsTheTwoTitles()
{
    std::unique_ptr<QDTopMenuView> menu(makeMenu(eightKinds));
    const QRectF a = menu->frames().at(2);
    const QRectF b = menu->frames().at(3);
    // Progress 2.5 is halfway from title 2 to title 3; the underline x is the midpoint of their x
    // values minus 10, and its width is their mean width plus 20. For example, frames at x 100
    // (width 40) and x 150 (width 60) give x 115 and width 70.
    menu->slideMenuAtProgress(2.5);

    const QRectF underline = menu->shadowFrame();
    QCOMPARE(underline.x(), (a.x() + b.x()) / 2 - 10);
    QCOMPARE(underline.width(), (a.width() + b.width()) / 2 + 20);
    QCOMPARE(underline.y(), 28.5);

    QDTopMenuItem *left = menu->item(2);
    QDTopMenuItem *right = menu->item(3);
    // Rate is the weight toward the selected look: the left title gets 1 minus the fraction and
    // the right one the fraction, so 2.25 gives 0.75 and 0.25.
    QCOMPARE(left->rate(), 0.5);
    QCOMPARE(right->rate(), 0.5);
    // Black has zero channels, so the colour at rate 0.5 is each of red's channels halved.
    const QColor half =
        QColor::fromRgbF(float(red.redF() / 2), float(red.greenF() / 2), float(red.blueF() / 2));
    QCOMPARE(left->textColor(), half);
    QCOMPARE(right->textColor(), half);
    // Scale runs linearly from 15/18 at rate 0 to 1 at rate 1: at 0.5 it is 0.8333 + 0.0833 =
    // 0.9167.
    const qreal halfScale = 15.0 / 18.0 + (1 - 15.0 / 18.0) / 2;
    QCOMPARE(left->scale(), halfScale);
    // Sliding tells the delegate nothing and leaves the selection where it was.
    QCOMPARE(menu->selItem(), menu->item(0));

    menu->slideMenuAtProgress(2.25);
    QCOMPARE(left->rate(), 0.75);
    QCOMPARE(right->rate(), 0.25);
}

void TestQDTopMenuView::wholePageSelectsItsTitleAtOnce()
{
    std::unique_ptr<QDTopMenuView> menu(makeMenu(eightKinds));
    // The step to 0.6 leaves titles 0 and 1 partly blended; the whole-number step to 1.0 must then
    // snap every title to rate 0 or 1 and move the selection, which fractional progress does not
    // do.
    menu->slideMenuAtProgress(0.6);
    menu->slideMenuAtProgress(1.0);
    QCOMPARE(menu->selItem(), menu->item(1));
    QVERIFY(menu->item(1)->isSelected());
    for (int i = 0; i < menu->itemCount(); ++i) {
        QCOMPARE(menu->item(i)->rate(), i == 1 ? 1.0 : 0.0);
        QCOMPARE(menu->item(i)->isSelected(), i == 1);
    }
    const QRectF second = menu->frames().at(1);
    QCOMPARE(menu->shadowFrame(), QRectF(second.x() - 10, 28.5, second.width() + 20, 1.5));
}

void TestQDTopMenuView::progressBeyondTheLastTitleStaysThere()
{
    std::unique_ptr<QDTopMenuView> menu(makeMenu({QStringLiteral("一"), QStringLiteral("二")}));
    const QRectF last = menu->frames().at(1);
    // At 1.7 the pair would be titles 1 and 2, but title 2 does not exist, so the underline stays
    // on title 1 and title 1 keeps 1 - 0.7 = 0.3.
    menu->slideMenuAtProgress(1.7);
    QCOMPARE(menu->shadowFrame(), QRectF(last.x() - 10, 28.5, last.width() + 20, 1.5));
    QCOMPARE(menu->item(1)->rate(), 0.3); // only the existing title of the pair blends
}

void TestQDTopMenuView::tapSelectsAndReportsWhenTheUnderlineArrives()
{
    // Animations on, so the underline travels over time and the delegate call comes only when it
    // arrives; they are switched off again at the end.
    Animations::setEnabled(true);
    std::unique_ptr<QDTopMenuView> menu(makeMenu(eightKinds));
    SelectionLog log;
    menu->setQdTopMenuDelegate(&log);
    QDTopMenuItem *third = menu->item(2);
    menu->didPressedMenuItem(third);
    // The selection moves at once, the report waits for the underline.
    QCOMPARE(menu->selItem(), third);
    QVERIFY(third->isSelected());
    QVERIFY(log.calls.isEmpty());
    // The target is the tapped frame widened by 10 on each side, the same rule as at rest.
    const QRectF target(menu->frames().at(2).x() - 10, 28.5, menu->frames().at(2).width() + 20, 1.5);
    QTRY_COMPARE(log.calls, (QList<std::pair<int, int>>{{2, 2}}));
    QCOMPARE(menu->shadowFrame(), target);
    QTRY_COMPARE(third->rate(), 1.0);
    QCOMPARE(menu->item(0)->rate(), 0.0);

    // A second tap before the first underline arrives: only the second one is reported.
    log.calls.clear();
    // Two taps in a row, the second before the first animation ends; holdsFor then checks for 300
    // ms that no late report for title 4 follows.
    menu->didPressedMenuItem(menu->item(4));
    menu->didPressedMenuItem(menu->item(5));
    QTRY_COMPARE(log.calls, (QList<std::pair<int, int>>{{5, 5}}));
    QVERIFY(Waits::holdsFor(300, [&] { return log.calls.size() == 1; }));
    Animations::setEnabled(false);
}

void TestQDTopMenuView::tapOnTheSelectedTitleDoesNothing()
{
    std::unique_ptr<QDTopMenuView> menu(makeMenu(eightKinds));
    SelectionLog log;
    menu->setQdTopMenuDelegate(&log);
    // Tapping the title that is already selected sends no report, moves no underline and keeps
    // rate 1.
    const QRectF underline = menu->shadowFrame();
    menu->didPressedMenuItem(menu->item(0));
    QVERIFY(log.calls.isEmpty());
    QCOMPARE(menu->shadowFrame(), underline);
    QCOMPARE(menu->item(0)->rate(), 1.0);
}

void TestQDTopMenuView::realClickReachesTheMenu()
{
    std::unique_ptr<QDTopMenuView> menu(makeMenu(eightKinds));
    SelectionLog log;
    menu->setQdTopMenuDelegate(&log);
    // The menu must be shown and exposed before mouseClick, so the press goes through the window
    // to the item and on to the menu.
    menu->show();
    QVERIFY(QTest::qWaitForWindowExposed(menu.get()));
    QTest::mouseClick(menu->item(1), Qt::LeftButton);
    QTRY_COMPARE(log.calls, (QList<std::pair<int, int>>{{1, 1}}));
}

void TestQDTopMenuView::selectionIsCentredWhereTheRowAllows_data()
{
    // Each row gives the menu width, the tapped index and the offset rule: "start" keeps offset 0,
    // "centre" centres the title, "end" scrolls to the far end.
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("rule");
    QTest::newRow("near the start") << 375 << 1 << QStringLiteral("start");
    QTest::newRow("middle of a long row") << 320 << 4 << QStringLiteral("centre");
    QTest::newRow("near the end") << 320 << 7 << QStringLiteral("end");
    // At width 900 the eight titles fit with room to spare, so "end" gives C - 900, a negative
    // offset.
    QTest::newRow("short row, past the middle") << 900 << 6 << QStringLiteral("end");
}

void TestQDTopMenuView::selectionIsCentredWhereTheRowAllows()
{
    QFETCH(int, width);
    QFETCH(int, index);
    QFETCH(QString, rule);
    std::unique_ptr<QDTopMenuView> menu(makeMenu(eightKinds, width));
    const QRectF frame = menu->frames().at(index);
    const qreal C = menu->contentSize().width();
    qreal expected = 0;
    if (rule == QStringLiteral("centre"))
        expected = frame.x() - width / 2.0 + frame.width() / 2;
    else if (rule == QStringLiteral("end"))
        expected = C - width; // negative when the row is narrower than the menu
    // Guards the table: "centre" only applies when the title lies more than half a menu width from
    // both ends, so if the font metrics change the failure shows here and not in the offset
    // compare.
    QVERIFY(rule != QStringLiteral("centre") || (frame.x() > width / 2.0 && C - frame.x() > width / 2.0));
    menu->didPressedMenuItem(menu->item(index));
    QTRY_COMPARE(menu->contentOffset().x(), expected);
}

void TestQDTopMenuView::wideTitleIsMeasuredWithinTheMenu()
{
    // A title wider than the 200-wide menu; it is measured within the menu width, so its frame is
    // at most 200 + 10.
    const QString wide = QStringLiteral("这是一个非常非常非常非常非常长的标题名字");
    std::unique_ptr<QDTopMenuView> menu(makeMenu({wide}, 200));
    const qreal width = menu->frames().first().width();
    QCOMPARE(width, measuredWidth(wide, 18, 200) + 10);
    QVERIFY(width <= 210);
}

void TestQDTopMenuView::measuringHelpers()
{
    const QFont font = Fonts::system(15);
    // An empty string returns the given box size unchanged.
    QCOMPARE(QDTopMenuView::boundingRectWithSizeOne(QSizeF(120, 40), font, QString()), QSizeF(120, 40));
    const QSizeF one = QDTopMenuView::boundingRectWithSizeOne(QSizeF(375, 30), font, QStringLiteral("资讯"));
    QVERIFY(one.width() > 0 && one.width() < 40);

    // "/n" parts: the box is as wide as the longest part, capped by the maximum width.
    const QString twoParts = QStringLiteral("短/n长一些的部分");
    const qreal longest =
        StringFrame::boundingRectWithSizeOne(QStringLiteral("长一些的部分"), {375, 30}, font).width();
    // With a 500 maximum the box fits the longest part, with 0.01 allowed for measurement
    // rounding; the 40 cap below forces wrapping, so the box grows taller.
    const QSizeF free = QDTopMenuView::boundingRectWithSizeOne(QSizeF(375, 30), font, 500, twoParts);
    QVERIFY(free.width() <= longest + 0.01);
    const QSizeF capped = QDTopMenuView::boundingRectWithSizeOne(QSizeF(375, 30), font, 40, twoParts);
    QVERIFY(capped.width() <= 40);
    QVERIFY(capped.height() > free.height()); // narrower box, more lines
}

void TestQDTopMenuView::itemBlendAndSelection()
{
    QDTopMenuItem item;
    // The blend covers alpha too: rate 0.5 between (0,0,0,1) and (1,0.5,0,0.5) gives
    // (0.5,0.25,0,0.75). The two colours are compared as hex strings so float rounding in the
    // channels does not matter.
    item.setNormalColor(QColor::fromRgbF(0, 0, 0, 1));
    item.setSelectedColor(QColor::fromRgbF(1, 0.5, 0, 0.5));
    item.setRate(0.5);
    QCOMPARE(item.textColor().name(QColor::HexArgb),
             QColor::fromRgbF(0.5, 0.25, 0, 0.75).name(QColor::HexArgb));
    // Selecting sets rate 1. Repeating the same state leaves a hand-set rate alone, and
    // deselectedItemWithoutAnimation drops it to 0 and clears the selection at once.
    item.setSelected(true);
    QVERIFY(item.isSelected());
    QCOMPARE(item.rate(), 1.0);
    item.setRate(0.2);
    item.setSelected(true); // same state: nothing happens
    QCOMPARE(item.rate(), 0.2);
    item.deselectedItemWithoutAnimation();
    QCOMPARE(item.rate(), 0.0);
    QVERIFY(!item.isSelected());
}

void TestQDTopMenuView::grab()
{
    // For each width: saves the menu at rest, halfway to title 1, and after a tap on title 4 once
    // that title's rate reaches 1.
    for (int width : {375, 320}) {
        std::unique_ptr<QDTopMenuView> menu(makeMenu(eightKinds, width));
        menu->show();
        Shots::save(menu.get(), "kit", QStringLiteral("menu_%1_rest").arg(width));
        menu->slideMenuAtProgress(0.5);
        Shots::save(menu.get(), "kit", QStringLiteral("menu_%1_half").arg(width));
        menu->didPressedMenuItem(menu->item(4));
        QTRY_COMPARE(menu->item(4)->rate(), 1.0);
        Shots::save(menu.get(), "kit", QStringLiteral("menu_%1_fifth").arg(width));
    }
}

QTEST_MAIN(TestQDTopMenuView)
#include "tst_qdtopmenuview.moc"
