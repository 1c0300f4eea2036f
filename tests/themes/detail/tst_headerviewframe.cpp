/*
 * Checks the layout HeaderViewFrame computes for a theme header. Each test builds an Entity_Theme
 * from a base dictionary with a few keys overridden, hands it to setEntityModel, then reads back
 * rectangles and the cell height. The expected figures share one geometry: a content column from x
 * 80, media from y 66 under the text block, and a count row 30 above the cell's bottom. init and
 * cleanup wrap every test in FixedAdvanceScreen::use and done, and the text widths expected below,
 * such as 12 per character in the count labels, count on it. Rectangles with fractional sides are
 * compared through hundredths.
 */
#include "themes/detail/HeaderViewFrame.h"

#include "FixedAdvance.h"
#include "platform/ui/ScreenMetrics.h"
#include "themes/model/QDFrame.h"

#include <QTest>

namespace {

// Builds a plain text theme with no media, no place and counts 7 and 3, then lets extra override
// any of its keys.
Entity_Theme theme(const QVariantMap &extra)
{
    QVariantMap dic{{"ThemeID", "501"},   {"UserID", "77"},        {"PostUserName", "小林"},
                    {"SendTime", "刚刚"}, {"Content", "色彩练习"}, {"IsHaveMedia", "0"},
                    {"MediaType", "0"},   {"PraiseNum", "7"},      {"CommNum", "3"},
                    {"MsgType", "0"},     {"Address", ""}};
    // QVariantMap::insert replaces an existing key, so extra wins over the base value, e.g.
    // {"Content", ""} empties the text.
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        dic.insert(it.key(), it.value());
    // The lambda hands each string back unchanged, so the values reach the model as written.
    return Entity_Theme::EntityThemeWithDict(dic, [](const QString &t) { return t; });
}

// One picture entry whose Width and Height are what the single picture layout scales from.
QVariantMap picture(int w, int h)
{
    return {
        {"MediaID", "9"}, {"MediaType", "1"}, {"MediaUrl", "http://m/1.jpg"}, {"Width", w}, {"Height", h}};
}

// Every picture is 400 by 300; only the count matters to the grid tests.
QVariantList pictures(int n)
{
    QVariantList list;
    for (int i = 0; i < n; ++i)
        list << picture(400, 300);
    return list;
}

} // namespace

class TestHeaderViewFrame : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { FixedAdvanceScreen::use(); }
    void cleanup() { FixedAdvanceScreen::done(); }

    // Expected media size per media kind: kind "1" is a picture, kind "3" an entry with no size at
    // all.
    void singlePictureAndCover_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QVariantList>("media");
        QTest::addColumn<QSizeF>("size");
        // 2000 by 1000 is wider than the 215.2 column, so it is scaled to that width and keeps its
        // 2:1 ratio: 107.6 high.
        QTest::newRow("wide picture scaled to the column")
            << "1" << QVariantList{picture(2000, 1000)} << QSizeF(215.2, 107.6);
        // 100 by 1000 scaled to 142 high keeps its 1:10 ratio: 14.2 wide.
        QTest::newRow("tall picture capped at a quarter screen")
            << "1" << QVariantList{picture(100, 1000)} << QSizeF(14.2, 142);
        QTest::newRow("small picture kept") << "1" << QVariantList{picture(100, 80)} << QSizeF(100, 80);
        // With no Width or Height the frame falls back to 240 by 200; a null entry below gets the
        // same.
        QTest::newRow("sizeless video")
            << "3" << QVariantList{QVariantMap{{"MediaType", "3"}}} << QSizeF(240, 200);
        QTest::newRow("null entry") << "3" << QVariantList{QVariant::fromValue(nullptr)} << QSizeF(240, 200);
    }
    void singlePictureAndCover()
    {
        QFETCH(QString, kind);
        QFETCH(QVariantList, media);
        QFETCH(QSizeF, size);
        HeaderViewFrame frame;
        frame.setEntityModel(theme({{"IsHaveMedia", "1"}, {"MediaType", kind}, {"MediaList", media}}));
        const QRectF rect = hundredths(frame.imgV_ImageViewFrame());
        QCOMPARE(rect.size(), size);
        // Head 16 + 48 wide, content column from 80; 10 under the text block (36.8 + 19.2).
        QCOMPARE(rect.topLeft(), QPointF(80, 66));
        // A single picture or cover never also lays out the grid.
        QCOMPARE(frame.clt_CollectionFrame(), QRectF());
        // No place: the counts sit 30 above the bottom, which is 40 under the media.
        QCOMPARE(hundredths(frame.cellHeight()), hundredths(rect.bottom() + 40));
    }

    // Columns and rows per picture count: four make a square of two, five wrap into three columns.
    void pictureGrid_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::newRow("two") << 2 << 2 << 1;
        QTest::newRow("four in two by two") << 4 << 2 << 2;
        QTest::newRow("five") << 5 << 3 << 2;
        QTest::newRow("nine") << 9 << 3 << 3;
    }
    void pictureGrid()
    {
        QFETCH(int, count);
        QFETCH(int, columns);
        QFETCH(int, rows);
        HeaderViewFrame frame;
        frame.setEntityModel(
            theme({{"IsHaveMedia", "1"}, {"MediaType", "1"}, {"MediaList", pictures(count)}}));
        // Each grid cell is a third of the 215.2 column after two gaps of 2: (215.2 - 4) / 3 =
        // 70.4. Five pictures: 3 × 70.4 + 2 × 2 = 215.2 wide, 2 × 70.4 + 2 = 142.8 high.
        const float side = (float(215.2) - 4.0f) / 3.0f;
        QCOMPARE(
            hundredths(frame.clt_CollectionFrame()),
            hundredths(QRectF(80, 66, side * columns + 2 * (columns - 1), side * rows + 2 * (rows - 1))));
        // The grid and the single picture exclude each other.
        QCOMPARE(frame.imgV_ImageViewFrame(), QRectF());
    }

    void voiceBar()
    {
        HeaderViewFrame frame;
        frame.setEntityModel(theme({{"IsHaveMedia", "1"}, {"MediaType", "2"}}));
        // Media kind "2" puts a 208 by 30 bar where other media start.
        QCOMPARE(frame.vbv_voicBroadFrame(), QRectF(80, 66, 208, 30));
    }

    void minimumHeight_data()
    {
        QTest::addColumn<QVariantMap>("extra");
        QTest::addColumn<qreal>("height");
        // Text-only themes share a floor of 96, so an empty text and one line end equally high.
        QTest::newRow("no media, no text, no place") << QVariantMap{{"Content", ""}} << 96.0;
        QTest::newRow("no media, one line") << QVariantMap{} << 96.0;
        // Media themes have no minimum: text block 0 high, voice bar, then 40.
        QTest::newRow("voice without text")
            << QVariantMap{{"Content", ""}, {"IsHaveMedia", "1"}, {"MediaType", "2"}} << 36.8 + 10 + 30 + 40;
    }
    void minimumHeight()
    {
        QFETCH(QVariantMap, extra);
        QFETCH(qreal, height);
        HeaderViewFrame frame;
        frame.setEntityModel(theme(extra));
        QCOMPARE(hundredths(frame.cellHeight()), height);
        QCOMPARE(frame.lbl_RatingFrame(), QRectF());
        // The divider spans x 15 to 305 in the last 1.5 of the cell, e.g. from 94.5 for a height
        // of 96.
        QCOMPARE(frame.lbl_downLineFrame(), QRectF(15, height - 1.5, 290, 1.5));
    }

    void place_data()
    {
        QTest::addColumn<QVariantMap>("extra");
        QTest::addColumn<QRectF>("icon");
        QTest::addColumn<QRectF>("text");
        // With no address both rectangles stay, 0 high, 10 above the media top, and the text
        // starts right after the 15 wide icon.
        QTest::newRow("empty place: zero high, no gap")
            << QVariantMap{} << QRectF(80, 56, 15, 0) << QRectF(95, 56, 0, 0);
        QTest::newRow("place without media: no glyph measured")
            << QVariantMap{{"Address", "杭州"}} << QRectF(80, 66, 15, 14.4) << QRectF(95, 66, 24, 14.4);
        // The same two characters measure 24 wide without media and 36 with it.
        QTest::newRow("place under media: the glyph is measured too")
            << QVariantMap{{"Address", "杭州"}, {"IsHaveMedia", "1"}, {"MediaType", "2"}}
            << QRectF(80, 106, 15, 14.4) << QRectF(95, 106, 36, 14.4);
    }
    void place()
    {
        QFETCH(QVariantMap, extra);
        QFETCH(QRectF, icon);
        QFETCH(QRectF, text);
        HeaderViewFrame frame;
        frame.setEntityModel(theme(extra));
        QCOMPARE(hundredths(frame.lbl_AddressIconFrame()), icon);
        QCOMPARE(hundredths(frame.lbl_AddressFrame()), text);
    }

    void countRow_data()
    {
        QTest::addColumn<QVariantMap>("extra");
        QTest::addColumn<QString>("praise");
        QTest::addColumn<QString>("comment");
        // Counts above zero are shown as their number.
        QTest::newRow("counts") << QVariantMap{} << "7"
                                << "3";
        QTest::newRow("zero counts are words") << QVariantMap{{"PraiseNum", "0"}, {"CommNum", "0"}} << "赞"
                                               << "评论";
        // A rating theme shows its ScoredCount with 人评分 in place of the comment count, even when
        // CommNum is "0".
        QTest::newRow("rating theme counts raters")
            << QVariantMap{{"MsgType", "2"}, {"ScoredCount", "12"}, {"CommNum", "0"}, {"Meanscore", "8.5"}}
            << "7"
            << "12人评分";
    }
    void countRow()
    {
        QFETCH(QVariantMap, extra);
        QFETCH(QString, praise);
        QFETCH(QString, comment);
        HeaderViewFrame frame;
        frame.setEntityModel(theme(extra));
        QCOMPARE(HeaderViewFrame::praiseText(frame.entityModel()), praise);
        QCOMPARE(HeaderViewFrame::commentText(frame.entityModel()), comment);
        // The count row hangs from the cell's bottom whatever the content above.
        const qreal y = frame.cellHeight() - 30;
        QCOMPARE(frame.lbl_zambiaCountIconFrame(), QRectF(80, y, 20, 20));
        QCOMPARE(frame.lbl_commentCountIconFrame(), QRectF(160, y, 20, 20));
        // Count labels start right after their 20 wide icons and are 12 wide per character, e.g.
        // "12人评分" is 4 characters, 48 wide.
        QCOMPARE(frame.lbl_zambiaCountFrame(), QRectF(100, y, 12.0 * praise.size(), 20));
        QCOMPARE(frame.lbl_commentCountFrame(), QRectF(180, y, 12.0 * comment.size(), 20));
    }

    // A rating theme puts the rating right under the head, centred on it, the score under the
    // rating, and the cell grows to hold them.
    void ratingSitsUnderTheHead()
    {
        HeaderViewFrame frame;
        frame.setEntityModel(theme({{"MsgType", "2"}, {"Meanscore", "8.5"}, {"Content", ""}}));
        const QRectF head = frame.img_HeadFrame();
        const QRectF rating = frame.lbl_RatingFrame();
        QVERIFY(rating.width() > 0);
        QCOMPARE(rating.top(), head.bottom());
        QCOMPARE(rating.center().x(), head.center().x());
        QCOMPARE(frame.lbl_ScoreFrame().top(), rating.bottom());
        QVERIFY(frame.cellHeight() >= frame.lbl_ScoreFrame().bottom());
    }

    // A second setEntityModel must drop the first theme's grid rather than keep it.
    void setTwiceStartsFresh()
    {
        HeaderViewFrame frame;
        frame.setEntityModel(theme({{"IsHaveMedia", "1"}, {"MediaType", "1"}, {"MediaList", pictures(3)}}));
        frame.setEntityModel(theme({}));
        QCOMPARE(frame.clt_CollectionFrame(), QRectF());
    }
};

QTEST_MAIN(TestHeaderViewFrame)
#include "tst_headerviewframe.moc"
