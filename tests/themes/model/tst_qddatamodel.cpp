/*
 * Checks how QDDataModel builds a theme row from a parsed JSON object and how QDCollectionModel
 * builds an advert entry, plus the word and colour AdverLabelKind gives each label kind. Each case
 * parses JSON text with QJsonDocument into a QVariantMap and hands it to a builder. Theme rows are
 * built against one fixed moment, now, so the age text of SendTime is the same on every run. Cases
 * pair numbers with text for the same field, and cover nulls, missing keys and out-of-range
 * values. Most row fields come out as text, while ThemeID, UserID and Address are held as
 * QVariant.
 */
#include "themes/model/AdvertRecords.h"
#include "themes/model/QDDataModel.h"

#include "platform/util/VariantText.h"

#include <QJsonDocument>
#include <QTest>

namespace {

// Invalid JSON or a non-object gives an empty map, which the builders read like "{}". JSON
// integers arrive as qlonglong and fractions as double.
QVariantMap parsed(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).toVariant().toMap();
}

// The fixed moment every row's age is measured from.
const QDateTime now(QDate(2026, 5, 10), QTime(12, 0, 0));

QDDataModel rowOf(const QByteArray &json)
{
    // QD_SendTime is turned into age text here, at build time, against the given moment.
    return QDDataModel::QDDataModelWithDict(parsed(json), now);
}

} // namespace

class TestQDDataModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fullRowFromServer();
    void grade_data();
    void grade();
    void textFields_data();
    void textFields();
    void keptFieldsKeepTheirType_data();
    void keptFieldsKeepTheirType();
    void lists_data();
    void lists();
    void advertShowType_data();
    void advertShowType();
    void sendTimeIsAgeAtBuild_data();
    void sendTimeIsAgeAtBuild();
    void advertEntry_data();
    void advertEntry();
    void labelKinds_data();
    void labelKinds();
};

void TestQDDataModel::fullRowFromServer()
{
    // A full row as the server sends it, mixing numbers and text. Numbers such as PraiseNum 12 and
    // SharedMessageID 55 come out as "12" and "55".
    const QDDataModel row = rowOf(R"({"ThemeID": 9001, "UserID": "u7", "Address": "杭州美院", "Grade": 12,
        "Title": "素描", "MediaType": 1, "type": "0", "SubjectID": 1, "IsShareOrType": "1", "ShareComm": "",
        "SharedMessageID": 55, "Content": "今天画了静物", "SendTime": "2026-05-10 11:00:00", "State": 1,
        "PostUserName": "小林", "HeadImagePath": "http://h/1.jpg", "PraiseNum": 12, "IsAttention": 0,
        "IsPraise": "1", "IsCollection": 0, "CommNum": "3", "ShareNum": 2, "IsHaveMedia": 1,
        "IsHaveAdver": 0, "MediaList": [{"MediaType": 1, "MediaUrl": "http://m/1.jpg"}], "AdverList": [],
        "AdverShowType": 0})");
    QCOMPARE(row.QD_ThemeID.toInt(), 9001);
    QCOMPARE(row.QD_UserID, QVariant(QStringLiteral("u7")));
    QCOMPARE(row.QD_Address.toString(), QStringLiteral("杭州美院"));
    // Grade 12 is named "高三".
    QCOMPARE(row.QD_Grade, QStringLiteral("高三"));
    QCOMPARE(row.QD_Title, QStringLiteral("素描"));
    QCOMPARE(row.QD_MediaType, QStringLiteral("1"));
    QCOMPARE(row.QD_type, QStringLiteral("0"));
    QCOMPARE(row.QD_SubjectID, QStringLiteral("1"));
    QCOMPARE(row.QD_IsShareOrType, QStringLiteral("1"));
    // QCOMPARE on QString treats empty and null alike, so this only checks that the text is empty.
    QCOMPARE(row.QD_ShareComm, QString());
    QCOMPARE(row.QD_SharedMessageID, QStringLiteral("55"));
    QCOMPARE(row.QD_Content, QStringLiteral("今天画了静物"));
    // A SendTime one hour before now reads "1小时前".
    QCOMPARE(row.QD_SendTime, QStringLiteral("1小时前"));
    QCOMPARE(row.QD_State, QStringLiteral("1"));
    QCOMPARE(row.QD_PostUserName, QStringLiteral("小林"));
    QCOMPARE(row.QD_HeadImagePath, QStringLiteral("http://h/1.jpg"));
    QCOMPARE(row.QD_PraiseNum, QStringLiteral("12"));
    QCOMPARE(row.QD_IsAttention, QStringLiteral("0"));
    QCOMPARE(row.QD_IsPraise, QStringLiteral("1"));
    QCOMPARE(row.QD_IsCollection, QStringLiteral("0"));
    QCOMPARE(row.QD_CommNum, QStringLiteral("3"));
    QCOMPARE(row.QD_ShareNum, QStringLiteral("2"));
    QCOMPARE(row.QD_IsHaveMedia, QStringLiteral("1"));
    QCOMPARE(row.QD_IsHaveAdver, QStringLiteral("0"));
    QCOMPARE(row.QD_MediaList.size(), 1);
    QCOMPARE(row.QD_MediaList.first().toMap().value("MediaUrl").toString(), QStringLiteral("http://m/1.jpg"));
    QVERIFY(row.QD_AdverList.isEmpty());
    QCOMPARE(row.QD_AdverShowType, QStringLiteral("0"));
    // Not taken from JSON, so a freshly built row has it false.
    QCOMPARE(row.QD_isAnimation, false);
}

void TestQDDataModel::grade_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("grade");
    QTest::addColumn<bool>("hasValue");
    // Null and a missing key both give "高中". Values 1 to 16, as a number or as digit text, give a
    // name, with "02" read as 2. Values 0 and 17, non-digit text and empty text give a null
    // string.
    QTest::newRow("null is senior school")
        << QByteArray(R"({"Grade": null})") << QStringLiteral("高中") << true;
    QTest::newRow("missing reads as null") << QByteArray("{}") << QStringLiteral("高中") << true;
    QTest::newRow("1") << QByteArray(R"({"Grade": 1})") << QStringLiteral("小一") << true;
    QTest::newRow("16 as text") << QByteArray(R"({"Grade": "16"})") << QStringLiteral("大四") << true;
    QTest::newRow("02") << QByteArray(R"({"Grade": "02"})") << QStringLiteral("小二") << true;
    QTest::newRow("0 has none") << QByteArray(R"({"Grade": 0})") << QString() << false;
    QTest::newRow("17 has none") << QByteArray(R"({"Grade": 17})") << QString() << false;
    QTest::newRow("no digits") << QByteArray(R"({"Grade": "高中"})") << QString() << false;
    QTest::newRow("empty text") << QByteArray(R"({"Grade": ""})") << QString() << false;
}

void TestQDDataModel::grade()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, grade);
    QFETCH(bool, hasValue);
    const QDDataModel row = rowOf(json);
    QCOMPARE(row.QD_Grade, grade);
    // No grade is no value, unlike an empty name: the layout measures it at its limit.
    QCOMPARE(!row.QD_Grade.isNull(), hasValue);
}

void TestQDDataModel::textFields_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("praise");
    QTest::addColumn<QString>("media");
    // A number and its text come out as the same text. A whole float drops its ".0" while 4.5
    // keeps its fraction, and null or missing gives empty text.
    QTest::newRow("numbers") << QByteArray(R"({"PraiseNum": 12, "IsHaveMedia": 1})") << "12"
                             << "1";
    QTest::newRow("texts") << QByteArray(R"({"PraiseNum": "12", "IsHaveMedia": "1"})") << "12"
                           << "1";
    QTest::newRow("whole float") << QByteArray(R"({"PraiseNum": 4.0, "IsHaveMedia": 0})") << "4"
                                 << "0";
    QTest::newRow("fraction kept") << QByteArray(R"({"PraiseNum": 4.5, "IsHaveMedia": ""})") << "4.5"
                                   << "";
    QTest::newRow("nulls") << QByteArray(R"({"PraiseNum": null, "IsHaveMedia": null})") << ""
                           << "";
    QTest::newRow("missing") << QByteArray("{}") << ""
                             << "";
}

void TestQDDataModel::textFields()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, praise);
    QFETCH(QString, media);
    const QDDataModel row = rowOf(json);
    QCOMPARE(row.QD_PraiseNum, praise);
    QCOMPARE(row.QD_IsHaveMedia, media);
    // "1" and 1 both mean media present; "0", "" and null mean none.
    QCOMPARE(VariantText::intValue(row.QD_IsHaveMedia) >= 1, media == QLatin1String("1"));
}

void TestQDDataModel::keptFieldsKeepTheirType_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QVariant>("themeId");
    QTest::addColumn<QVariant>("address");
    // A number ID stays a qlonglong, and a text ID keeps its leading zero as "031". Null and
    // missing both become an empty QString.
    QTest::newRow("number id") << QByteArray(R"({"ThemeID": 31, "Address": "北京"})")
                               << QVariant(qlonglong(31)) << QVariant(QStringLiteral("北京"));
    QTest::newRow("text id") << QByteArray(R"({"ThemeID": "031", "Address": ""})")
                             << QVariant(QStringLiteral("031")) << QVariant(QString(""));
    QTest::newRow("nulls are empty text") << QByteArray(R"({"ThemeID": null, "Address": null})")
                                          << QVariant(QString("")) << QVariant(QString(""));
    QTest::newRow("missing") << QByteArray("{}") << QVariant(QString("")) << QVariant(QString(""));
}

void TestQDDataModel::keptFieldsKeepTheirType()
{
    QFETCH(QByteArray, json);
    QFETCH(QVariant, themeId);
    QFETCH(QVariant, address);
    const QDDataModel row = rowOf(json);
    // The type is compared on its own, so a failure names the type mismatch rather than only the
    // values.
    QCOMPARE(row.QD_ThemeID.typeId(), themeId.typeId());
    QCOMPARE(row.QD_ThemeID, themeId);
    QCOMPARE(row.QD_Address, address);
}

void TestQDDataModel::lists_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("media");
    QTest::addColumn<int>("adverts");
    // Anything that is not an array, whether null, missing, text or a number, gives an empty list.
    // Inside an array null entries stay, so the last row counts 2 media and 1 advert.
    QTest::newRow("nulls") << QByteArray(R"({"MediaList": null, "AdverList": null})") << 0 << 0;
    QTest::newRow("missing") << QByteArray("{}") << 0 << 0;
    QTest::newRow("not arrays") << QByteArray(R"({"MediaList": "x", "AdverList": 3})") << 0 << 0;
    QTest::newRow("null entries kept")
        << QByteArray(R"({"MediaList": [null, {"MediaType": 1}], "AdverList": [null]})") << 2 << 1;
}

void TestQDDataModel::lists()
{
    QFETCH(QByteArray, json);
    QFETCH(int, media);
    QFETCH(int, adverts);
    const QDDataModel row = rowOf(json);
    QCOMPARE(row.QD_MediaList.size(), media);
    QCOMPARE(row.QD_AdverList.size(), adverts);
    // Only the last row has two media; the first entries of both its lists are the kept nulls.
    if (media == 2) {
        QVERIFY(VariantText::isNull(row.QD_MediaList.at(0)));
        QVERIFY(VariantText::isNull(row.QD_AdverList.at(0)));
    }
}

void TestQDDataModel::advertShowType_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("kind");
    // Null and missing give "0", and a number or digit text gives its digits as text. Empty text
    // stays empty rather than becoming "0".
    QTest::newRow("null is text lines") << QByteArray(R"({"AdverShowType": null})") << "0";
    QTest::newRow("missing") << QByteArray("{}") << "0";
    QTest::newRow("number 2") << QByteArray(R"({"AdverShowType": 2})") << "2";
    QTest::newRow("text 5") << QByteArray(R"({"AdverShowType": "5"})") << "5";
    QTest::newRow("empty stays empty") << QByteArray(R"({"AdverShowType": ""})") << "";
}

void TestQDDataModel::advertShowType()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, kind);
    QCOMPARE(rowOf(json).QD_AdverShowType, kind);
}

void TestQDDataModel::sendTimeIsAgeAtBuild_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("age");
    QTest::newRow("null shows no time") << QByteArray(R"({"SendTime": null})") << "";
    QTest::newRow("missing") << QByteArray("{}") << "";
    // Ages run against now: thirty seconds back gives "刚刚", five minutes "5分钟前", and three days
    // "3天前", with the fractional seconds after the time ignored. Null, missing and text that is
    // not a date give empty text.
    QTest::newRow("seconds") << QByteArray(R"({"SendTime": "2026-05-10 11:59:30"})") << "刚刚";
    QTest::newRow("minutes") << QByteArray(R"({"SendTime": "2026-05-10 11:55:00"})") << "5分钟前";
    QTest::newRow("days, tail ignored")
        << QByteArray(R"({"SendTime": "2026-05-07 12:00:00.123"})") << "3天前";
    QTest::newRow("not a date") << QByteArray(R"({"SendTime": "昨天"})") << "";
}

void TestQDDataModel::sendTimeIsAgeAtBuild()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, age);
    QCOMPARE(rowOf(json).QD_SendTime, age);
}

void TestQDDataModel::advertEntry_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("adverType");
    QTest::addColumn<int>("labelType");
    QTest::addColumn<int>("eventType");
    QTest::addColumn<int>("isFinal");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("url");
    // Nulls and missing keys give 0 for the advert type, the label type and the final flag, but -1
    // for EventType, and empty text for the title and URL.
    QTest::newRow("nulls") << QByteArray(R"({"AdverType": null, "AdverLabelType": null, "EventType": null,
        "StudyMethodTypeIsFinal": null, "Title": null, "AdverUrl": null, "ImageUrl": null})")
                           << 0 << 0 << -1 << 0 << ""
                           << "";
    QTest::newRow("missing") << QByteArray("{}") << 0 << 0 << -1 << 0 << ""
                             << "";
    // Digit text reads as its integer, so EventType "0" is 0, not the -1 default.
    QTest::newRow("texts read as integers")
        << QByteArray(
               R"({"AdverType": "2", "AdverLabelType": "5", "EventType": "0", "StudyMethodTypeIsFinal": "1",
            "Title": "暑期集训", "AdverUrl": "http://a/x"})")
        << 2 << 5 << 0 << 1 << "暑期集训"
        << "http://a/x";
    QTest::newRow("numbers") << QByteArray(R"({"AdverType": 1, "AdverLabelType": 3, "EventType": 1,
        "StudyMethodTypeIsFinal": 0, "Title": "", "AdverUrl": ""})")
                             << 1 << 3 << 1 << 0 << ""
                             << "";
}

void TestQDDataModel::advertEntry()
{
    QFETCH(QByteArray, json);
    QFETCH(int, adverType);
    QFETCH(int, labelType);
    QFETCH(int, eventType);
    QFETCH(int, isFinal);
    QFETCH(QString, title);
    QFETCH(QString, url);
    const QDCollectionModel advert = QDCollectionModel::QDDataModelWithDict(parsed(json));
    QCOMPARE(advert.QD_AdverType, adverType);
    QCOMPARE(advert.QD_AdverLabelType, labelType);
    QCOMPARE(advert.QD_EventType, eventType);
    QCOMPARE(advert.QD_StudyMethodTypeIsFinal, isFinal);
    QCOMPARE(advert.QD_Title, title);
    QCOMPARE(advert.QD_AdverUrl, url);
    // No row gives ImageUrl or AdverID a value, so both are expected empty in every case.
    QCOMPARE(advert.QD_ImageUrl, QString());
    QCOMPARE(advert.QD_AdverID, QString());
}

void TestQDDataModel::labelKinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("colour");
    // Kinds 1 to 5 each have a word and a colour, compared through QColor::name() as lowercase
    // #rrggbb. Kinds 0, 6 and -1 have neither.
    QTest::newRow("1") << 1 << "推荐"
                       << "#52c3f1";
    QTest::newRow("2") << 2 << "新闻"
                       << "#8ec43c";
    QTest::newRow("3") << 3 << "广告"
                       << "#2b71b8";
    QTest::newRow("4") << 4 << "热点"
                       << "#f08200";
    QTest::newRow("5") << 5 << "视频"
                       << "#ea535d";
    QTest::newRow("0 unknown") << 0 << ""
                               << "";
    QTest::newRow("6 unknown") << 6 << ""
                               << "";
    QTest::newRow("-1 unknown") << -1 << ""
                                << "";
}

void TestQDDataModel::labelKinds()
{
    QFETCH(int, kind);
    QFETCH(QString, word);
    QFETCH(QString, colour);
    const std::optional<AdverLabelKind> label = AdverLabelKind::of(kind);
    // An empty expected word marks a kind that must give no value at all.
    QCOMPARE(label.has_value(), !word.isEmpty());
    if (label) {
        QCOMPARE(label->word, word);
        QCOMPARE(label->colour.name(), colour);
    }
}

QTEST_GUILESS_MAIN(TestQDDataModel)
#include "tst_qddatamodel.moc"
