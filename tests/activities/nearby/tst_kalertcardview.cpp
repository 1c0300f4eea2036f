/*
 * Checks the nearby user record and the name card that shows it, in three layers.
 * KNeighbouringModel is built from a variant map or a list of them, and reads each field loosely
 * as text or as an int. The static helpers KAlertCardView::identityLine and ageWithDateOfBirth
 * turn those fields into display text, and a shown KAlertCardView is given models through
 * setNeighbouringModel and read back through its label accessors. One case runs the whole path
 * from raw JSON bytes through QJsonDocument and the model into the labels. The blur case works
 * through HeadBlur's static cache, so it clears that cache first.
 */
#include "ScreenStage.h"
#include "TestHome.h"
#include "Waits.h"

#include "platform/services/AppConfig.h"

#include "activities/nearby/HeadBlur.h"
#include "activities/nearby/KAlertCardView.h"
#include "activities/nearby/KNeighbouringModel.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <QDate>
#include <QJsonDocument>
#include <QTest>

// One nearby user as the list gives it, and the name card that shows it.
class TestKAlertCardView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void modelReadsNumbersAsTextOrNumber_data();
    void modelReadsNumbersAsTextOrNumber();
    void listKeepsOrderAndSkipsNonObjects();
    void identityLine_data();
    void identityLine();
    void age_data();
    void age();
    void cardShowsTheUser();
    void numbersBeyondWhatTheyCountReadAsNone_data();
    void numbersBeyondWhatTheyCountReadAsNone();
    void headBlurredOncePerAddress();
};

// Each row feeds one raw value to both int and text fields, so the same input shows both readings.
// 7.0 reads as 7 and as "7", with no decimal part. Text "7" converts to 7, null gives 0 and an
// empty string, and "abc" keeps its text but counts as 0.
void TestKAlertCardView::modelReadsNumbersAsTextOrNumber_data()
{
    QTest::addColumn<QVariant>("raw");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    QTest::newRow("JSON number") << QVariant(7.0) << 7 << QStringLiteral("7");
    QTest::newRow("text") << QVariant(QStringLiteral("7")) << 7 << QStringLiteral("7");
    QTest::newRow("null") << QVariant::fromValue(nullptr) << 0 << QString();
    QTest::newRow("not a number") << QVariant(QStringLiteral("abc")) << 0 << QStringLiteral("abc");
}

void TestKAlertCardView::modelReadsNumbersAsTextOrNumber()
{
    QFETCH(QVariant, raw);
    QFETCH(int, number);
    QFETCH(QString, text);
    // The same value also goes under a key with no matching field. Building must not fail on it,
    // and only the four named fields are compared.
    const KNeighbouringModel m = KNeighbouringModel::neighbouringWithDict({{QStringLiteral("Level"), raw},
                                                                           {QStringLiteral("UserID"), raw},
                                                                           {QStringLiteral("Grade"), raw},
                                                                           {QStringLiteral("SubjectID"), raw},
                                                                           {QStringLiteral("unknown"), raw}});
    QCOMPARE(m.Level, number);
    QCOMPARE(m.Grade, number);
    QCOMPARE(m.UserID, text);
    QCOMPARE(m.SubjectID, text);
}

// The middle entry is a plain string, not a map, so it is dropped rather than turned into an empty
// user. The two maps keep their given order, "2" before "1", so the list is not sorted by ID.
void TestKAlertCardView::listKeepsOrderAndSkipsNonObjects()
{
    const QList<KNeighbouringModel> users = KNeighbouringModel::neighbouring(
        {QVariantMap{{QStringLiteral("UserID"), QStringLiteral("2")}}, QStringLiteral("junk"),
         QVariantMap{{QStringLiteral("UserID"), QStringLiteral("1")}}});
    QCOMPARE(users.size(), 2);
    QCOMPARE(users.at(0).UserID, QStringLiteral("2"));
    QCOMPARE(users.at(1).UserID, QStringLiteral("1"));
}

// For a student, grade and subject are table lookups: 1 and 16 are the grade table's ends, and 1
// and 8 the subject table's. A grade of 0 or past 16 drops its part along with its separator. An
// unknown teacher subject still leaves the separator with nothing after it. An institution shows
// its type alone, whatever its grade, and type 0 gives an empty string.
void TestKAlertCardView::identityLine_data()
{
    QTest::addColumn<int>("userType");
    QTest::addColumn<int>("grade");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("line");
    // Subject is passed as text, the form in which the model keeps SubjectID, while grade is an
    // int.
    QTest::newRow("student with grade") << 1 << 11 << "6" << QStringLiteral("学生 | 高二 | 音乐");
    QTest::newRow("student without grade") << 1 << 0 << "6" << QStringLiteral("学生 | 音乐");
    QTest::newRow("first grade, first subject") << 1 << 1 << "1" << QStringLiteral("学生 | 小一 | 舞蹈");
    QTest::newRow("last grade, last subject") << 1 << 16 << "8" << QStringLiteral("学生 | 大四 | 编导");
    QTest::newRow("grade outside the table") << 1 << 17 << "6" << QStringLiteral("学生 | 音乐");
    QTest::newRow("teacher") << 2 << 0 << "5" << QStringLiteral("老师 | 美术");
    QTest::newRow("teacher, unknown subject") << 2 << 0 << "9" << QStringLiteral("老师 | ");
    QTest::newRow("institution") << 3 << 4 << "5" << QStringLiteral("机构");
    QTest::newRow("unknown type") << 0 << 4 << "5" << QString();
}

void TestKAlertCardView::identityLine()
{
    QFETCH(int, userType);
    QFETCH(int, grade);
    QFETCH(QString, subject);
    QFETCH(QString, line);
    QCOMPARE(KAlertCardView::identityLine(userType, grade, subject), line);
}

// Age counts whole years from a yyyy-MM-dd birthday to the given day. Born 2000-06-15, a user is
// 15 on 2016-05-30 and on 2016-06-14, and 16 from 2016-06-15. A birthday in any other layout gives
// 0. Passing the day in keeps the result off the real clock.
void TestKAlertCardView::age_data()
{
    QTest::addColumn<QString>("birthday");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("age");
    QTest::newRow("day before the birthday") << "2000-06-15" << QDate(2016, 6, 14) << 15;
    QTest::newRow("on the birthday") << "2000-06-15" << QDate(2016, 6, 15) << 16;
    QTest::newRow("month before") << "2000-06-15" << QDate(2016, 5, 30) << 15;
    QTest::newRow("not a date") << "15.06.2000" << QDate(2016, 6, 15) << 0;
}

void TestKAlertCardView::age()
{
    QFETCH(QString, birthday);
    QFETCH(QDate, today);
    QFETCH(int, age);
    QCOMPARE(KAlertCardView::ageWithDateOfBirth(birthday, today), age);
}

void TestKAlertCardView::cardShowsTheUser()
{
    KAlertCardView card(QRect(0, 0, 335, 335));
    card.show();
    // Before any model, the location label holds a placeholder and the followed mark is hidden.
    QCOMPARE(card.locationLabel()->text(), QStringLiteral("未知星球!"));
    QVERIFY(!card.loveLabel()->isVisibleTo(&card));
    // The numbers come in mixed forms: Level as the text "7", the rest as ints, and SubjectID as
    // the int 6 although the model keeps it as text. An empty Birthday must give age 0.
    card.setNeighbouringModel(
        KNeighbouringModel::neighbouringWithDict({{QStringLiteral("Name"), QStringLiteral("林晓雨")},
                                                  {QStringLiteral("Sex"), 2},
                                                  {QStringLiteral("Birthday"), QString()},
                                                  {QStringLiteral("Level"), QStringLiteral("7")},
                                                  {QStringLiteral("UserType"), 1},
                                                  {QStringLiteral("Grade"), 11},
                                                  {QStringLiteral("SubjectID"), 6},
                                                  {QStringLiteral("ReadCount"), 0},
                                                  {QStringLiteral("AttUserCount"), 3},
                                                  {QStringLiteral("ToAttUserCount"), 4},
                                                  {QStringLiteral("DymCount"), 5},
                                                  {QStringLiteral("VideoCount"), 6},
                                                  {QStringLiteral("IsAttention"), 1}}));
    QCOMPARE(card.locationLabel()->text(), QString()); // the first text does not come back
    QCOMPARE(card.nameLabel()->text(), QStringLiteral("林晓雨"));
    QCOMPARE(card.sexLabel()->text(), QStringLiteral("‡"));
    QCOMPARE(card.ageLabel()->text(), QStringLiteral("0"));
    QCOMPARE(card.levelLabel()->text(), QStringLiteral("LV 7"));
    QCOMPARE(card.identityLabel()->text(), QStringLiteral("学生 | 高二 | 音乐"));
    // The five counters come out in a fixed order, each as its label text with its count:
    // ReadCount, AttUserCount, ToAttUserCount, DymCount, then VideoCount.
    QCOMPARE(card.counterTexts(),
             QStringList({QStringLiteral("访问数: 0"), QStringLiteral("关注: 3"), QStringLiteral("粉丝: 4"),
                          QStringLiteral("动态: 5"), QStringLiteral("视频: 6")}));
    // IsAttention 1 shows the followed mark.
    QVERIFY(card.loveLabel()->isVisibleTo(&card));
    // A second model carrying only Sex replaces the whole card, so the mark goes again. The
    // out-of-range sex 5 gets a glyph of its own, not the one shown for sex 2.
    card.setNeighbouringModel(KNeighbouringModel::neighbouringWithDict({{QStringLiteral("Sex"), 5}}));
    QCOMPARE(card.sexLabel()->text(), QStringLiteral("˙"));
    QVERIFY(!card.loveLabel()->isVisibleTo(&card));
}

// Each value is spliced into every numeric field of one JSON record. Values that fit an int keep
// them, -7 included. 2^31 and beyond, exponent forms, and quoted "NaN" or "inf" all read as 0. The
// text form follows how the number parsed: 2^63 does not fit a 64-bit integer and comes back as a
// double's printed digits, and 1e19 prints as "1e+19".
void TestKAlertCardView::numbersBeyondWhatTheyCountReadAsNone_data()
{
    QTest::addColumn<QByteArray>("json"); // one value, as the nearby list's record holds it
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    QTest::newRow("12") << QByteArray("12") << 12 << "12";
    QTest::newRow("2147483647") << QByteArray("2147483647") << 2147483647 << "2147483647";
    QTest::newRow("2^31") << QByteArray("2147483648") << 0 << "2147483648";
    QTest::newRow("2^63") << QByteArray("9223372036854775808") << 0 << "9223372036854776000";
    QTest::newRow("1e19") << QByteArray("1e19") << 0 << "1e+19";
    QTest::newRow("-1e19") << QByteArray("-1e19") << 0 << "-1e+19";
    QTest::newRow("1e308") << QByteArray("1e308") << 0 << "1e+308";
    QTest::newRow("-1e308") << QByteArray("-1e308") << 0 << "-1e+308";
    QTest::newRow("\"NaN\"") << QByteArray("\"NaN\"") << 0 << "NaN";
    QTest::newRow("\"inf\"") << QByteArray("\"inf\"") << 0 << "inf";
    QTest::newRow("-7") << QByteArray("-7") << -7 << "-7";
}

// A number from the server that no int holds reads as none; the card shows 0 for it.
void TestKAlertCardView::numbersBeyondWhatTheyCountReadAsNone()
{
    QFETCH(QByteArray, json);
    QFETCH(int, number);
    QFETCH(QString, text);
    // Each @ is replaced by the row's bytes, which go in unquoted. A row like "12" therefore
    // becomes a JSON number, and "\"NaN\"" becomes a JSON string.
    QByteArray record = R"({"UserList":[{"UserID":@,"Name":"林晓雨","Level":@,"UserType":1,"Grade":@,)"
                        R"("SubjectID":@,"ReadCount":@,"AttUserCount":@,"ToAttUserCount":@,"DymCount":@,)"
                        R"("VideoCount":@}]})";
    record.replace('@', json);
    // Only the UserList array is handed to neighbouring, as a variant list.
    const QVariantList list =
        QJsonDocument::fromJson(record).toVariant().toMap().value(QStringLiteral("UserList")).toList();
    const QList<KNeighbouringModel> users = KNeighbouringModel::neighbouring(list);
    QCOMPARE(users.size(), 1);
    // UserID checks the text reading. Level and the counters below check the int reading on the
    // card, where an out-of-range value shows as 0.
    QCOMPARE(users.first().UserID, text);
    KAlertCardView card(QRect(0, 0, 335, 335));
    card.show();
    card.setNeighbouringModel(users.first());
    QCOMPARE(card.nameLabel()->text(), QStringLiteral("林晓雨"));
    QCOMPARE(card.levelLabel()->text(), QStringLiteral("LV %1").arg(number));
    const QString n = QString::number(number);
    QCOMPARE(card.counterTexts(), QStringList({QStringLiteral("访问数: ") + n, QStringLiteral("关注: ") + n,
                                               QStringLiteral("粉丝: ") + n, QStringLiteral("动态: ") + n,
                                               QStringLiteral("视频: ") + n}));
}

// Two cards with the same head address and the same size share one blur. The first
// setNeighbouringModel starts it, and QTRY waits because it finishes later. The second card, and a
// repeat on the first, find it in HeadBlur's cache, keyed by address and the fuzzy view's size,
// and the count stays at 1 for 300 ms more. The cache is cleared first because it is static and
// outlives each card.
void TestKAlertCardView::headBlurredOncePerAddress()
{
    ScreenStage stage(QStringLiteral("10086"));
    HeadBlur::clear();
    const QString head = AppConfig::instance().serverBase() + QStringLiteral("/media/head-1.jpg");
    KAlertCardView first(QRect(0, 0, 335, 335));
    KAlertCardView second(QRect(0, 0, 335, 335));
    KNeighbouringModel user;
    user.UserID = QStringLiteral("7001");
    user.HeadPhotoUrl = head;
    first.setNeighbouringModel(user);
    QTRY_COMPARE(HeadBlur::blurCount(), 1);
    second.setNeighbouringModel(user);
    first.setNeighbouringModel(user);
    QVERIFY(!HeadBlur::cached(head, first.fuzzyImageView()->size()).isNull());
    QVERIFY(Waits::holdsFor(300, [] { return HeadBlur::blurCount() == 1; }));
}

// Generates main, which creates the application object and runs each private slot in turn.
QTEST_MAIN(TestKAlertCardView)
#include "tst_kalertcardview.moc"
