/*
 * Tests the two advert widgets of a theme row and the banner cell that shows one advert. Each test
 * builds a ThreechartAdvertisementView (a strip of pictures), a TextAdsView (one text line) or a
 * QDCollectionCell from records made here. It then checks the geometry those widgets compute and
 * the labels and colours they choose for each label kind. Taps go through a window so that
 * hit-testing decides what receives them. The Taps delegate logs what the widget reports, so a
 * test can compare that log with the record it tapped.
 */
#include "Touch.h"
#include "Waits.h"

#include "platform/ui/BoxView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/scroll/CollectionView.h"
#include "platform/ui/scroll/CollectionViewFlowLayout.h"
#include "themes/row/QDCollectionCell.h"
#include "themes/row/TextAdsView.h"
#include "themes/row/ThreechartAdvertisementView.h"

#include <QTest>

namespace {

// Logs every delegate call as one string. A picture logs its address, and a text line logs its
// type, content and address joined by '|'.
struct Taps : ThreechartAdvertisementViewDelegate, TextAdsViewDelegate
{
    QStringList log;
    void ImgageAdvClickWithUrl(const QString &url) override { log << url; }
    void TextAdsClickWithType(const QString &type, const QString &content, const QString &jumpUrl) override
    {
        log << type + QLatin1Char('|') + content + QLatin1Char('|') + jumpUrl;
    }
};

ThreeChartAdsData record(const QString &label, int i)
{
    ThreeChartAdsData r;
    r.ImageUrl = QStringLiteral("http://127.0.0.1:9/strip-%1.jpg").arg(i);
    r.MediaUrl = QStringLiteral("http://ads.example.cn/%1").arg(i);
    r.ImageDefault = QStringLiteral("加在图标_视频.png");
    r.AdverType = QStringLiteral("1");
    r.AdverLabelType = label;
    return r;
}

// The direct child buttons sorted by x, so index 0 is the leftmost picture. Without the sort,
// child order would not have to match screen order.
QList<Button *> pictures(ThreechartAdvertisementView &strip)
{
    QList<Button *> buttons = strip.findChildren<Button *>(Qt::FindDirectChildrenOnly);
    std::sort(buttons.begin(), buttons.end(), [](Button *a, Button *b) { return a->x() < b->x(); });
    return buttons;
}

// Only a direct child, so the Label inside a kind 5 play badge is not picked up.
Label *labelOf(Button *picture)
{
    return picture->findChild<Label *>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

class TestAdvertStrips : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void threePicturesFillTheStrip();
    void labelsByKind_data();
    void labelsByKind();
    void playBadgeReportsItsPicture();
    void zeroRectangles();
    void textLineLayoutAndTap();
    void bannerCellWithoutKnownKind();
};

// For 320 wide: c = 310 / 3 ≈ 103.33, and the buttons start at 0, 108.33 and 216.67 with 5 between
// them. The last one ends at 320.
void TestAdvertStrips::threePicturesFillTheStrip()
{
    QWidget window;
    window.resize(320, 100);
    ThreechartAdvertisementView strip(QRectF(0, 0, 320, 66.98),
                                      {record("1", 0), record("5", 1), record("4", 2)}, &window);
    Taps taps;
    strip.setDelegate(&taps);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QList<Button *> buttons = pictures(strip);
    QCOMPARE(buttons.size(), 3);
    const qreal c = (320 - 10) / 3.0;
    for (int i = 0; i < 3; ++i) {
        // Compared after toRect, because the layout is computed in fractions of a point.
        QCOMPARE(buttons[i]->geometry(), QRectF(5 * i + c * i, 0, c, 66.98).toRect());
        // The picture fills its button, over the placeholder until it arrives.
        auto *picture = buttons[i]->findChild<ImageView *>();
        QCOMPARE(picture->geometry(), buttons[i]->rect());
    }
    QCOMPARE(buttons.last()->geometry().right() + 1, 320); // ends at the strip's right edge
    Touch::tap(buttons[2]);
    QTRY_COMPARE(taps.log, QStringList{"http://ads.example.cn/2"});
}

// Kinds 1 to 5 map to a word and a background colour. Any other kind, shown by 0 and 9, gets no
// word and an invalid colour.
void TestAdvertStrips::labelsByKind_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("1") << "1"
                       << "推荐" << QColor(0x52, 0xc3, 0xf1);
    QTest::newRow("2") << "2"
                       << "新闻" << QColor(0x8e, 0xc4, 0x3c);
    QTest::newRow("3") << "3"
                       << "广告" << QColor(0x2b, 0x71, 0xb8);
    QTest::newRow("4") << "4"
                       << "热点" << QColor(0xf0, 0x82, 0x00);
    QTest::newRow("5") << "5"
                       << "视频" << QColor(0xea, 0x53, 0x5d);
    QTest::newRow("0: no label") << "0"
                                 << "" << QColor();
    QTest::newRow("9: no label") << "9"
                                 << "" << QColor();
}

// With no window, this checks layout only. Only kind 5 adds the play badge, which is a Button
// nested in the picture.
void TestAdvertStrips::labelsByKind()
{
    QFETCH(QString, kind);
    QFETCH(QString, word);
    QFETCH(QColor, colour);
    ThreechartAdvertisementView strip(QRectF(0, 0, 375, 90), {record(kind, 0)});
    Button *picture = pictures(strip).first();
    Label *label = labelOf(picture);
    // For 375 wide: c ≈ 121.67. The label is c / 3 ≈ 40.56 wide at the picture's right edge, at y
    // 90 × 0.75 = 67.5 and 22.5 high.
    const qreal c = (375 - 10) / 3.0;
    QCOMPARE(label->geometry(), QRectF(picture->width() - c / 3, 90 * 0.75, c / 3, 90 / 4.0).toRect());
    QCOMPARE(label->text(), word);
    QCOMPARE(label->box().background, colour);
    QCOMPARE(label->textColor(), QColor(Qt::white));
    QCOMPARE(bool(picture->findChild<Button *>()), kind == QLatin1String("5"));
}

// Record 1 is kind 5, so the second picture carries the badge.
void TestAdvertStrips::playBadgeReportsItsPicture()
{
    QWidget window;
    window.resize(375, 120);
    ThreechartAdvertisementView strip(QRectF(0, 0, 375, 90), {record("1", 0), record("5", 1)}, &window);
    Taps taps;
    strip.setDelegate(&taps);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Button *picture = pictures(strip).at(1);
    auto *badge = picture->findChild<Button *>();
    QVERIFY(badge);
    // The badge side is width / 3.5 (about 34.76 for a 121.67 picture), and it is centred at (b −
    // side) / 2 on both axes. A radius of half the side makes it round.
    const qreal b = picture->width(), side = b / 3.5;
    QCOMPARE(badge->geometry(), QRectF((b - side) / 2, (b - side) / 2, side, side).toRect());
    QCOMPARE(badge->box().cornerRadius, side / 2);
    QCOMPARE(badge->findChild<Label *>()->text(), QStringLiteral("¨"));
    QVERIFY(Touch::tap(badge));
    // A tap near the corner misses the badge and lands on the picture itself. The badge and the
    // picture report the same address, so the log holds it twice.
    QVERIFY(Touch::tap(picture, QPoint(4, 4)));
    QTRY_COMPARE(taps.log, (QStringList{"http://ads.example.cn/1", "http://ads.example.cn/1"}));
}

// The narrow screen must be set before the widgets are built, because an empty rectangle takes the
// screen width. It is reset at the end so later tests see the usual size.
void TestAdvertStrips::zeroRectangles()
{
    ScreenMetrics::setSize(ScreenMetrics::narrowSize);
    TextAdsView line(TextAdsData{}, QRectF());
    QCOMPARE(line.geometry(), QRect(0, 0, 320, 36));
    ThreechartAdvertisementView strip(QRectF(), {record("1", 0), record("2", 1)});
    // With two records and no rectangle, the height becomes (320 − 30) / 2 = 145.
    QCOMPARE(strip.geometry(), QRectF(0, 0, 320, (320 - 30) / 2.0).toRect());
    // No records: no height rather than a division by zero.
    ThreechartAdvertisementView empty(QRectF(), {});
    QCOMPARE(empty.height(), 0);
    ScreenMetrics::reset();
}

void TestAdvertStrips::textLineLayoutAndTap()
{
    QWidget window;
    window.resize(320, 40);
    TextAdsData data;
    data.AdsTypeName = QStringLiteral("广告");
    data.AdsTypeNameBgColor = Qt::transparent;
    data.AdsTypeNameColor = QColor::fromRgbF(1, 1, 0.992f);
    data.AdsContent = QStringLiteral("画材团购五折起");
    data.AdsContentColor = QColor(0xea, 0x53, 0x5d);
    data.adsUrl = QStringLiteral("http://ads.example.cn/3");
    // Owned by the window, so it is freed with it. The delegate only has to outlive the taps.
    auto *line = new TextAdsView(data, QRectF(0, 0, 320, 30), &window);
    Taps taps;
    line->setDelegate(&taps);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A 40 by 20 word at (10, 5) and the content from x 60, inside the button 5 points down.
    QCOMPARE(line->typeLabel()->geometry(), QRect(10, 5, 40, 20));
    QCOMPARE(line->contentLabel()->geometry(), QRect(60, 5, 260, 20));
    QCOMPARE(line->typeLabel()->box().background.alpha(), 0);        // no coloured box
    Touch::tapAt(&window, Touch::windowPoint(line->contentLabel())); // the line's button takes it
    QTRY_COMPARE(taps.log, QStringList{"广告|画材团购五折起|http://ads.example.cn/3"});
}

void TestAdvertStrips::bannerCellWithoutKnownKind()
{
    // The picture, title bar and labels are reached through accessors. The picture stays null
    // until a model is set.
    QDCollectionCell cell(QStringLiteral("UICollectionViewCell"));
    cell.resize(320, 90);
    QVERIFY(!cell.img_Picture()); // made on first use
    QDCollectionModel model;
    model.QD_Title = QStringLiteral("联考冲刺营");
    model.QD_AdverLabelType = 0;
    cell.setQdModel(model);
    QCOMPARE(cell.img_Picture()->geometry(), QRect(0, 0, 320, 90));
    QCOMPARE(cell.img_Picture()->contentMode(), ImageView::ContentMode::AspectFill);
    // The title bar covers the bottom quarter: y 90 × 0.75 = 67.5, height 22.5.
    QCOMPARE(cell.vi_BackTitle()->geometry(), QRectF(0, 67.5, 320, 22.5).toRect());
    QCOMPARE(cell.lbl_TitleIcon()->text(), QString());
    QCOMPARE(cell.lbl_Title()->text(), QStringLiteral("联考冲刺营"));
    // The same cell given a second model: a known kind now fills the icon label and sizes it.
    model.QD_AdverLabelType = 4;
    cell.setQdModel(model);
    QCOMPARE(cell.lbl_TitleIcon()->text(), QStringLiteral("热点"));
    QCOMPARE(cell.lbl_TitleIcon()->geometry(), QRectF(10, 2, 37, 18.5).toRect());
}

QTEST_MAIN(TestAdvertStrips)
#include "tst_advertstrips.moc"
