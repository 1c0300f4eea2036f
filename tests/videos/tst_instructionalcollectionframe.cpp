/*
 * Checks how the teaching-video list item reads its dictionary and how its frame places the cover,
 * title and popularity line at a given screen width. A model is built from a dictionary and turned
 * into a frame for a screen width, and the frame's rectangles are compared with values computed
 * from the column width. A cell is then given two frames in turn, to show that the second replaces
 * every label text of the first.
 */
#include "platform/ui/Fonts.h"
#include "platform/ui/TextMeasure.h"
#include "videos/InstructionalCollectionCell.h"
#include "videos/InstructionalCollectionFrame.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <QApplication>
#include <QTest>

class TestInstructionalCollectionFrame : public QObject
{
    Q_OBJECT
private slots:
    void recordReadsEveryValueAsText_data();
    void recordReadsEveryValueAsText();
    void coverHeight_data();
    void coverHeight();
    void captionAndCountShareTheLineUnderTheTitle();
    void reusedCellKeepsNothingOfItsEarlierVideo();
};

void TestInstructionalCollectionFrame::recordReadsEveryValueAsText_data()
{
    QTest::addColumn<QVariantMap>("dict");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("readCount");
    QTest::addColumn<QString>("width");
    QTest::addColumn<bool>("titleHasValue");
    // Numbers become text and fractions are cut: 12.7 reads as "12".
    QTest::newRow("numbers") << QVariantMap{{"VideoTitle", "速写"},
                                            {"ReadCount", 12.7},
                                            {"CoverImageWidth", 720}}
                             << "速写"
                             << "12"
                             << "720" << true;
    QTest::newRow("texts") << QVariantMap{{"VideoTitle", 5}, {"ReadCount", "30"}, {"CoverImageWidth", "640"}}
                           << "5"
                           << "30"
                           << "640" << true;
    // A null title becomes an empty but non-null string. A null read count becomes "0", while a
    // null width becomes empty.
    QTest::newRow("nulls") << QVariantMap{{"VideoTitle", QVariant::fromValue(nullptr)},
                                          {"ReadCount", QVariant::fromValue(nullptr)},
                                          {"CoverImageWidth", QVariant::fromValue(nullptr)}}
                           << ""
                           << "0"
                           << "" << true;
    // A missing title stays a null string, while a missing count and a missing width both read
    // "0".
    QTest::newRow("missing") << QVariantMap{} << QString() << "0"
                             << "0" << false;
}

void TestInstructionalCollectionFrame::recordReadsEveryValueAsText()
{
    QFETCH(QVariantMap, dict);
    QFETCH(QString, title);
    QFETCH(QString, readCount);
    QFETCH(QString, width);
    QFETCH(bool, titleHasValue);
    const InstructionalCollectionModel model =
        InstructionalCollectionModel::QDInstructionalCollectionModelDict(dict);
    QCOMPARE(model.InstructionalM_VideoTitle, title);
    QCOMPARE(!model.InstructionalM_VideoTitle.isNull(), titleHasValue);
    QCOMPARE(model.InstructionalM_ReadCount, readCount);
    QCOMPARE(model.InstructionalM_CoverImageWidth, width);
    const QList<InstructionalCollectionModel> list =
        InstructionalCollectionModel::modelsWithArray({dict, QStringLiteral("no dictionary")});
    QCOMPARE(list.size(), 2);
    QCOMPARE(list.at(1).InstructionalM_ReadCount, QStringLiteral("0"));
}

void TestInstructionalCollectionFrame::coverHeight_data()
{
    QTest::addColumn<qreal>("screen");
    QTest::addColumn<QVariant>("width");
    QTest::addColumn<QVariant>("height");
    QTest::addColumn<qreal>("coverHeight"); // of the column width
    // The cover's height is given as a fraction of the column width. The 0.5625 value is the
    // fallback used when the size cannot be trusted.
    QTest::newRow("landscape 375") << 375.0 << QVariant(1280) << QVariant(720) << 0.5625;
    QTest::newRow("portrait 320") << 320.0 << QVariant(720) << QVariant(960) << 960.0 / 720;
    QTest::newRow("square") << 375.0 << QVariant(800) << QVariant(800) << 1.0;
    QTest::newRow("no size") << 375.0 << QVariant(0) << QVariant::fromValue(nullptr) << 0.5625;
    QTest::newRow("height without width") << 375.0 << QVariant(0) << QVariant(900) << 0.5625;
    QTest::newRow("width without height") << 375.0 << QVariant(900) << QVariant(0) << 0.5625;
    // Sizes no picture has are no size at all, as in the entertainment grid.
    QTest::newRow("1 x 2147483647") << 375.0 << QVariant(1) << QVariant(2147483647) << 0.5625;
    // The ratio is 1, yet the fallback is used, so an absurd size is rejected even when its ratio
    // is plain.
    QTest::newRow("1e308 square") << 375.0 << QVariant(1e308) << QVariant(1e308) << 0.5625;
    // A ratio of 2001/100 = 20.01 passes the 1:20 limit and falls back. The next row shows that
    // exactly 20 is kept.
    QTest::newRow("past 1:20") << 375.0 << QVariant(100) << QVariant(2001) << 0.5625;
    QTest::newRow("1:20 is believed") << 320.0 << QVariant(100) << QVariant(2000) << 20.0;
    QTest::newRow("\"NaN\"") << 375.0 << QVariant("NaN") << QVariant("NaN") << 0.5625;
    // Text values are parsed too, and a text infinity counts as no size.
    QTest::newRow("\"inf\" high") << 375.0 << QVariant("720") << QVariant("inf") << 0.5625;
}

void TestInstructionalCollectionFrame::coverHeight()
{
    QFETCH(qreal, screen);
    QFETCH(QVariant, width);
    QFETCH(QVariant, height);
    QFETCH(qreal, coverHeight);
    const InstructionalCollectionModel model =
        InstructionalCollectionModel::QDInstructionalCollectionModelDict(
            {{"CoverImageWidth", width}, {"CoverImageHeight", height}});
    const InstructionalCollectionFrame frame(model, screen);
    // Two columns with 15 between them. On a 375 screen c = 180, so the landscape row gives a
    // 101.25 picture, a title at 106.25 of height 18, and a cell of 142.25.
    const qreal c = (screen - 15) * 0.5;
    QCOMPARE(frame.instructionalF_Picture(), QRectF(0, 0, c, c * coverHeight));
    QCOMPARE(frame.instructionalF_Title(), QRectF(0, c * coverHeight + 5, c, c / 10));
    // The cell is the picture, a 5 gap, the title line, and one more line of the same height for
    // the popularity.
    QCOMPARE(frame.cellHeight(), c * coverHeight + 5 + 2 * c / 10);
}

void TestInstructionalCollectionFrame::captionAndCountShareTheLineUnderTheTitle()
{
    const InstructionalCollectionFrame frame(InstructionalCollectionModel::QDInstructionalCollectionModelDict(
                                                 {{"CoverImageWidth", 1280}, {"CoverImageHeight", 720}}),
                                             375);
    const qreal c = 180;
    // The caption's width is measured in one line of the 13-point system font, boxed by the column
    // width and the line height.
    const qreal p =
        TextMeasure::size(QStringLiteral("人气\uFF1A"), Fonts::system(13), QSizeF(c, c / 10), 1).width();
    // Keeps the layout check meaningful: a measured width of zero or of the whole column would
    // make the split trivial.
    QVERIFY(p > 20 && p < c / 2);
    const QRectF title = frame.instructionalF_Title();
    QCOMPARE(frame.instructionalF_Popularity(), QRectF(0, title.bottom(), p, c / 10));
    // The caption and the count share the line under the title; the count takes whatever width the
    // caption leaves.
    QCOMPARE(frame.instructionalF_PopularityCount(), QRectF(p, title.bottom(), c - p, c / 10));
}

void TestInstructionalCollectionFrame::reusedCellKeepsNothingOfItsEarlierVideo()
{
    InstructionalCollectionCell cell;
    cell.setQdInstructionalFrame(
        InstructionalCollectionFrame(InstructionalCollectionModel::QDInstructionalCollectionModelDict(
                                         {{"VideoTitle", "色彩"}, {"ReadCount", 9}}),
                                     375));
    QCOMPARE(cell.instructional_Title()->text(), QStringLiteral("色彩"));
    QCOMPARE(cell.instructional_Popularity()->text(), QStringLiteral("人气\uFF1A"));
    QCOMPARE(cell.instructional_PopularityCount()->text(), QStringLiteral("9"));
    // The second frame has no title and a null count, so stale texts from the first would show
    // here.
    cell.setQdInstructionalFrame(
        InstructionalCollectionFrame(InstructionalCollectionModel::QDInstructionalCollectionModelDict(
                                         {{"ReadCount", QVariant::fromValue(nullptr)}}),
                                     375));
    QCOMPARE(cell.instructional_Title()->text(), QString());
    QCOMPARE(cell.instructional_PopularityCount()->text(), QStringLiteral("0"));
}

QTEST_MAIN(TestInstructionalCollectionFrame)
#include "tst_instructionalcollectionframe.moc"
