/*
 * Tests ScrollerCell, a settings row whose kind number decides which parts it builds inside a
 * white card with a grey border. A data-driven test maps each kind to the accessors that must
 * return a part. Further tests check measurements on the narrow and default ScreenMetrics sizes,
 * the sign-out row, the text row's overlapping field and label, how a touch is handled, and the
 * card's clicked signal. grab saves screenshots of every kind at two widths when Shots is enabled.
 */
#include "kit/form/RoundImageView.h"
#include "kit/form/ScrollerCell.h"
#include "kit/form/Switch.h"
#include "kit/ui/MyButton.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/View.h"

#include "Shots.h"
#include "Touch.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

namespace {

// A screen's scroll content that notices touches passed up to it.
class Parent : public QWidget
{
public:
    // Counts presses that reach the parent, so a test can show that the row kept a touch instead
    // of passing it up.
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent *) override { ++presses; }
};

} // namespace

class TestScrollerCell : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QtTest runs cleanup after every test function, so a screen size set by one test cannot
    // affect the tests that run after it.
    void cleanup() { ScreenMetrics::reset(); }
    void kindsBuildTheirParts_data();
    void kindsBuildTheirParts();
    void narrowScreenMeasures();
    void rightHandPartsOnTheDefaultScreen();
    void signOutRow();
    void textRowFieldAndLabelOverlap();
    void touchOnTheRowEndsEditing();
    void cardCarriesTheScreensTap();
    void grab();
};

void TestScrollerCell::kindsBuildTheirParts_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>(
        "parts"); // t title, v value label, f field, h head, m push value, a arrow, o sign-out, s switch
    QTest::newRow("head") << 0 << QStringLiteral("tha");
    QTest::newRow("text") << 1 << QStringLiteral("tvf");
    QTest::newRow("push") << 2 << QStringLiteral("tma");
    QTest::newRow("sign out") << 3 << QStringLiteral("o");
    QTest::newRow("show") << 4 << QStringLiteral("tv");
    QTest::newRow("switch") << 5 << QStringLiteral("ts");
    // Kinds outside 0 to 5, negative ones included, are expected to build nothing at all: no card
    // and no subviews.
    QTest::newRow("unknown kind") << 6 << QString();
    QTest::newRow("negative kind") << -1 << QString();
}

void TestScrollerCell::kindsBuildTheirParts()
{
    QFETCH(int, kind);
    QFETCH(QString, parts);
    ScrollerCell row(QRect(0, 0, 375, 50), kind);
    // A card is expected exactly when the kind has parts, so an empty parts string also serves as
    // the check for unknown kinds.
    QCOMPARE(bool(row.mybutton()), !parts.isEmpty());
    if (parts.isEmpty()) {
        QVERIFY(View::subviews(&row).isEmpty());
        return;
    }
    QCOMPARE(bool(row.titleLable()), parts.contains(QLatin1Char('t')));
    QCOMPARE(bool(row.showMessageLable()), parts.contains(QLatin1Char('v')));
    QCOMPARE(bool(row.messageText()), parts.contains(QLatin1Char('f')));
    QCOMPARE(bool(row.touXiangImage()), parts.contains(QLatin1Char('h')));
    QCOMPARE(bool(row.messageLable()), parts.contains(QLatin1Char('m')));
    QCOMPARE(bool(row.jianTouImage()), parts.contains(QLatin1Char('a')));
    QCOMPARE(bool(row.account()), parts.contains(QLatin1Char('o')));
    QCOMPARE(bool(row.swith()), parts.contains(QLatin1Char('s')));
    // No kind is expected to create a backView.
    QVERIFY(!row.backView());
    // The white card with its grey border covers the row less 10 on each side.
    QCOMPARE(row.mybutton()->geometry(), QRect(10, 0, 355, 50));
    QCOMPARE(row.mybutton()->backgroundColor(), QColor(Qt::white));
    QCOMPARE(row.mybutton()->box().borderWidth, 1.0);
    QCOMPARE(row.mybutton()->box().borderColor, QColor(215, 215, 217));
    if (row.titleLable()) {
        QCOMPARE(row.titleLable()->font().pixelSize(), 15);
        QCOMPARE(row.titleLable()->textColor(), QColor(93, 91, 92));
    }
    // Only the text kind, 1, starts its value label with placeholder text; the show kind starts it
    // empty.
    if (row.showMessageLable())
        QCOMPARE(row.showMessageLable()->text(), kind == 1 ? QStringLiteral("未填写") : QString());
    if (row.swith())
        QVERIFY(!row.swith()->isOn());
}

void TestScrollerCell::narrowScreenMeasures()
{
    ScreenMetrics::setSize(ScreenMetrics::narrowSize); // W = 300
    ScrollerCell row(QRect(0, 100, 320, 50), ScrollerCell::Show);
    const QRect card = row.mybutton()->geometry();
    // Even on the narrow screen the card keeps its 10-point left inset and its width equals W,
    // 300.
    QCOMPARE(card, QRect(10, 0, 300, 50));
    // The title: 90 x 37.5, 30 points into the card, centred.
    const QRect title = row.titleLable()->geometry();
    // The title is three quarters of the 50-point row, and its top of 6.25 centres it, since (50 -
    // 37.5) / 2 = 6.25. toRect rounds the fractional edges to whole pixels before the comparison.
    QCOMPARE(title, QRectF(30, 6.25, 90, 37.5).toRect());
    // The value: 150 wide, ending 30 points before the card's right edge.
    const QRect value = row.showMessageLable()->geometry();
    QCOMPARE(value.width(), 150);
    // With W at 300 the value label ends at 270 and so starts at 120, exactly where the 90-wide
    // title that starts at 30 ends.
    QCOMPARE(value.x() + value.width(), 300 - 30);
    QCOMPARE(row.showMessageLable()->textAlignment(), Qt::AlignRight);
    QCOMPARE(row.showMessageLable()->textColor(), QColor(144, 144, 144));
}

void TestScrollerCell::rightHandPartsOnTheDefaultScreen()
{
    // W = 355: the right margin of the card is 35.5 points.
    ScrollerCell head(QRect(0, 0, 375, 50), ScrollerCell::TouXiang);
    // The head image is 37.5 square and ends at the margin: x = 355 - 35.5 - 37.5 = 282. Its
    // corner radius of 18.75 is half its side, which makes it a circle.
    QCOMPARE(head.touXiangImage()->geometry(), QRectF(355 - 35.5 - 37.5, 6.25, 37.5, 37.5).toRect());
    QCOMPARE(head.touXiangImage()->imageName(), QStringLiteral("defaultHead.png"));
    QCOMPARE(head.touXiangImage()->cornerRadius(), 18.75);
    // The arrow stands inside the card's right margin.
    QCOMPARE(head.jianTouImage()->geometry(), QRectF(355 + 10 - 35.5, 17.5, 10, 15).toRect());
    QCOMPARE(head.jianTouImage()->imageName(), QStringLiteral("向右箭头.png"));

    ScrollerCell toggle(QRect(0, 0, 375, 50), ScrollerCell::Swith);
    // The switch is 50 by 30, ends at the same margin (x = 355 - 35.5 - 50 = 269.5) and is centred
    // vertically at y 10.
    QCOMPARE(toggle.swith()->geometry(), QRectF(355 - 35.5 - 50, 10, 50, 30).toRect());
    QSignalSpy changed(toggle.swith(), &Switch::valueChanged);
    // One tap must turn the switch on and emit valueChanged exactly once.
    QVERIFY(Touch::tap(toggle.swith()));
    QVERIFY(toggle.swith()->isOn());
    QCOMPARE(changed.count(), 1);
}

void TestScrollerCell::signOutRow()
{
    ScrollerCell row(QRect(0, 0, 375, 50), ScrollerCell::TuiChu);
    QCOMPARE(row.account()->text(), QStringLiteral("安全退出"));
    QCOMPARE(row.account()->textColor(), QColor(Qt::red));
    QCOMPARE(row.account()->font().pixelSize(), 22);
    QCOMPARE(row.account()->textAlignment(), Qt::AlignHCenter);
    // The label covers the middle third of the card: its x and its width are both 355 / 3, about
    // 118.3.
    QCOMPARE(row.account()->geometry(), QRectF(355 / 3.0, 0, 355 / 3.0, 50).toRect());
    QVERIFY(!row.titleLable()); // no title on this kind
}

void TestScrollerCell::textRowFieldAndLabelOverlap()
{
    ScrollerCell row(QRect(0, 0, 375, 50), ScrollerCell::Text);
    // The field sits exactly over the value label and both stay visible; grab hides the field so
    // that the label can be seen alone.
    QCOMPARE(row.messageText()->geometry(), row.showMessageLable()->geometry());
    QCOMPARE(row.messageText()->placeholderText(), QStringLiteral("请输入"));
    QVERIFY(row.messageText()->isClearButtonEnabled());
    QVERIFY(!row.messageText()->isHidden() && !row.showMessageLable()->isHidden());
}

void TestScrollerCell::touchOnTheRowEndsEditing()
{
    Parent screen;
    screen.resize(375, 200);
    auto *row = new ScrollerCell(QRect(0, 20, 375, 50), ScrollerCell::Text, &screen);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    row->messageText()->setFocus();
    QTRY_VERIFY(row->messageText()->hasFocus());
    // x 4 is left of the card's 10-point inset, so the tap lands on the row itself and not on the
    // card or the field.
    QVERIFY(Touch::tap(row, QPoint(4, 25))); // the row's own margin
    QVERIFY(!row->messageText()->hasFocus());
    // The row must both end editing and keep the press from reaching the parent.
    QCOMPARE(screen.presses, 0);

    // Other kinds have no field: the touch still stops at the row.
    auto *plain = new ScrollerCell(QRect(0, 100, 375, 50), ScrollerCell::Show, &screen);
    // The row is added after the parent is already shown, so it has to be shown on its own.
    plain->show();
    QVERIFY(Touch::tap(plain, QPoint(4, 25)));
    QCOMPARE(screen.presses, 0);
}

void TestScrollerCell::cardCarriesTheScreensTap()
{
    ScrollerCell row(QRect(0, 0, 375, 50), ScrollerCell::Push);
    row.titleLable()->setText(QStringLiteral("修改密码"));
    // The clicked handler below reads textTag to tell rows apart, so here it is set to match the
    // title.
    row.mybutton()->textTag = QStringLiteral("修改密码");
    QStringList tapped;
    connect(row.mybutton(), &Button::clicked, this,
            [&tapped](Button *button) { tapped << static_cast<MyButton *>(button)->textTag; });
    row.show();
    // A tap well inside the card must emit clicked once, carrying the tag set above.
    QVERIFY(Touch::tap(row.mybutton(), QPoint(100, 25)));
    QCOMPARE(tapped, QStringList{QStringLiteral("修改密码")});
}

void TestScrollerCell::grab()
{
    // Screenshots are saved only when Shots reports a target folder; otherwise the test is
    // skipped.
    if (!Shots::enabled())
        QSKIP("no TAMOR_SHOTS folder");
    for (int width : {375, 320}) {
        // Each width is paired with its screen metric, so the 320-wide shot uses the narrow size
        // measured above.
        ScreenMetrics::setSize(width == 320 ? ScreenMetrics::narrowSize : ScreenMetrics::defaultSize);
        QWidget screen;
        screen.resize(width, 500);
        View::setBackgroundColor(&screen, QColor(0xf7, 0xf8, 0xf8));
        const QStringList titles{QStringLiteral("头像"),     QStringLiteral("昵称"),
                                 QStringLiteral("修改密码"), QStringLiteral("安全退出"),
                                 QStringLiteral("手机号"),   QStringLiteral("消息提醒")};
        int y = 15;
        // Builds one row of every known kind and gives each title the entry of titles at that kind
        // number. The sign-out kind has no title, so its entry goes unused.
        for (int kind = 0; kind <= 5; ++kind) {
            auto *row = new ScrollerCell(QRect(0, y, width, 50), kind, &screen);
            if (row->titleLable()) {
                row->titleLable()->setText(titles.at(kind));
                row->titleLable()->setBackgroundColor(Qt::transparent); // as the screens do
            }
            if (row->messageLable())
                row->messageLable()->setText(QStringLiteral("已绑定"));
            // Hiding the field on the text row leaves the overlapping value label visible in the
            // shot.
            if (kind == 1)
                row->messageText()->hide();
            if (kind == 4)
                row->showMessageLable()->setText(QStringLiteral("138****0000"));
            if (kind == 5)
                row->swith()->setOn(true);
            // Rows are 60 apart, with 20 extra after the push row, so y runs 15, 75, 135, 215,
            // 275, 335 and ends at 395. The last row then goes at 405, which fits in the 500-high
            // screen.
            y += kind == 2 ? 80 : 60;
        }
        auto *raw = new ScrollerCell(QRect(0, y + 10, width, 50), ScrollerCell::Show, &screen);
        // Unlike the rows above, this title keeps its default background, so the shot shows both
        // looks side by side.
        raw->titleLable()->setText(QStringLiteral("默认标题底色"));
        screen.show();
        Shots::save(&screen, "kit", QStringLiteral("scrollercell_%1").arg(width));
    }
}

QTEST_MAIN(TestScrollerCell)
#include "tst_scrollercell.moc"
