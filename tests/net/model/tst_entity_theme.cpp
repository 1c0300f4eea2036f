/*
 * Checks Entity_Theme and its factory EntityThemeWithDict, which builds a theme record from a
 * parsed reply map and a callback that turns the send time into display text. recordOf parses JSON
 * and passes a callback that adds a visible prefix, so tests can tell whether SendTime went
 * through it. The cases cover a default record, copy behaviour, a full reply, per-key number and
 * grade rules, nulls and missing keys, and the two list fields.
 */
#include "net/model/Entity_Theme.h"

#include <QJsonDocument>
#include <QTest>

namespace {

// Parse failures give an empty map, which reads the same as a reply with every key missing.
Entity_Theme recordOf(const QByteArray &json)
{
    const QVariantMap dic = QJsonDocument::fromJson(json).toVariant().toMap();
    // The fixed prefix shows in fullReply that the callback was applied once; the null tests
    // expect an empty SendTime, so the callback must not run for a null or missing time, or the
    // prefix would appear alone.
    return Entity_Theme::EntityThemeWithDict(dic, [](const QString &time) { return "age of " + time; });
}

} // namespace

class TestEntityTheme : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void newRecordIsEmptyAndStill();
    void copiesAreIndependent();
    void fullReply();
    void rules_data();
    void rules();
    void nullsAndMissingKeys_data();
    void nullsAndMissingKeys();
    void listsAreNeverMissing_data();
    void listsAreNeverMissing();
};

void TestEntityTheme::newRecordIsEmptyAndStill()
{
    // A default-constructed record has empty text fields, empty lists and the animation flag off.
    const Entity_Theme theme;
    QVERIFY(theme.et_ThemeID().isEmpty());
    QVERIFY(theme.et_Grade().isEmpty());
    QVERIFY(theme.et_AdverShowType().isEmpty());
    QVERIFY(theme.et_MediaList().isEmpty());
    QVERIFY(theme.et_AdverList().isEmpty());
    QCOMPARE(theme.et_isAnimation(), false);
}

void TestEntityTheme::copiesAreIndependent()
{
    // Rows keep their own copy; changing one must not touch the record it came from.
    Entity_Theme original;
    original.setEt_ThemeID(QStringLiteral("1"));
    original.setEt_MediaList({QStringLiteral("a")});
    // Only the copy is changed afterwards, in a scalar, the list and the flag, so any storage
    // shared with the original would show up in the three checks on the original.
    Entity_Theme copy = original;
    copy.setEt_ThemeID(QStringLiteral("2"));
    copy.setEt_MediaList({});
    copy.setEt_isAnimation(true);
    QCOMPARE(original.et_ThemeID(), QStringLiteral("1"));
    QCOMPARE(original.et_MediaList().size(), 1);
    QCOMPARE(original.et_isAnimation(), false);
}

void TestEntityTheme::fullReply()
{
    // Every key the factory reads, with numbers and text mixed; the extra lower-case "type" key
    // must not disturb the other fields.
    const Entity_Theme theme = recordOf(R"({"ThemeID": 77, "ClubID": "5", "Address": "广州", "UserID": "u1",
        "MsgType": "2", "IsScored": 1, "Meanscore": 8.5, "ScoredCount": "4", "Grade": 11, "Title": "色彩",
        "MediaType": "1", "SubjectID": 1, "IsShareOrType": 0, "ShareComm": "好", "SharedMessageID": "",
        "Content": "色彩练习", "SendTime": "2026-05-10 11:00:00", "State": 1, "PostUserName": "阿青",
        "HeadImagePath": "http://h/2.jpg", "PraiseNum": 7, "IsAttention": 1, "IsPraise": 0, "IsCollection": "1",
        "CommNum": 2, "ShareNum": 0, "IsHaveMedia": 1, "IsHaveAdver": 0, "MediaList": [null, {"MediaType": 1}],
        "AdverList": [], "AdverShowType": 0, "type": "9"})");
    QCOMPARE(theme.et_ThemeID(), QStringLiteral("77"));
    QCOMPARE(theme.et_ClubID(), QStringLiteral("5"));
    QCOMPARE(theme.et_Address(), QStringLiteral("广州"));
    QCOMPARE(theme.et_UserID(), QStringLiteral("u1"));
    QCOMPARE(theme.et_MsgType(), QStringLiteral("2"));
    QCOMPARE(theme.et_IsScored(), QStringLiteral("1"));
    // Meanscore keeps its fraction: 8.5 stays "8.5".
    QCOMPARE(theme.et_Meanscore(), QStringLiteral("8.5"));
    QCOMPARE(theme.et_ScoredCount(), QStringLiteral("4"));
    // Grade 11 maps through the grade table to 高二.
    QCOMPARE(theme.et_Grade(), QStringLiteral("高二"));
    QCOMPARE(theme.et_Title(), QStringLiteral("色彩"));
    QCOMPARE(theme.et_MediaType(), QStringLiteral("1"));
    QCOMPARE(theme.et_SubjectID(), QStringLiteral("1"));
    QCOMPARE(theme.et_IsShareOrType(), QStringLiteral("0"));
    QCOMPARE(theme.et_ShareComm(), QStringLiteral("好"));
    // SharedMessageID sent as empty text stays empty, while PraiseNum sent as empty text becomes
    // "0" in rules(), so the digits rule applies only to some fields.
    QCOMPARE(theme.et_SharedMessageID(), QString());
    QCOMPARE(theme.et_Content(), QStringLiteral("色彩练习"));
    // The prefix shows that the send time came through the callback rather than straight from the
    // reply.
    QCOMPARE(theme.et_SendTime(), QStringLiteral("age of 2026-05-10 11:00:00"));
    QCOMPARE(theme.et_State(), QStringLiteral("1"));
    QCOMPARE(theme.et_PostUserName(), QStringLiteral("阿青"));
    QCOMPARE(theme.et_HeadImagePath(), QStringLiteral("http://h/2.jpg"));
    QCOMPARE(theme.et_PraiseNum(), QStringLiteral("7"));
    QCOMPARE(theme.et_IsAttention(), QStringLiteral("1"));
    QCOMPARE(theme.et_IsPraise(), QStringLiteral("0"));
    QCOMPARE(theme.et_IsCollection(), QStringLiteral("1"));
    QCOMPARE(theme.et_CommNum(), QStringLiteral("2"));
    QCOMPARE(theme.et_ShareNum(), QStringLiteral("0"));
    QCOMPARE(theme.et_IsHaveMedia(), QStringLiteral("1"));
    QCOMPARE(theme.et_IsHaveAdver(), QStringLiteral("0"));
    // MediaList keeps its null first entry, so the count is 2, not 1.
    QCOMPARE(theme.et_MediaList().size(), 2);
    QVERIFY(theme.et_AdverList().isEmpty());
    QCOMPARE(theme.et_AdverShowType(), QStringLiteral("0"));
    QCOMPARE(theme.et_isAnimation(), false);
}

// One key at a time, by the rule that differs from the row model's.
void TestEntityTheme::rules_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("msgType");
    QTest::addColumn<QString>("praise");
    QTest::addColumn<QString>("meanscore");
    QTest::addColumn<QString>("grade");
    // Text is read as a number for these fields: "02" gives "2" and "012" gives "12". Empty
    // columns expect the key to be absent and the getter to return empty text.
    QTest::newRow("text 02 is 2") << QByteArray(R"({"MsgType": "02", "PraiseNum": "012"})") << "2"
                                  << "12"
                                  << ""
                                  << "";
    // The whole number 7 for Meanscore is written without a decimal point.
    QTest::newRow("numbers") << QByteArray(R"({"MsgType": 1, "PraiseNum": 12, "Meanscore": 7})") << "1"
                             << "12"
                             << "7"
                             << "";
    // 4.0 becomes "4" and 3.7 becomes "3": the fraction is dropped, not rounded, for these fields.
    QTest::newRow("whole float is integer") << QByteArray(R"({"MsgType": 4.0, "PraiseNum": 3.7})") << "4"
                                            << "3"
                                            << ""
                                            << "";
    // Meanscore is read as a decimal, so 8.25 stays "8.25".
    QTest::newRow("fraction of the mean kept") << QByteArray(R"({"Meanscore": 8.25})") << ""
                                               << ""
                                               << "8.25"
                                               << "";
    // Text with no digits, empty text included, gives "0" for MsgType and PraiseNum; an empty
    // Meanscore, by contrast, stays empty in nullsAndMissingKeys.
    QTest::newRow("no digits is 0") << QByteArray(R"({"MsgType": "x", "PraiseNum": ""})") << "0"
                                    << "0"
                                    << ""
                                    << "";
    // Grade given as the text "16", the upper bound, gives 大四; the next two rows check 0 and 17 on
    // either side.
    QTest::newRow("grade 16") << QByteArray(R"({"Grade": "16"})") << ""
                              << ""
                              << ""
                              << "大四";
    QTest::newRow("grade 0 none") << QByteArray(R"({"Grade": 0})") << ""
                                  << ""
                                  << ""
                                  << "";
    QTest::newRow("grade 17 none") << QByteArray(R"({"Grade": 17})") << ""
                                   << ""
                                   << ""
                                   << "";
}

void TestEntityTheme::rules()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, msgType);
    QFETCH(QString, praise);
    QFETCH(QString, meanscore);
    QFETCH(QString, grade);
    const Entity_Theme theme = recordOf(json);
    QCOMPARE(theme.et_MsgType(), msgType);
    QCOMPARE(theme.et_PraiseNum(), praise);
    QCOMPARE(theme.et_Meanscore(), meanscore);
    QCOMPARE(theme.et_Grade(), grade);
}

void TestEntityTheme::nullsAndMissingKeys_data()
{
    QTest::addColumn<QByteArray>("json");
    // Each key is set to JSON null, and every getter must read exactly as it would if the key were
    // missing.
    QTest::newRow("nulls") << QByteArray(R"({"ThemeID": null, "Grade": null, "AdverShowType": null,
        "MsgType": null, "IsScored": null, "ScoredCount": null, "Meanscore": null, "PraiseNum": null,
        "MediaType": null, "SendTime": null, "PostUserName": null, "Title": null})");
    QTest::newRow("missing") << QByteArray("{}");
    // Empty strings for these keys also stay empty: ThemeID and Meanscore do not turn into "0".
    QTest::newRow("empty texts") << QByteArray(R"({"ThemeID": "", "AdverShowType": "", "PostUserName": "",
        "Meanscore": "", "Title": ""})");
}

void TestEntityTheme::nullsAndMissingKeys()
{
    QFETCH(QByteArray, json);
    const Entity_Theme theme = recordOf(json);
    // Unlike a theme row: no "高中" for a null grade and no "0" for a null advert kind.
    QCOMPARE(theme.et_Grade(), QString());
    QCOMPARE(theme.et_AdverShowType(), QString());
    QCOMPARE(theme.et_ThemeID(), QString());
    QCOMPARE(theme.et_MsgType(), QString());
    QCOMPARE(theme.et_IsScored(), QString());
    QCOMPARE(theme.et_ScoredCount(), QString());
    QCOMPARE(theme.et_Meanscore(), QString());
    QCOMPARE(theme.et_PraiseNum(), QString());
    QCOMPARE(theme.et_MediaType(), QString());
    // An empty SendTime here also shows the time callback was skipped, since it would have added
    // its prefix.
    QCOMPARE(theme.et_SendTime(), QString());
    QCOMPARE(theme.et_PostUserName(), QString());
    QCOMPARE(theme.et_Title(), QString());
    QCOMPARE(theme.et_isAnimation(), false);
}

void TestEntityTheme::listsAreNeverMissing_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("media");
    // MediaList and AdverList must come back as empty lists for null, missing and non-list values.
    QTest::newRow("null") << QByteArray(R"({"MediaList": null, "AdverList": null})") << 0;
    QTest::newRow("missing") << QByteArray("{}") << 0;
    QTest::newRow("not a list") << QByteArray(R"({"MediaList": "a", "AdverList": {}})") << 0;
    // A real list keeps its null entries, so [null, null, {}] counts 3.
    QTest::newRow("null entries kept")
        << QByteArray(R"({"MediaList": [null, null, {}], "AdverList": []})") << 3;
}

void TestEntityTheme::listsAreNeverMissing()
{
    QFETCH(QByteArray, json);
    QFETCH(int, media);
    const Entity_Theme theme = recordOf(json);
    QCOMPARE(theme.et_MediaList().size(), media);
    // AdverList is empty in every row, including the {} object in the not-a-list row, so an object
    // is not turned into a list.
    QVERIFY(theme.et_AdverList().isEmpty());
}

QTEST_GUILESS_MAIN(TestEntityTheme)
#include "tst_entity_theme.moc"
