/*
 * Checks how MyCommentModel reads a comment dictionary and how MyCommentFrame lays out a comment
 * row. comment builds a full dictionary with overrides, frameOf parses it with MyCommentWithDict
 * and lays it out with setMyCommentModel, and each test compares the model's fields or the frame's
 * rectangles and height. Every test runs between FixedAdvanceScreen::use and done, which the
 * expected text widths count on. Rows are 320 wide, text and media start at x 72, and a row
 * without text or usable media is 51 high.
 */
#include "themes/detail/MyCommentFrame.h"

#include "FixedAdvance.h"
#include "platform/ui/ScreenMetrics.h"
#include "themes/model/QDFrame.h"

#include <QTest>

namespace {

// Base comment with empty text, no reply target and no media; extra replaces any key.
QVariantMap comment(const QVariantMap &extra)
{
    QVariantMap dic{{"CommID", "c1"},
                    {"UserID", "77"},
                    {"ToUserID", ""},
                    {"ToName", ""},
                    {"UserType", 1},
                    {"IsAttention", 0},
                    {"CommName", "小林"},
                    {"HeadPhotoPath", ""},
                    {"CommContent", ""},
                    {"MediaType", 0},
                    {"MediaList", QVariantList{}},
                    {"CommTime", "2026-05-10 11:55:00"}};
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        dic.insert(it.key(), it.value());
    return dic;
}

// A voice entry whose MediaLength is in milliseconds.
QVariantMap voice(int ms)
{
    return {{"MediaType", "2"}, {"MediaUrl", "http://m/c.amr"}, {"MediaLength", ms}};
}

// Picture entries each carry a small and an HD url.
QVariantList pictures(int n)
{
    QVariantList list;
    for (int i = 0; i < n; ++i)
        list << QVariantMap{
            {"MediaType", "1"}, {"MediaUrl", "http://m/s.jpg"}, {"HDImageUrl", "http://m/l.jpg"}};
    return list;
}

// Returned by value, so each test gets its own laid out frame.
MyCommentFrame frameOf(const QVariantMap &dic)
{
    MyCommentFrame frame;
    frame.setMyCommentModel(MyCommentModel::MyCommentWithDict(dic));
    return frame;
}

} // namespace

class TestMyCommentFrame : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { FixedAdvanceScreen::use(); }
    void cleanup() { FixedAdvanceScreen::done(); }

    // MediaType "02" comes back as "2"; null values read as -1 for the integers and "" for the
    // strings.
    void model_data()
    {
        QTest::addColumn<QVariantMap>("dic");
        QTest::addColumn<int>("userType");
        QTest::addColumn<int>("attention");
        QTest::addColumn<QString>("mediaType");
        QTest::addColumn<QString>("content");
        const QVariant null = QVariant::fromValue(nullptr);
        QTest::newRow("values") << comment({{"CommContent", "好"}, {"MediaType", "02"}}) << 1 << 0 << "2"
                                << "好";
        QTest::newRow("nulls") << QVariantMap{{"UserType", null},
                                              {"IsAttention", null},
                                              {"MediaType", null},
                                              {"CommContent", null},
                                              {"MediaList", null}}
                               << -1 << -1 << ""
                               << "";
    }
    void model()
    {
        QFETCH(QVariantMap, dic);
        const MyCommentModel model = MyCommentModel::MyCommentWithDict(dic);
        QTEST(model.MCM_UserType, "userType");
        QTEST(model.MCM_IsAttention, "attention");
        QTEST(model.MCM_MediaType, "mediaType");
        QTEST(model.MCM_CommContent, "content");
        // A freshly parsed comment never starts with its voice open.
        QVERIFY(!model.MCM_IsOpenVoice);
    }

    void rowHeights_data()
    {
        QTest::addColumn<QVariantMap>("dic");
        QTest::addColumn<float>("height");
        // Text adds 16.8 a line on top of the 51 base: one line gives 67.8, two give 84.6.
        QTest::newRow("empty text") << comment({}) << 51.0f;
        // A voice comment adds the 30 high bubble: 51 + 30 = 81.
        QTest::newRow("voice") << comment({{"MediaType", 2}, {"MediaList", QVariantList{voice(61500)}}})
                               << 81.0f;
        QTest::newRow("four pictures, no text")
            << comment({{"MediaType", 1}, {"MediaList", pictures(4)}}) << 167.0f;
        // One line of 14-point text is 16.8 high.
        QTest::newRow("one line") << comment({{"CommContent", "画得好"}}) << 67.8f;
        // "回复小张:" + 10 characters is 15 units: at 14 points, 208 wide holds 14 a line.
        QTest::newRow("reply measured with its prefix")
            << comment({{"CommContent", "一二三四五六七八九十"}, {"ToUserID", "9"}, {"ToName", "小张"}})
            << 84.6f;
        // A media kind with nothing to show falls back to the text layout's 51.
        QTest::newRow("media kind without a usable entry: a text row")
            << comment({{"MediaType", 2}, {"MediaList", QVariantList{QVariant::fromValue(nullptr)}}})
            << 51.0f;
        QTest::newRow("media kind with an empty list: a text row") << comment({{"MediaType", 1}}) << 51.0f;
    }
    void rowHeights()
    {
        QFETCH(QVariantMap, dic);
        QFETCH(float, height);
        const MyCommentFrame frame = frameOf(dic);
        QCOMPARE(hundredths(frame.MCF_CellHeight()), hundredths(height));
        // The background fills the whole row: full width, exact cell height.
        QCOMPARE(frame.MCF_BackView(), QRectF(0, 0, 320, frame.MCF_CellHeight()));
    }

    void voiceRow()
    {
        const MyCommentFrame frame =
            frameOf(comment({{"MediaType", 2}, {"MediaList", QVariantList{voice(61500)}}}));
        QCOMPARE(frame.MCF_Bubble(), QRectF(72, 36, 60, 30));
        QCOMPARE(frame.MCF_VoiceIcon(), QRectF(15, 5, 20, 20));
        // 61500 milliseconds show as whole seconds: 61.
        QCOMPARE(frame.myCommentModel().voiceLengthText(), QStringLiteral("61\""));
        // Five points right of the bubble, "61\"" three units of 14.
        QCOMPARE(frame.MCF_VoiceTime(), QRectF(137, 36, 42, 30));
    }

    void pictureGrid_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QRectF>("grid");
        // Pictures are 52 squares with gaps of 2: two columns give 2 × 52 + 2 = 106, three give 3
        // × 52 + 4 = 160.
        QTest::newRow("one") << 1 << QRectF(72, 46, 52, 52);
        QTest::newRow("four, two by two") << 4 << QRectF(72, 46, 106, 106);
        QTest::newRow("seven, three by three") << 7 << QRectF(72, 46, 160, 160);
    }
    void pictureGrid()
    {
        QFETCH(int, count);
        QFETCH(QRectF, grid);
        QCOMPARE(frameOf(comment({{"MediaType", 1}, {"MediaList", pictures(count)}})).MCF_Picture(), grid);
    }

    void topLine()
    {
        const MyCommentFrame frame = frameOf(comment({{"CommName", "小林"}}));
        // The head, name and reply glyph sit at fixed places on the top line.
        QCOMPARE(frame.MCF_head(), QRectF(24, 10, 32, 32));
        QCOMPARE(frame.MCF_name(), QRectF(72, 10, 32, 16));
        QCOMPARE(frame.MCF_Reply(), QRectF(280, 5, 24, 26));
        // The age sits 5 left of the reply glyph.
        QCOMPARE(frame.MCF_time().right(), 275.0);
    }

    // A null and a voice entry among two pictures: only the 2 pictures are kept, the other 2
    // entries are skipped.
    void pictureEntriesSkipNullsAndOtherKinds()
    {
        QVariantList list = pictures(2);
        list.insert(1, QVariant::fromValue(nullptr));
        list << voice(1000);
        const MyCommentModel model = MyCommentModel::MyCommentWithDict(comment({{"MediaList", list}}));
        QCOMPARE(model.pictureEntries().size(), 2);
    }
};

QTEST_MAIN(TestMyCommentFrame)
#include "tst_mycommentframe.moc"
