/*
 * Checks how ArtCircleSearchCellModel reads a dictionary parsed from JSON: texts become optional
 * values that stay empty when their key is absent, integer fields fall back to 0, and the theme
 * and member counts are kept as decimal text. recordOf builds a record by value from a
 * QVariantMap, while fullCircle goes through the ArtCircleSearchCellModelWithDict factory and
 * reads the result through ->. Each table-driven slot pairs a _data table with a check that QFETCH
 * and QTEST run once per row, and the rows give the same key as a JSON null, a number, a string or
 * nothing at all.
 */
#include "circles/ArtCircleSearchCellModel.h"

#include <QJsonDocument>
#include <QTest>

namespace {

// A literal that fails to parse gives a null document and so an empty map, which would pass
// silently as the empty-dictionary case, so the JSON in these tests must stay well formed.
ArtCircleSearchCellModel recordOf(const QByteArray &json)
{
    return ArtCircleSearchCellModel(QJsonDocument::fromJson(json).toVariant().toMap());
}

// "<none>" for a text without a value, else the text.
QString shown(const std::optional<QString> &text)
{
    return text ? *text : QStringLiteral("<none>");
}

} // namespace

class TestArtCircleSearchCellModel : public QObject
{
    Q_OBJECT
private slots:
    void emptyDictionary();
    void fullCircle();
    void counts_data();
    void counts();
    void integers_data();
    void integers();
    void texts_data();
    void texts();
};

void TestArtCircleSearchCellModel::emptyDictionary()
{
    const ArtCircleSearchCellModel record = recordOf("{}");
    // The loop runs over the addresses of the optional text fields, so one check covers them all;
    // an empty dictionary sets none of them.
    for (const auto *text : {&record.circleID, &record.circleInfo, &record.circleName, &record.circleImgUrl,
                             &record.circleBackGroundImgUrl, &record.circleCreateUser,
                             &record.circleCreateDate, &record.circlePassword})
        QVERIFY(!text->has_value());
    QCOMPARE(record.circleUserInClub, 0);
    QCOMPARE(record.circleType, 0);
    QCOMPARE(record.circleState, 0);
    QCOMPARE(record.circleIsPrivate, 0);
    // Missing counts read as "0", not as empty text; the null row in counts_data gives "" instead.
    QCOMPARE(record.circleThemeNumStr, QStringLiteral("0"));
    QCOMPARE(record.circleMemberNumStr, QStringLiteral("0"));
    QCOMPARE(record.cellHeight, 0.f);
    QCOMPARE(record.cellWidth, 0.f);
}

void TestArtCircleSearchCellModel::fullCircle()
{
    // Values arrive as strings except UserCount, which is a JSON number, so one record exercises
    // both forms.
    const auto record = ArtCircleSearchCellModel::ArtCircleSearchCellModelWithDict(
        QJsonDocument::fromJson(R"({"ClubID":"5","Info":"画画的人","UserInClub":"1","ClubName":"素描圈",
            "ClubType":"2","HeadPhotoUrl":"http://h/1.jpg","BgImageUrl":"http://h/2.jpg","CreateUserID":"10086",
            "CreateDate":"2016-03-01 10:00","ThemeCount":"27","UserCount":3,"State":"1","IsPrivate":"0",
            "Password":"1234"})")
            .toVariant()
            .toMap());
    QCOMPARE(shown(record->circleID), QStringLiteral("5"));
    QCOMPARE(shown(record->circleInfo), QStringLiteral("画画的人"));
    QCOMPARE(record->circleUserInClub, 1);
    QCOMPARE(shown(record->circleName), QStringLiteral("素描圈"));
    QCOMPARE(record->circleType, 2);
    QCOMPARE(shown(record->circleImgUrl), QStringLiteral("http://h/1.jpg"));
    QCOMPARE(shown(record->circleBackGroundImgUrl), QStringLiteral("http://h/2.jpg"));
    QCOMPARE(shown(record->circleCreateUser), QStringLiteral("10086"));
    QCOMPARE(shown(record->circleCreateDate), QStringLiteral("2016-03-01 10:00"));
    QCOMPARE(record->circleThemeNumStr, QStringLiteral("27"));
    QCOMPARE(record->circleMemberNumStr, QStringLiteral("3"));
    QCOMPARE(record->circleState, 1);
    QCOMPARE(record->circleIsPrivate, 0);
    QCOMPARE(shown(record->circlePassword), QStringLiteral("1234"));
}

void TestArtCircleSearchCellModel::counts_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("themes");
    // An explicit null gives empty text, unlike the missing and unparsable rows below, which give
    // "0".
    QTest::newRow("null") << QByteArray(R"({"ThemeCount":null})") << "";
    QTest::newRow("number") << QByteArray(R"({"ThemeCount":12})") << "12";
    QTest::newRow("text") << QByteArray(R"({"ThemeCount":"12"})") << "12";
    QTest::newRow("missing") << QByteArray("{}") << "0";
    QTest::newRow("not a number") << QByteArray(R"({"ThemeCount":"many"})") << "0";
    // 7.9 gives "7": the fraction is cut off, not rounded.
    QTest::newRow("fraction") << QByteArray(R"({"ThemeCount":7.9})") << "7";
}

void TestArtCircleSearchCellModel::counts()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, themes);
    QCOMPARE(recordOf(json).circleThemeNumStr, themes);
}

void TestArtCircleSearchCellModel::integers_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("member");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("isPrivate");
    // A null reads as 0 for every integer field, the same as a missing key.
    QTest::newRow("nulls") << QByteArray(R"({"UserInClub":null,"ClubType":null,"IsPrivate":null})") << 0 << 0
                           << 0;
    QTest::newRow("texts") << QByteArray(R"({"UserInClub":"1","ClubType":"2","IsPrivate":"1"})") << 1 << 2
                           << 1;
    QTest::newRow("numbers") << QByteArray(R"({"UserInClub":233,"ClubType":1,"IsPrivate":0})") << 233 << 1
                             << 0;
    // A text that starts with a letter yields 0.
    QTest::newRow("letter first") << QByteArray(R"({"ClubType":"x2"})") << 0 << 0 << 0;
    // "  +2abc" gives 2 and " -1" gives -1: leading spaces and a sign are accepted and reading
    // stops at the first non-digit, while the absent IsPrivate stays 0.
    QTest::newRow("spaces and sign") << QByteArray(R"({"ClubType":"  +2abc","UserInClub":" -1"})") << -1 << 2
                                     << 0;
}

void TestArtCircleSearchCellModel::integers()
{
    QFETCH(QByteArray, json);
    const ArtCircleSearchCellModel record = recordOf(json);
    // QTEST compares each value with the named column of the current row.
    QTEST(record.circleUserInClub, "member");
    QTEST(record.circleType, "type");
    QTEST(record.circleIsPrivate, "isPrivate");
}

void TestArtCircleSearchCellModel::texts_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("info");
    // A null ClubID gives a present but empty text, while Info in the same row still reads
    // normally.
    QTest::newRow("null ID") << QByteArray(R"({"ClubID":null,"Info":"x"})") << ""
                             << "x";
    QTest::newRow("missing keys") << QByteArray(R"({"ClubName":"a"})") << "<none>"
                                  << "<none>";
    QTest::newRow("number ID") << QByteArray(R"({"ClubID":12,"Info":""})") << "12"
                               << "";
}

void TestArtCircleSearchCellModel::texts()
{
    QFETCH(QByteArray, json);
    const ArtCircleSearchCellModel record = recordOf(json);
    QTEST(shown(record.circleID), "id");
    QTEST(shown(record.circleInfo), "info");
}

// Runs under a QCoreApplication, because nothing in these tests builds a widget.
QTEST_GUILESS_MAIN(TestArtCircleSearchCellModel)
#include "tst_artcirclesearchcellmodel.moc"
