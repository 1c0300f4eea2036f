/*
 * Tests QDVideoCollectionFrame, which turns a QDVideoCollectionModel and a screen width into the
 * cell's height and the rectangles of its picture, bottom strip and caption parts. It also tests
 * the model's reading of server dictionaries into text. Dictionaries come from JSON text, so
 * numbers, texts, nulls and absent keys reach the model as a parsed reply gives them. The layout
 * cases pin the cover-driven height, the fallback used when a size is absent or unbelievable, and
 * every caption rectangle on a 375-point screen.
 */
#include "videos/QDVideoCollectionFrame.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

// Items read from server dictionaries and the cell layout they give.
class TestQDVideoCollectionFrame : public QObject
{
    Q_OBJECT
private slots:
    void cellHeightFollowsTheCover_data();
    void cellHeightFollowsTheCover();
    void stripAndCaptionAtW375();
    void valuesReadAsText_data();
    void valuesReadAsText();
};

namespace {
// Takes the document's object(), so an array or unparsable text gives an empty map.
QVariantMap dictOf(const char *json)
{
    return QJsonDocument::fromJson(json).object().toVariantMap();
}
} // namespace

void TestQDVideoCollectionFrame::cellHeightFollowsTheCover_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<qreal>("screen");
    QTest::addColumn<qreal>("height");
    QTest::addColumn<qreal>("stripY");
    // W 375: column 180, strip 46 points.
    QTest::newRow("no size") << "{}" << 375.0 << 101.25 << 55.25;
    QTest::newRow("both null") << R"({"CoverImageWidth":null,"CoverImageHeight":null})" << 375.0 << 101.25
                               << 55.25;
    // With a usable size the height is column × height / width: 180 × 1280 / 720 = 320, and the
    // strip starts at 320 - 46 = 274. Sizes given as text give the same result.
    QTest::newRow("720 x 1280") << R"({"CoverImageWidth":720,"CoverImageHeight":1280})" << 375.0 << 320.0
                                << 274.0;
    QTest::newRow("sizes as text") << R"({"CoverImageWidth":"720","CoverImageHeight":"1280"})" << 375.0
                                   << 320.0 << 274.0;
    QTest::newRow("height without width is no size")
        << R"({"CoverImageHeight":1280})" << 375.0 << 101.25 << 55.25;
    QTest::newRow("height with width 0")
        << R"({"CoverImageWidth":0,"CoverImageHeight":1280})" << 375.0 << 101.25 << 55.25;
    QTest::newRow("width without height") << R"({"CoverImageWidth":360})" << 375.0 << 101.25 << 55.25;
    // 1800 x 100 would scale to 10 points: the cell keeps its strip's height.
    QTest::newRow("far wider than tall")
        << R"({"CoverImageWidth":1800,"CoverImageHeight":100})" << 375.0 << 46.0 << 0.0;
    // Sizes past belief (a side over 16384, a shape beyond 1:20 or 20:1) are no size at all.
    QTest::newRow("1 x 2147483647") << R"({"CoverImageWidth":1,"CoverImageHeight":2147483647})" << 375.0
                                    << 101.25 << 55.25;
    QTest::newRow("2147483647 x 1") << R"({"CoverImageWidth":2147483647,"CoverImageHeight":1})" << 375.0
                                    << 101.25 << 55.25;
    // 100 x 2000 is exactly 1:20 and is still believed: 180 × 20 = 3600 tall, with the strip at
    // 3554. One more unit, 2001, tips it to the fallback.
    QTest::newRow("1:20 is believed")
        << R"({"CoverImageWidth":100,"CoverImageHeight":2000})" << 375.0 << 3600.0 << 3554.0;
    QTest::newRow("past 1:20") << R"({"CoverImageWidth":100,"CoverImageHeight":2001})" << 375.0 << 101.25
                               << 55.25;
    QTest::newRow("20:1 is believed")
        << R"({"CoverImageWidth":2000,"CoverImageHeight":100})" << 375.0 << 46.0 << 0.0;
    QTest::newRow("past 20:1") << R"({"CoverImageWidth":2001,"CoverImageHeight":100})" << 375.0 << 101.25
                               << 55.25;
    // 16384 is still accepted for each side. A square cover gives a height equal to the 180
    // column, with the strip at 134.
    QTest::newRow("16384 square") << R"({"CoverImageWidth":16384,"CoverImageHeight":16384})" << 375.0 << 180.0
                                  << 134.0;
    QTest::newRow("a side over 16384")
        << R"({"CoverImageWidth":16385,"CoverImageHeight":16385})" << 375.0 << 101.25 << 55.25;
    QTest::newRow("negative") << R"({"CoverImageWidth":-720,"CoverImageHeight":-1280})" << 375.0 << 101.25
                              << 55.25;
    // Text that parses to infinity or NaN counts as no size, just as negative sides do.
    QTest::newRow("not finite") << R"({"CoverImageWidth":"720","CoverImageHeight":"inf"})" << 375.0 << 101.25
                                << 55.25;
    QTest::newRow("not a number") << R"({"CoverImageWidth":"720","CoverImageHeight":"nan"})" << 375.0
                                  << 101.25 << 55.25;
    // On a 320 screen the column is 152.5 wide, so a square cover is 152.5 tall. The strip there
    // is 40.5 points, which puts it at 112.
    QTest::newRow("square at 320") << R"({"CoverImageWidth":640,"CoverImageHeight":640})" << 320.0 << 152.5
                                   << 152.5 - 40.5;
}

void TestQDVideoCollectionFrame::cellHeightFollowsTheCover()
{
    QFETCH(QString, json);
    QFETCH(qreal, screen);
    const QDVideoCollectionFrame frame(
        QDVideoCollectionModel::QDVideoCollectionModelDict(dictOf(json.toUtf8().constData())), screen);
    QTEST(frame.cellHeight(), "height");
    QTEST(frame.videoF_Back().y(), "stripY");
    // Every row also checks that the picture fills the cell's height and that the cell is never
    // shorter than its strip.
    QCOMPARE(frame.videoF_Picture().height(), frame.cellHeight());
    QVERIFY(frame.cellHeight() >= frame.videoF_Back().height());
}

void TestQDVideoCollectionFrame::stripAndCaptionAtW375()
{
    const QDVideoCollectionFrame frame(QDVideoCollectionModel::QDVideoCollectionModelDict({}), 375);
    // Caption at 375 across the 180 column: a 36-point head at x 0, y 5, then the title from x 41
    // (36 + 5), 134 wide, ending at 175. Below the title come icon 20 and count 47, twice, at x
    // 41, 61, 108 and 128, again ending at 175 with a 5-point margin.
    QCOMPARE(frame.videoF_Picture(), QRectF(0, 0, 180, 101.25));
    QCOMPARE(frame.videoF_Back(), QRectF(0, 55.25, 180, 46));
    QCOMPARE(frame.videoF_Header(), QRectF(0, 5, 36, 36));
    QCOMPARE(frame.videoF_Title(), QRectF(41, 5, 134, 18));
    QCOMPARE(frame.videoF_ThumbsUpIcon(), QRectF(41, 23, 20, 18));
    QCOMPARE(frame.videoF_ThumbsUpCount(), QRectF(61, 23, 47, 18));
    QCOMPARE(frame.videoF_CommentIcon(), QRectF(108, 23, 20, 18));
    QCOMPARE(frame.videoF_CommentCount(), QRectF(128, 23, 47, 18));
}

void TestQDVideoCollectionFrame::valuesReadAsText_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("titleIsNull");
    QTest::addColumn<QString>("praise");
    QTest::addColumn<QString>("comments");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("msgId");
    // CommCount 3.7 reads as "3", so a fractional count is cut to its whole part. Numeric width
    // and MsgID become decimal text.
    QTest::newRow("numbers")
        << R"({"VideoTitle":"舞","PraiseCount":7,"CommCount":3.7,"CoverImageWidth":720,"MsgID":123})"
        << "舞" << false << "7"
        << "3"
        << "720"
        << "123";
    QTest::newRow("texts")
        << R"({"VideoTitle":"","PraiseCount":"7","CommCount":"12","CoverImageWidth":"720","MsgID":"M1"})"
        << "" << false << "7"
        << "12"
        << "720"
        << "M1";
    // A null title gives empty but non-null text, and a null width gives empty text. The missing
    // row differs: a null title, and "0" for the width as for the counts. Null counts also read
    // "0".
    QTest::newRow("nulls")
        << R"({"VideoTitle":null,"PraiseCount":null,"CommCount":null,"CoverImageWidth":null,"MsgID":null})"
        << "" << false << "0"
        << "0"
        << ""
        << "";
    QTest::newRow("missing") << "{}"
                             << "" << true << "0"
                             << "0"
                             << "0"
                             << "";
    // Counts that are not numbers, the text "many" and an array, read as "0". The absent title and
    // width take the missing-key results.
    QTest::newRow("junk counts") << R"({"PraiseCount":"many","CommCount":[1]})"
                                 << "" << true << "0"
                                 << "0"
                                 << "0"
                                 << "";
}

void TestQDVideoCollectionFrame::valuesReadAsText()
{
    QFETCH(QString, json);
    const QDVideoCollectionModel model =
        QDVideoCollectionModel::QDVideoCollectionModelDict(dictOf(json.toUtf8().constData()));
    QTEST(model.VideoM_VideoTitle, "title");
    // isNull is checked apart from the value, because comparing the text alone cannot tell an
    // empty QString from a null one.
    QTEST(model.VideoM_VideoTitle.isNull(), "titleIsNull");
    QTEST(model.VideoM_PraiseCount, "praise");
    QTEST(model.VideoM_CommCount, "comments");
    QTEST(model.VideoM_CoverImageWidth, "width");
    QTEST(model.VideoM_MsgID, "msgId");
}

QTEST_GUILESS_MAIN(TestQDVideoCollectionFrame)
#include "tst_qdvideocollectionframe.moc"
