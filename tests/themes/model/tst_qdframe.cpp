/*
 * Checks the rectangles and row heights that QDFrame lays out for a theme row built from a server
 * dictionary, against hand-worked numbers. Each test builds a model from a map or JSON through
 * frameOf, reads the frame's rectangles, and compares them rounded to hundredths. init installs
 * the fixedAdvance measurer and the narrow screen before every test, and cleanup clears both. The
 * worked numbers therefore depend only on the screen width and the character counts. realEngine
 * and engineMeasuresAsTheLabelsDraw instead run the real text engine.
 */
#include "../FixedAdvance.h"
#include "themes/model/QDFrame.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/TextMeasure.h"

#include <QJsonDocument>
#include <QTest>

#include <algorithm>
#include <cmath>

namespace {

QVariantMap parsed(const QByteArray &json)
{
    // Malformed JSON gives a null document and so an empty map, which lays out as a row with no
    // keys rather than failing.
    return QJsonDocument::fromJson(json).toVariant().toMap();
}

QDFrame frameOf(const QVariantMap &dic)
{
    QDFrame frame;
    // A fixed time is passed with the dictionary instead of the clock, so every run builds the
    // same model.
    frame.setQdDataModel(QDDataModel::QDDataModelWithDict(dic, QDateTime(QDate(2026, 5, 10), QTime(12, 0))));
    return frame;
}

QDFrame frameOf(const QByteArray &json)
{
    return frameOf(parsed(json));
}

// Hundredths, as the worked values are given.
qreal r2(qreal value)
{
    // Rounds to two decimals so products such as 320 × 2.3 / 20, which need not be exactly 36.8 in
    // binary floating point, compare equal to the written literal.
    return std::round(value * 100) / 100;
}

QRectF r2(const QRectF &rect)
{
    // Each of x, y, width and height is rounded on its own; the right and bottom edges are not
    // rounded.
    return QRectF(r2(rect.x()), r2(rect.y()), r2(rect.width()), r2(rect.height()));
}

QVariantList pictures(int count, int nulls = 0)
{
    // Null entries come first, so pictures(1, 1) is a null followed by one picture; each picture
    // has MediaType 1 and its own numbered URL.
    QVariantList list;
    for (int i = 0; i < nulls; ++i)
        list.append(QVariant::fromValue(nullptr));
    for (int i = 0; i < count; ++i)
        list.append(QVariantMap{{"MediaType", 1}, {"MediaUrl", QStringLiteral("http://m/%1.jpg").arg(i)}});
    return list;
}

QVariantMap themeRow(const QString &mediaType, const QVariantList &media, const QString &content = "色彩")
{
    // The two counts arrive as a number and as text, so both forms get read.
    return {{"PostUserName", "小林"}, {"Grade", 12},      {"SendTime", "2026-05-10 11:55:00"},
            {"Content", content},     {"IsHaveMedia", 1}, {"MediaType", mediaType},
            {"MediaList", media},     {"PraiseNum", 12},  {"CommNum", "3"}};
}

} // namespace

class TestQDFrame : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void advertRows_data();
    void advertRows();
    void header_data();
    void header();
    void rowWithoutMedia_data();
    void rowWithoutMedia();
    void pictureGrid_data();
    void pictureGrid();
    void singlePicture_data();
    void singlePicture();
    void emptyTextInPictureRowTakesNoRoom();
    void voiceBox();
    void otherMediaKindShowsOnlyThePlace();
    void place_data();
    void place();
    void bottomLine_data();
    void bottomLine();
    void countKeepsItsWidthAfterLikes();
    void realEngine_data();
    void realEngine();
    void engineMeasuresAsTheLabelsDraw_data();
    void engineMeasuresAsTheLabelsDraw();
};

void TestQDFrame::init()
{
    // Every test starts from the measurer and the screen that the worked numbers assume; tests
    // that need another width set it themselves.
    QDFrame::setMeasurer(fixedAdvance);
    ScreenMetrics::setSize(ScreenMetrics::narrowSize);
}

void TestQDFrame::cleanup()
{
    // An empty measurer returns to the real engine and the screen is reset, so one test's settings
    // don't carry into the next.
    QDFrame::setMeasurer({});
    ScreenMetrics::reset();
}

void TestQDFrame::advertRows_data()
{
    QTest::addColumn<qreal>("width");
    QTest::addColumn<QVariant>("kind");
    QTest::addColumn<int>("adverts");
    QTest::addColumn<qreal>("strip");
    QTest::addColumn<qreal>("row");
    // The strip has height only for kinds "0", "2" and "5" with adverts sent; "1", 7 and an empty
    // kind give none. In every row here the cell is the strip plus 1. A null kind lays out like
    // "0", and a kind is read whether sent as text or as a number.
    QTest::newRow("text lines, 3") << 320.0 << QVariant("0") << 3 << 100.0 << 101.0;
    QTest::newRow("text lines, 1") << 320.0 << QVariant("0") << 1 << 40.0 << 41.0;
    QTest::newRow("null kind is text lines") << 320.0 << QVariant::fromValue(nullptr) << 3 << 100.0 << 101.0;
    // The banner height follows the screen width, not the advert count: one advert at 320 gives
    // 89.78 and four at 375 give 105.21.
    QTest::newRow("banner at 320") << 320.0 << QVariant("2") << 1 << 89.78 << 90.78;
    QTest::newRow("banner at 375") << 375.0 << QVariant(2) << 4 << 105.21 << 106.21;
    QTest::newRow("three pictures") << 320.0 << QVariant("5") << 3 << 66.98 << 67.98;
    QTest::newRow("three pictures, none sent") << 320.0 << QVariant("5") << 0 << 0.0 << 1.0;
    QTest::newRow("kind 1") << 320.0 << QVariant("1") << 3 << 0.0 << 1.0;
    QTest::newRow("kind 7") << 320.0 << QVariant(7) << 2 << 0.0 << 1.0;
    QTest::newRow("empty kind") << 320.0 << QVariant("") << 2 << 0.0 << 1.0;
}

void TestQDFrame::advertRows()
{
    QFETCH(qreal, width);
    QFETCH(QVariant, kind);
    QFETCH(int, adverts);
    QFETCH(qreal, strip);
    QFETCH(qreal, row);
    // Only 320 and 375 occur in the data, so any width other than 320 selects the default size.
    ScreenMetrics::setSize(width == 320 ? ScreenMetrics::narrowSize : ScreenMetrics::defaultSize);
    QVariantList list;
    for (int i = 0; i < adverts; ++i)
        list.append(QVariantMap{{"Title", "集训"}});
    // The row also carries two pictures, so the empty head, grid and more frames below show that
    // the advert flag wins over the media.
    QVariantMap dic = themeRow("1", pictures(2));
    dic.insert("IsHaveAdver", "1");
    dic.insert("AdverShowType", kind);
    dic.insert("AdverList", list);
    const QDFrame frame = frameOf(dic);
    QCOMPARE(r2(frame.col_GuangGaoFrame().height()), strip);
    // The strip spans the screen width whenever it has height, and is zero wide otherwise.
    QCOMPARE(frame.col_GuangGaoFrame().width(), strip > 0 ? width : 0.0);
    QCOMPARE(r2(frame.cellHeight()), row);
    // Nothing of the theme is laid out on an advert row.
    QVERIFY(frame.img_HeadFrame().isNull());
    QVERIFY(frame.clt_CollectionFrame().isNull());
    QVERIFY(frame.lbl_OpenFrame().isNull());
}

void TestQDFrame::header_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QRectF>("name");
    QTest::addColumn<QRectF>("grade");
    QTest::addColumn<QRectF>("share");
    QTest::addColumn<QRectF>("time");
    // The x positions chain with gaps of 10. The name starts at 46.8 + 10 = 56.8, past the head,
    // the grade at 84.8 + 10 = 94.8, and the share label at 118.8 + 10 = 128.8. The time ends at
    // 304, which is 320 − 320 / 20.
    QTest::newRow("plain")
        << QByteArray(R"({"PostUserName": "小林", "Grade": 12, "SendTime": "2026-05-10 11:55:00"})")
        << QRectF(56.8, 10, 28, 16.8) << QRectF(94.8, 10, 24, 14.4) << QRectF() << QRectF(252, 10, 52, 15.6);
    QTest::newRow("shared") << QByteArray(R"({"PostUserName": "小林", "Grade": 12, "IsShareOrType": "2"})")
                            << QRectF(56.8, 10, 28, 16.8) << QRectF(94.8, 10, 24, 14.4)
                            << QRectF(128.8, 10, 48, 14.4) << QRectF(248, 10, 56, 16);
    // Only IsShareOrType "2" lays out a share label. A null grade still gets the same 24-wide
    // grade frame, and a missing SendTime gives the time its 56 by 16 limit.
    QTest::newRow("not shared") << QByteArray(
                                       R"({"PostUserName": "小林", "Grade": null, "IsShareOrType": "0"})")
                                << QRectF(56.8, 10, 28, 16.8) << QRectF(94.8, 10, 24, 14.4) << QRectF()
                                << QRectF(248, 10, 56, 16);
    // No grade, an empty name and no time are measured at their limits.
    QTest::newRow("no grade, empty name")
        << QByteArray(R"({"PostUserName": "", "Grade": 17})") << QRectF(56.8, 10, 128, 16)
        << QRectF(194.8, 10, 24, 16) << QRectF() << QRectF(248, 10, 56, 16);
}

void TestQDFrame::header()
{
    QFETCH(QByteArray, json);
    QFETCH(QRectF, name);
    QFETCH(QRectF, grade);
    QFETCH(QRectF, share);
    QFETCH(QRectF, time);
    const QDFrame frame = frameOf(json);
    // The head is square at 320 × 2.3 / 20 = 36.8, 10 in from the top left, whatever the row
    // holds.
    QCOMPARE(r2(frame.img_HeadFrame()), QRectF(10, 10, 36.8, 36.8));
    QCOMPARE(r2(frame.lbl_UserNameFrame()), name);
    QCOMPARE(r2(frame.lbl_GradeFrame()), grade);
    QCOMPARE(r2(frame.lbl_ShareFrame()), share);
    QCOMPARE(r2(frame.lbl_SendTimeFrame()), time);
}

void TestQDFrame::rowWithoutMedia_data()
{
    QTest::addColumn<QSizeF>("screen");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QRectF>("text");
    QTest::addColumn<qreal>("row");
    const QSizeF narrow = ScreenMetrics::narrowSize;
    // One line ends at 58.4, so the row is 98.4 unless the minimum W×4/20 + 32 is higher.
    QTest::newRow("one line at 320") << narrow << "今天画了静物" << QRectF(56.8, 36.8, 108, 21.6) << 98.4;
    QTest::newRow("one line at 375, minimum")
        << QSizeF(375, 667) << "今天画了静物" << QRectF(63.12, 36.8, 108, 21.6) << 107.0;
    QTest::newRow("one line at 414, minimum")
        << QSizeF(414, 736) << "今天画了静物" << QRectF(67.61, 36.8, 108, 21.6) << 114.8;
    // Each character is 18 wide here, so 12 fit in the 224 limit (320 × 14 / 20). Thirty
    // characters make three lines of 21.6, which is 216 by 64.8, and the row is 36.8 + 64.8 + 40 =
    // 141.6.
    QTest::newRow("three lines") << narrow << QString(30, QChar(0x753b)) << QRectF(56.8, 36.8, 216, 64.8)
                                 << 141.6;
    // Eighty characters would need seven lines, but only four fit under the 100 height limit: 4 ×
    // 21.6 = 86.4, and the row is 163.2.
    QTest::newRow("cut at 100 high") << narrow << QString(80, QChar(0x753b)) << QRectF(56.8, 36.8, 216, 86.4)
                                     << 163.2;
    // An empty text gets the whole 224 by 100 limit, so the row is 36.8 + 100 + 40 = 176.8.
    QTest::newRow("empty text keeps the limit") << narrow << "" << QRectF(56.8, 36.8, 224, 100) << 176.8;
}

void TestQDFrame::rowWithoutMedia()
{
    QFETCH(QSizeF, screen);
    QFETCH(QString, content);
    QFETCH(QRectF, text);
    QFETCH(qreal, row);
    ScreenMetrics::setSize(screen);
    const QDFrame frame =
        frameOf(QVariantMap{{"PostUserName", "小林"}, {"Content", content}, {"IsHaveMedia", "0"}});
    QCOMPARE(r2(frame.lbl_TextMessgerFrame()), text);
    QCOMPARE(r2(frame.cellHeight()), row);
    // The minimum holds for every screen and text; the epsilon allows for rounding in computing
    // the minimum itself.
    QVERIFY(frame.cellHeight() >= screen.width() * 4 / 20 + 32 - 1e-9);
    QVERIFY(frame.imgV_ImageViewFrame().isNull());
    QVERIFY(frame.clt_CollectionFrame().isNull());
}

void TestQDFrame::pictureGrid_data()
{
    QTest::addColumn<QVariantList>("media");
    QTest::addColumn<QSizeF>("grid");
    // Each cell side at 320 is ((320 × 14.7 / 20 − 20) − 4) / 3 = 70.4. Two columns with one gap
    // of 2 give 142.8, and three columns with two gaps give 215.2. Two and four pictures use two
    // columns, other counts use three, and the number of rows follows the count.
    QTest::newRow("2: 2 by 1") << pictures(2) << QSizeF(142.8, 70.4);
    QTest::newRow("3: 3 by 1") << pictures(3) << QSizeF(215.2, 70.4);
    QTest::newRow("4: 2 by 2") << pictures(4) << QSizeF(142.8, 142.8);
    QTest::newRow("5: 3 by 2") << pictures(5) << QSizeF(215.2, 142.8);
    QTest::newRow("6: 3 by 2") << pictures(6) << QSizeF(215.2, 142.8);
    QTest::newRow("7: 3 by 3") << pictures(7) << QSizeF(215.2, 215.2);
    QTest::newRow("9: 3 by 3") << pictures(9) << QSizeF(215.2, 215.2);
    // Null entries don't count, so one real picture makes a single cell and none leaves the grid
    // empty.
    QTest::newRow("one of two null: 1 by 1") << pictures(1, 1) << QSizeF(70.4, 70.4);
    QTest::newRow("all null: nothing") << pictures(0, 3) << QSizeF(0, 0);
}

void TestQDFrame::pictureGrid()
{
    QFETCH(QVariantList, media);
    QFETCH(QSizeF, grid);
    const QDFrame frame = frameOf(themeRow("1", media));
    // "色彩" in 16 points: 32 by 19.2 under the name line.
    QCOMPARE(r2(frame.lbl_TextMessgerFrame()), QRectF(56.8, 36.8, 32, 19.2));
    // The grid starts 10 below the text bottom (56 + 10 = 66), and the row adds the grid plus a 40
    // band below.
    QCOMPARE(r2(frame.clt_CollectionFrame()), QRectF(QPointF(56.8, 66), grid));
    QVERIFY(frame.imgV_ImageViewFrame().isNull());
    QCOMPARE(r2(frame.cellHeight()), r2(66 + grid.height() + 40));
}

void TestQDFrame::singlePicture_data()
{
    QTest::addColumn<QSizeF>("screen");
    QTest::addColumn<QString>("mediaType");
    QTest::addColumn<QVariantList>("media");
    QTest::addColumn<QSizeF>("picture");
    const QSizeF narrow = ScreenMetrics::narrowSize;
    const auto sized = [](const QVariant &w, const QVariant &h) {
        return QVariantList{QVariantMap{{"MediaType", 1}, {"Width", w}, {"Height", h}}};
    };
    // A single picture or video keeps its aspect and is scaled down to fit, never up. 2000 by 1000
    // shrinks to the 215.2 width, giving 107.6 high. A size that can't be read gives a 240 by 200
    // box, and sizes sent as text are read as numbers.
    QTest::newRow("wide 2000x1000") << narrow << "1" << sized(2000, 1000) << QSizeF(215.2, 107.6);
    // This one is bound by height: capped at 142 high, the picture becomes 71 wide.
    QTest::newRow("tall 1000x2000") << narrow << "1" << sized(1000, 2000) << QSizeF(71, 142);
    QTest::newRow("tall at 375") << QSizeF(375, 667) << "1" << sized(600, 1200) << QSizeF(83.38, 166.75);
    QTest::newRow("small kept") << narrow << "1" << sized(100, 50) << QSizeF(100, 50);
    QTest::newRow("sizes as text") << narrow << "1" << sized("200", "100") << QSizeF(200, 100);
    QTest::newRow("no height") << narrow << "1" << QVariantList{QVariantMap{{"Width", 800}}}
                               << QSizeF(240, 200);
    QTest::newRow("null entry") << narrow << "1" << pictures(0, 1) << QSizeF(240, 200);
    QTest::newRow("empty list") << narrow << "1" << QVariantList() << QSizeF(240, 200);
    QTest::newRow("video without size")
        << narrow << "3" << QVariantList{QVariantMap{{"MediaType", 3}}} << QSizeF(240, 200);
    QTest::newRow("video 1280x720") << narrow << "3" << sized(1280, 720) << QSizeF(215.2, 121.05);
    // For a video only the first entry's size counts, even with further entries after it.
    QTest::newRow("video of several entries uses the first")
        << narrow << "3" << (sized(100, 50) + pictures(2)) << QSizeF(100, 50);
}

void TestQDFrame::singlePicture()
{
    QFETCH(QSizeF, screen);
    QFETCH(QString, mediaType);
    QFETCH(QVariantList, media);
    QFETCH(QSizeF, picture);
    ScreenMetrics::setSize(screen);
    const QDFrame frame = frameOf(themeRow(mediaType, media));
    const QRectF text = frame.lbl_TextMessgerFrame();
    // The picture sits 10 below the text, on the text's left edge.
    QCOMPARE(r2(frame.imgV_ImageViewFrame()), r2(QRectF(QPointF(text.x(), text.bottom() + 10), picture)));
    QVERIFY(frame.clt_CollectionFrame().isNull());
}

void TestQDFrame::emptyTextInPictureRowTakesNoRoom()
{
    // For pictures ("1") and videos ("3") alike, empty text gets a zero-size frame, so the media
    // starts just 10 below it, at 46.8.
    for (const char *kind : {"1", "3"}) {
        const QDFrame frame = frameOf(themeRow(kind, pictures(1), ""));
        QCOMPARE(r2(frame.lbl_TextMessgerFrame()), QRectF(56.8, 36.8, 0, 0));
        QCOMPARE(r2(frame.imgV_ImageViewFrame()).topLeft(), QPointF(56.8, 46.8));
    }
}

void TestQDFrame::voiceBox()
{
    const QDFrame frame = frameOf(themeRow("2", {QVariantMap{{"MediaType", 2}}}));
    // The box takes the three-column grid width, 215.2, and is 55 high. Its child frames are
    // relative to the box: the audio icon fills the left 55 and the description the remaining
    // 215.2 − 55 = 160.2. The row is 36.8 + 55 + 40 = 131.8.
    QCOMPARE(r2(frame.vi_frameBackViewFrame()), QRectF(56.8, 36.8, 215.2, 55));
    QCOMPARE(frame.img_pictureAudioFrame(), QRectF(0, 0, 55, 55));
    QCOMPARE(r2(frame.lbl_contentDescriptionFrame()), QRectF(55, 0, 160.2, 55));
    // The text shows inside the box.
    QVERIFY(frame.lbl_TextMessgerFrame().isNull());
    QCOMPARE(r2(frame.cellHeight()), 131.8);
}

void TestQDFrame::otherMediaKindShowsOnlyThePlace()
{
    // Kind "4" lays out neither text nor pictures, which leaves only the 40 band for the bottom
    // line.
    QVariantMap dic = themeRow("4", pictures(3));
    QDFrame frame = frameOf(dic);
    QVERIFY(frame.lbl_TextMessgerFrame().isNull());
    QVERIFY(frame.clt_CollectionFrame().isNull());
    QCOMPARE(frame.cellHeight(), 40.0);
    dic.insert("Address", "北京");
    frame = frameOf(dic);
    // The place block starts at the top of the row.
    QCOMPARE(r2(frame.lbl_AddressFrame()), QRectF(71.8, 10, 36, 14.4));
    // The place follows its 15-wide icon (56.8 + 15 = 71.8), and the row is 10 + 14.4 + 40 = 64.4.
    QCOMPARE(r2(frame.cellHeight()), 64.4);
}

void TestQDFrame::place_data()
{
    QTest::addColumn<QVariantMap>("dic");
    QTest::addColumn<QRectF>("icon");
    QTest::addColumn<QRectF>("place");
    QTest::addColumn<qreal>("row");
    QVariantMap voice = themeRow("2", {QVariantMap{{"MediaType", 2}}});
    voice.insert("Address", "广州美院");
    // With media the glyph is measured in front of the name: "€广州美院", 5 units.
    QTest::newRow("voice, place") << voice << QRectF(56.8, 101.8, 15, 14.4) << QRectF(71.8, 101.8, 60, 14.4)
                                  << 156.2;
    // A number is shown as its digits: the glyph and "31" make 3 units, 36 wide.
    voice.insert("Address", 31);
    QTest::newRow("place sent as a number")
        << voice << QRectF(56.8, 101.8, 15, 14.4) << QRectF(71.8, 101.8, 36, 14.4) << 156.2;
    voice.insert("Address", "");
    // An empty or null place keeps the icon's width at zero height and sits right at the box
    // bottom, 91.8, with no 10 gap, so the row stays at 131.8.
    QTest::newRow("empty place: no gap")
        << voice << QRectF(56.8, 91.8, 15, 0) << QRectF(71.8, 91.8, 0, 0) << 131.8;
    voice.insert("Address", QVariant::fromValue(nullptr));
    QTest::newRow("null place") << voice << QRectF(56.8, 91.8, 15, 0) << QRectF(71.8, 91.8, 0, 0) << 131.8;
    // The place sits 10 below the text bottom of 58.4, and the row is 68.4 + 14.4 + 40 = 122.8.
    const QVariantMap plain{{"PostUserName", "小林"}, {"Content", "今天画了静物"}, {"Address", "广州美院"}};
    // Without media the bare name is measured: 4 units.
    QTest::newRow("no media, place") << plain << QRectF(56.8, 68.4, 15, 14.4) << QRectF(71.8, 68.4, 48, 14.4)
                                     << 122.8;
}

void TestQDFrame::place()
{
    QFETCH(QVariantMap, dic);
    QFETCH(QRectF, icon);
    QFETCH(QRectF, place);
    QFETCH(qreal, row);
    const QDFrame frame = frameOf(dic);
    QCOMPARE(r2(frame.lbl_AddressIconFrame()), icon);
    QCOMPARE(r2(frame.lbl_AddressFrame()), place);
    QCOMPARE(r2(frame.cellHeight()), row);
}

void TestQDFrame::bottomLine_data()
{
    QTest::addColumn<QSizeF>("screen");
    QTest::addColumn<QRectF>("more");
    QTest::addColumn<qreal>("commentGlyphX");
    // The more button starts at w − w × 3 / 20, which is 272 at 320. It is 25 high and 35 above
    // the row bottom (98.4 − 35 = 63.4), and the comment glyph starts at half the width.
    QTest::newRow("320") << QSizeF(ScreenMetrics::narrowSize) << QRectF(272, 63.4, 68, 25) << 160.0;
    QTest::newRow("375") << QSizeF(ScreenMetrics::defaultSize) << QRectF(318.75, 72, 76.25, 25) << 187.5;
}

void TestQDFrame::bottomLine()
{
    QFETCH(QSizeF, screen);
    QFETCH(QRectF, more);
    QFETCH(qreal, commentGlyphX);
    ScreenMetrics::setSize(screen);
    const QDFrame frame = frameOf(QVariantMap{
        {"PostUserName", "小林"}, {"Content", "今天画了静物"}, {"PraiseNum", 12}, {"CommNum", "3"}});
    // The counts line sits 30 above the row bottom.
    const qreal line = frame.cellHeight() - 30;
    // The likes glyph lines up with the text column, 10 past the head.
    const qreal left = frame.img_HeadFrame().right() + 10;
    QCOMPARE(r2(frame.lbl_OpenFrame()), more);
    QCOMPARE(r2(frame.lbl_zambiaCountIconFrame()), r2(QRectF(left, line, 20, 20)));
    QCOMPARE(r2(frame.lbl_commentCountIconFrame()), r2(QRectF(commentGlyphX, line, 20, 20)));
    // "12" is 24 wide, plus 5; "3" is 12 wide.
    QCOMPARE(r2(frame.lbl_zambiaCountFrame()), r2(QRectF(left + 30, line, 29, 20)));
    // Each count starts 30 right of its glyph.
    QCOMPARE(r2(frame.lbl_commentCountFrame()), r2(QRectF(commentGlyphX + 30, line, 12, 20)));
}

void TestQDFrame::countKeepsItsWidthAfterLikes()
{
    // Changing the model in place after layout doesn't recompute the frame. The likes count keeps
    // the width measured for the first value, while the model does hold the new one.
    QDFrame frame = frameOf(themeRow("1", pictures(4)));
    const QRectF before = frame.lbl_zambiaCountFrame();
    frame.qdDataModel().QD_PraiseNum = QStringLiteral("12345");
    frame.qdDataModel().QD_IsPraise = QStringLiteral("1");
    QCOMPARE(frame.lbl_zambiaCountFrame(), before);
    QCOMPARE(frame.qdDataModel().QD_PraiseNum, QStringLiteral("12345"));
}

// The label engine itself: limits for empty texts, measured texts within their limits, and the
// sizes that take no measuring.
void TestQDFrame::realEngine_data()
{
    QTest::addColumn<QSizeF>("screen");
    QTest::newRow("320") << QSizeF(ScreenMetrics::narrowSize);
    QTest::newRow("375") << QSizeF(ScreenMetrics::defaultSize);
}

void TestQDFrame::realEngine()
{
    QFETCH(QSizeF, screen);
    // Clears the fixed measurer so the real engine measures. Real widths depend on the fonts, so
    // only limits and sizes that need no measuring are compared exactly.
    QDFrame::setMeasurer({});
    ScreenMetrics::setSize(screen);
    const qreal w = screen.width();
    QVariantMap dic = themeRow("1", pictures(4));
    dic.insert("PostUserName", "");
    dic.insert("Grade", 0);
    const QDFrame frame = frameOf(dic);
    // An empty name and a zero grade get their limits: w × 4 / 10 by w / 20, and w × 1.5 / 20 by w
    // / 20.
    QCOMPARE(frame.lbl_UserNameFrame().size(), QSizeF(w * 4 / 10, w / 20));
    QCOMPARE(frame.lbl_GradeFrame().size(), QSizeF(w * 1.5 / 20, w / 20));
    const QSizeF text = frame.lbl_TextMessgerFrame().size();
    QVERIFY(text.width() > 0 && text.width() <= w * 14 / 20);
    QVERIFY(text.height() > 0 && text.height() <= 100);
    // Four pictures make a 2 by 2 grid, so its side is two cells plus one gap of 2.
    const qreal side = ((w * 14.7 / 20 - 20) - 4) / 3;
    QCOMPARE(frame.clt_CollectionFrame().size(), QSizeF(side * 2 + 2, side * 2 + 2));
    QCOMPARE(frame.clt_CollectionFrame().x(), w * 2.3 / 20 + 20);
    QCOMPARE(frame.lbl_OpenFrame().x(), w - w * 3 / 20);
    const QSizeF time = frame.lbl_SendTimeFrame().size();
    QVERIFY(time.width() > 0 && time.width() <= w * 3.5 / 20);
    // The time is right-aligned w / 20 in from the edge, whatever its measured width.
    QCOMPARE(frame.lbl_SendTimeFrame().right(), w - w / 20);
    // These worked 320 numbers match the fixed-measurer tests because none of them depends on
    // measuring.
    if (w == 320) {
        QCOMPARE(r2(frame.clt_CollectionFrame()).size(), QSizeF(142.8, 142.8));
        QCOMPARE(r2(frame.clt_CollectionFrame().x()), 56.8);
        QCOMPARE(frame.lbl_OpenFrame().x(), 272.0);
    }
}

void TestQDFrame::engineMeasuresAsTheLabelsDraw_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qreal>("pointSize");
    QTest::addColumn<QSizeF>("limit");
    // The limits are those of a 375-wide screen: the name box is 375 × 4 / 10 = 150 by 375 / 20 =
    // 18.75. Grade and age are near 375 × 1.5 / 20 and 375 × 3.5 / 20, and the long text is 375 ×
    // 14 / 20 = 262.5 by 100.
    const QSizeF nameBox(150, 18.75);
    QTest::newRow("name") << QStringLiteral("林晓画") << 14.0 << nameBox;
    QTest::newRow("latin name") << QStringLiteral("Lin Xiao") << 14.0 << nameBox;
    QTest::newRow("grade") << QStringLiteral("高三") << 12.0 << QSizeF(28.1, 18.75);
    QTest::newRow("age") << QStringLiteral("12分钟前") << 13.0 << QSizeF(65.6, 18.75);
    QTest::newRow("count") << QStringLiteral("1024") << 12.0 << QSizeF(50, 20);
    QTest::newRow("trailing space") << QStringLiteral("小林 ") << 14.0 << nameBox;
    QTest::newRow("line break") << QStringLiteral("小林\n画室") << 14.0 << QSizeF(150, 100);
    QTest::newRow("wider than its box")
        << QStringLiteral("杭州中国美术学院附中") << 14.0 << QSizeF(60, 18.75);
    QTest::newRow("long text") << QStringLiteral("今天画了一组静物，衬布的褶皱还要再整理一下主次") << 16.0
                               << QSizeF(262.5, 100);
}

void TestQDFrame::engineMeasuresAsTheLabelsDraw()
{
    // Rows are laid out with the engine's sizes and the labels then draw in those frames: a size
    // off by a pixel cuts a name or an age short.
    QFETCH(QString, text);
    QFETCH(qreal, pointSize);
    QFETCH(QSizeF, limit);
    // The engine must match the system font at the same point size, including for trailing spaces,
    // line breaks and text wider than its box.
    QCOMPARE(QDFrame::engineMeasure(text, pointSize, limit),
             TextMeasure::size(text, Fonts::system(pointSize), limit));
}

QTEST_MAIN(TestQDFrame)
#include "tst_qdframe.moc"
