/*
 * Checks the HelperClass conversions that turn parsed server replies into display records. It
 * covers grade numbers to grade names, GradeTable lookups in both directions, system-message maps
 * into SystemMessageObj, and theme maps into Entity_Theme with every scalar returned as text. Most
 * cases build a QVariantMap by parsing a JSON literal through parsed(), pass it to one static
 * HelperClass call and compare the getters. Each *_data slot fills a table whose column names and
 * types must match the QFETCH lines in the slot of the same name. Null, absent and mistyped values
 * are tested next to full replies.
 */
#include "net/convert/GradeTable.h"
#include "net/convert/HelperClass.h"

#include <QJsonDocument>
#include <QTest>

namespace {

// Invalid JSON or a top-level array yields an empty map, so a typo in a literal shows up as
// missing keys rather than as a parse error.
QVariantMap parsed(const char *json)
{
    return QJsonDocument::fromJson(json).toVariant().toMap();
}

} // namespace

// QTest runs the private slots in declaration order; a slot ending in _data supplies the rows for
// the slot with the same name minus that suffix.
class TestHelperClass : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void changeGradeNamesOnlyOneToSixteen_data();
    void changeGradeNamesOnlyOneToSixteen();
    void gradeNamesReadBack();
    void systemMessageFromReply();
    void systemMessageNullsAndAbsentKeys_data();
    void systemMessageNullsAndAbsentKeys();
    void themeFromReplyWritesValuesAsText();
    void themeNullsAndAbsentKeys();
    void themeGrade_data();
    void themeGrade();
};

void TestHelperClass::changeGradeNamesOnlyOneToSixteen_data()
{
    QTest::addColumn<int>("grade");
    QTest::addColumn<QString>("name");
    // Rows 0, 17 and -1 sit on both sides of the 1..16 range and expect QString(); QString
    // equality treats null and empty as equal, so an empty result passes too.
    QTest::newRow("0") << 0 << QString();
    // The rows cover the first and last grade and the first grade of the later bands, such as 7,
    // 10 and 13, so an off-by-one at any band start changes the name.
    QTest::newRow("1") << 1 << QStringLiteral("小一");
    QTest::newRow("6") << 6 << QStringLiteral("小六");
    QTest::newRow("7") << 7 << QStringLiteral("初一");
    QTest::newRow("10") << 10 << QStringLiteral("高一");
    QTest::newRow("13") << 13 << QStringLiteral("大一");
    QTest::newRow("16") << 16 << QStringLiteral("大四");
    QTest::newRow("17") << 17 << QString();
    QTest::newRow("-1") << -1 << QString();
}

void TestHelperClass::changeGradeNamesOnlyOneToSixteen()
{
    QFETCH(int, grade);
    QFETCH(QString, name);
    QCOMPARE(HelperClass::changeGrade(grade), name);
}

void TestHelperClass::gradeNamesReadBack()
{
    // Round trip over every grade from kFirst to kLast: numberOf must map each name from nameOf
    // back to its own number, so two grades sharing a name would fail.
    for (int grade = GradeTable::kFirst; grade <= GradeTable::kLast; ++grade)
        QCOMPARE(GradeTable::numberOf(GradeTable::nameOf(grade)), grade);
    // A name outside the table and a null string both give 0, the same number changeGrade leaves
    // without a name.
    QCOMPARE(GradeTable::numberOf(QStringLiteral("高中")), 0);
    QCOMPARE(GradeTable::numberOf(QString()), 0);
}

void TestHelperClass::systemMessageFromReply()
{
    const SystemMessageObj message = HelperClass::changeSystemMessageObject(
        parsed(R"({"CreateDate":"2026-05-01 10:00:00","ID":321,"Note":" 欢迎 ","OpenUrl":"http://h/x",)"
               R"("Title":"通知","Type":2})"));
    // The numeric ID 321 must come back as the text "321" while Type stays an int, so the
    // conversion is chosen per field.
    QCOMPARE(message.sys_createDate(), QStringLiteral("2026-05-01 10:00:00"));
    QCOMPARE(message.sys_id(), QStringLiteral("321"));
    QCOMPARE(message.sys_note(), QStringLiteral(" 欢迎 ")); // taken over unchanged
    QCOMPARE(message.sys_openUrl(), QStringLiteral("http://h/x"));
    QCOMPARE(message.sys_title(), QStringLiteral("通知"));
    QCOMPARE(message.sys_type(), 2);
}

void TestHelperClass::systemMessageNullsAndAbsentKeys_data()
{
    QTest::addColumn<QVariantMap>("dic");
    QTest::addColumn<int>("type");
    // JSON null for the text fields and for Type must give empty text and type 0.
    QTest::newRow("json nulls") << parsed(R"({"ID":null,"Note":null,"Title":null,"Type":null})") << 0;
    // A nullptr variant built directly in Qt is a second null form that the helper must also treat
    // as empty.
    QTest::newRow("nullptr variants") << QVariantMap{{QStringLiteral("Note"), QVariant::fromValue(nullptr)},
                                                     {QStringLiteral("Type"), QVariant::fromValue(nullptr)}}
                                      << 0;
    QTest::newRow("absent keys") << QVariantMap() << 0;
    // Type sent as the text "3" must still give the int 3, so Type is converted from text as well
    // as from numbers.
    QTest::newRow("type sent as text") << parsed(R"({"Type":"3","Note":null})") << 3;
}

void TestHelperClass::systemMessageNullsAndAbsentKeys()
{
    QFETCH(QVariantMap, dic);
    QFETCH(int, type);
    const SystemMessageObj message = HelperClass::changeSystemMessageObject(dic);
    QCOMPARE(message.sys_type(), type);
    // These comparisons also pass for an empty non-null string; the contains check below is what
    // rules out a printed null marker.
    QCOMPARE(message.sys_note(), QString());
    QCOMPARE(message.sys_id(), QString());
    QCOMPARE(message.sys_title(), QString());
    QVERIFY(!message.sys_note().contains(QLatin1String("null")));
}

void TestHelperClass::themeFromReplyWritesValuesAsText()
{
    // Every scalar key is set, with numbers and strings mixed; each getter must return text, and
    // the two list keys must pass through as lists with their entries intact.
    const Entity_Theme theme = HelperClass::changeDicEntity(parsed(R"({
        "ThemeID": 1024, "ClubID": "77", "Address": "北京", "UserID": 9, "Grade": 12,
        "Title": "标题", "MediaType": 1, "MsgType": 2.0, "SubjectID": "5", "IsShareOrType": 0,
        "ShareComm": "转发", "SharedMessageID": 0, "Content": "内容", "SendTime": "2026-05-01 10:00:00",
        "State": 1, "PostUserName": "小明", "HeadImagePath": "http://h/a.jpg", "PraiseNum": 3,
        "IsAttention": 1, "IsPraise": 0, "IsCollection": 1, "CommNum": 4, "ShareNum": 5,
        "IsHaveMedia": 1, "IsHaveAdver": 0, "AdverShowType": 2,
        "MediaList": [{"MediaUrl": "http://h/1.jpg"}, {"MediaUrl": "http://h/2.jpg"}],
        "AdverList": []})"));
    QCOMPARE(theme.et_ThemeID(), QStringLiteral("1024"));
    QCOMPARE(theme.et_ClubID(), QStringLiteral("77"));
    QCOMPARE(theme.et_Address(), QStringLiteral("北京"));
    QCOMPARE(theme.et_UserID(), QStringLiteral("9"));
    // Grade is the only field shown through the grade table rather than as digits: 12 becomes 高三.
    QCOMPARE(theme.et_Grade(), QStringLiteral("高三"));
    QCOMPARE(theme.et_Title(), QStringLiteral("标题"));
    QCOMPARE(theme.et_MediaType(), QStringLiteral("1"));
    QCOMPARE(theme.et_MsgType(), QStringLiteral("2")); // 2.0 from a JSON reader is still "2"
    QCOMPARE(theme.et_SubjectID(), QStringLiteral("5"));
    QCOMPARE(theme.et_IsShareOrType(), QStringLiteral("0"));
    QCOMPARE(theme.et_ShareComm(), QStringLiteral("转发"));
    QCOMPARE(theme.et_SharedMessageID(), QStringLiteral("0"));
    QCOMPARE(theme.et_Content(), QStringLiteral("内容"));
    QCOMPARE(theme.et_SendTime(), QStringLiteral("2026-05-01 10:00:00"));
    QCOMPARE(theme.et_State(), QStringLiteral("1"));
    QCOMPARE(theme.et_PostUserName(), QStringLiteral("小明"));
    QCOMPARE(theme.et_HeadImagePath(), QStringLiteral("http://h/a.jpg"));
    QCOMPARE(theme.et_PraiseNum(), QStringLiteral("3"));
    QCOMPARE(theme.et_IsAttention(), QStringLiteral("1"));
    QCOMPARE(theme.et_IsPraise(), QStringLiteral("0"));
    QCOMPARE(theme.et_IsCollection(), QStringLiteral("1"));
    QCOMPARE(theme.et_CommNum(), QStringLiteral("4"));
    QCOMPARE(theme.et_ShareNum(), QStringLiteral("5"));
    QCOMPARE(theme.et_IsHaveMedia(), QStringLiteral("1"));
    QCOMPARE(theme.et_IsHaveAdver(), QStringLiteral("0"));
    QCOMPARE(theme.et_AdverShowType(), QStringLiteral("2"));
    // Both MediaList entries stay in order, and entry 1 is read back as a map to show that entries
    // are not flattened to text.
    QCOMPARE(theme.et_MediaList().size(), 2);
    QCOMPARE(theme.et_MediaList().at(1).toMap().value(QStringLiteral("MediaUrl")).toString(),
             QStringLiteral("http://h/2.jpg"));
    QVERIFY(theme.et_AdverList().isEmpty());
    // isAnimation is not part of the reply and stays false.
    QCOMPARE(theme.et_isAnimation(), false);
}

void TestHelperClass::themeNullsAndAbsentKeys()
{
    // Null values, an absent key and a list key holding a string all collapse to empty: empty text
    // for scalars and an empty list for the list fields.
    const Entity_Theme theme = HelperClass::changeDicEntity(parsed(R"({
        "ThemeID": 5, "Content": null, "PostUserName": null, "HeadImagePath": null, "Title": null,
        "Grade": null, "MediaList": null, "AdverList": "not a list"})"));
    QCOMPARE(theme.et_ThemeID(), QStringLiteral("5"));
    QCOMPARE(theme.et_Content(), QString());
    QCOMPARE(theme.et_PostUserName(), QString());
    QCOMPARE(theme.et_HeadImagePath(), QString());
    QCOMPARE(theme.et_Title(), QString()); // no "<null>" text reaches a screen
    QCOMPARE(theme.et_Grade(), QString());
    QCOMPARE(theme.et_ClubID(), QString()); // absent
    QVERIFY(theme.et_MediaList().isEmpty());
    // AdverList held a plain string and must not be wrapped into a one-entry list.
    QVERIFY(theme.et_AdverList().isEmpty());
}

void TestHelperClass::themeGrade_data()
{
    // Grade given as an int, as text, as JSON null, out of range and absent; only the first two
    // rows map to names.
    QTest::addColumn<QVariant>("grade");
    QTest::addColumn<QString>("name");
    QTest::newRow("number") << QVariant(1) << QStringLiteral("小一");
    QTest::newRow("number as text") << QVariant(QStringLiteral("10")) << QStringLiteral("高一");
    QTest::newRow("json null") << QJsonValue(QJsonValue::Null).toVariant() << QString();
    QTest::newRow("out of range") << QVariant(17) << QString();
    // An invalid QVariant marks the absent row, and themeGrade then leaves the key out of the map.
    QTest::newRow("absent") << QVariant() << QString();
}

void TestHelperClass::themeGrade()
{
    QFETCH(QVariant, grade);
    QFETCH(QString, name);
    QVariantMap dic;
    // Skipping the insert makes the absent row test a missing key rather than a key that holds an
    // invalid value.
    if (grade.isValid())
        dic.insert(QStringLiteral("Grade"), grade);
    QCOMPARE(HelperClass::changeDicEntity(dic).et_Grade(), name);
}

// QTEST_GUILESS_MAIN builds main on a core application, and the moc include supplies the
// meta-object code for the Q_OBJECT class declared in this file.
QTEST_GUILESS_MAIN(TestHelperClass)
#include "tst_helperclass.moc"
