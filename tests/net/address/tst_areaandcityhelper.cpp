/*
 * Checks the province and city lookups against a small SQLite database written into the test
 * home's documents folder, and against the database shipped in resources. Each test creates a
 * TestHome before anything else, so the path that AreaAndCityHelper::databasePath() returns starts
 * with no file. writeFixture must run after that, because it creates the file at that path. The
 * fixture has a province with two cities, one with none, names containing apostrophes, and one
 * city name used twice, so the tests can check grouping, order, quoting and which row wins. The
 * last tests cover copying the resource database into place and what it holds.
 */
#include "net/address/AreaAndCityHelper.h"
#include "net/store/SqliteConnection.h"

#include "TestHome.h"

#include <QFile>
#include <QSet>
#include <QSqlQuery>
#include <QTest>

using OptText = std::optional<QString>;

namespace {
// A small database in the documents folder with the shapes the picker must cope with.
void writeFixture()
{
    // ReadWriteCreate makes the file when it is absent, and the connection lives only for this
    // function, so it is gone before any helper reads the file.
    const SqliteConnection connection(AreaAndCityHelper::databasePath(),
                                      SqliteConnection::Mode::ReadWriteCreate);
    // QVERIFY returns from writeFixture only, not from the calling test, so a failure here ends
    // the setup and the test's own checks then fail on the missing tables.
    QVERIFY(connection.isOpen());
    QSqlQuery query(connection.database());
    // Doubled single quotes put literal apostrophes into the stored names. The city name 新城 is
    // stored under both 310000 and 330000, and 320000 gets no city at all.
    const QStringList statements = {
        QStringLiteral("CREATE TABLE promary(proID INTEGER, proName TEXT)"),
        QStringLiteral("CREATE TABLE city(ID INTEGER, cityName TEXT, ProID INTEGER)"),
        QStringLiteral("INSERT INTO promary VALUES(310000,'甲省'),(320000,'乙省'),(330000,'O''Brien省')"),
        QStringLiteral("INSERT INTO city VALUES(310100,'新城',310000),(310200,'旧城',310000),"
                       "(330100,'新城',330000),(330200,'St. John''s',330000)"),
    };
    // Each statement is passed as the failure message, so a failed insert names the exact SQL that
    // broke.
    for (const QString &statement : statements)
        QVERIFY2(query.exec(statement), qPrintable(statement));
}
} // namespace

class TestAreaAndCityHelper : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void provincesWithTheirCities();
    void lookups_data();
    void lookups();
    void missingOrCorruptDatabaseGivesNothing();
    void copyFromResourcesOnlyWhenAbsent();
    void shippedDatabaseCoversChina();
};

// Expects one single-key map per province in row insertion order, with city names in row order. A
// province with no cities still appears, holding an empty list rather than being dropped.
void TestAreaAndCityHelper::provincesWithTheirCities()
{
    TestHome home;
    writeFixture();
    const QVariantList expected{
        QVariantMap{{QStringLiteral("甲省"), QStringList{QStringLiteral("新城"), QStringLiteral("旧城")}}},
        QVariantMap{{QStringLiteral("乙省"), QStringList()}},
        QVariantMap{
            {QStringLiteral("O'Brien省"), QStringList{QStringLiteral("新城"), QStringLiteral("St. John's")}}},
    };
    QCOMPARE(AreaAndCityHelper::setPromarysAndCitiesArray(), expected);
}

// Each row names the lookup to call, its text argument, and the answer expected, where an empty
// optional means no match.
void TestAreaAndCityHelper::lookups_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("argument");
    QTest::addColumn<OptText>("expected");
    QTest::newRow("province ID") << "proID"
                                 << "乙省" << OptText(QStringLiteral("320000"));
    QTest::newRow("province name") << "proName"
                                   << "310000" << OptText(QStringLiteral("甲省"));
    QTest::newRow("city name") << "cityName"
                               << "310200" << OptText(QStringLiteral("旧城"));
    // 新城 matches rows 310100 and 330100, and the expected 330100 is the later inserted row.
    QTest::newRow("same city name twice: the last row") << "cityID"
                                                        << "新城" << OptText(QStringLiteral("330100"));
    QTest::newRow("unknown city ID") << "cityName"
                                     << "999999" << OptText();
    QTest::newRow("unknown province") << "proID"
                                      << "丙省" << OptText();
    QTest::newRow("province with a quote") << "proID"
                                           << "O'Brien省" << OptText(QStringLiteral("330000"));
    QTest::newRow("city with a quote") << "cityID"
                                       << "St. John's" << OptText(QStringLiteral("330200"));
    // Spliced into a query, this text would make the WHERE clause true for every row. Expecting no
    // match requires the argument to be compared as one literal value.
    QTest::newRow("text that would rewrite spliced SQL") << "cityID"
                                                         << "x' OR '1'='1" << OptText();
}

void TestAreaAndCityHelper::lookups()
{
    QFETCH(QString, operation);
    QFETCH(QString, argument);
    QFETCH(OptText, expected);
    TestHome home;
    writeFixture();
    OptText answer;
    // Any operation that is not proID, proName or cityID falls through to cityNameWithCityID, and
    // the cityName rows rely on that.
    if (operation == QLatin1String("proID"))
        answer = AreaAndCityHelper::proIDWithProName(argument);
    else if (operation == QLatin1String("proName"))
        answer = AreaAndCityHelper::proNameWithProID(argument);
    else if (operation == QLatin1String("cityID"))
        answer = AreaAndCityHelper::cityIDWithCityName(argument);
    else
        answer = AreaAndCityHelper::cityNameWithCityID(argument);
    QCOMPARE(answer, expected);
}

// Without a writeFixture call the database file is absent, so the list comes back empty and the
// lookups return no value.
void TestAreaAndCityHelper::missingOrCorruptDatabaseGivesNothing()
{
    TestHome home;
    QVERIFY(AreaAndCityHelper::setPromarysAndCitiesArray().isEmpty());
    QCOMPARE(AreaAndCityHelper::proIDWithProName(QStringLiteral("甲省")), OptText());
    QVERIFY(!QFile::exists(AreaAndCityHelper::databasePath())); // reading never creates the file

    // 4096 bytes of 'z' are not a valid SQLite file. The helpers must still answer empty rather
    // than fail, and the literal path must match databasePath().
    home.writeFile(QStringLiteral("Documents/tamorAddressList.db"), QByteArray(4096, 'z'));
    QVERIFY(AreaAndCityHelper::setPromarysAndCitiesArray().isEmpty());
    QCOMPARE(AreaAndCityHelper::cityNameWithCityID(QStringLiteral("310100")), OptText());
}

// The first copy finds no file and writes the resource byte for byte. The second call finds the
// fixture already in place, still reports success and leaves it unchanged.
void TestAreaAndCityHelper::copyFromResourcesOnlyWhenAbsent()
{
    TestHome home;
    QVERIFY(AreaAndCityHelper::copySqliteDBToDocument());
    QVERIFY(home.exists(QStringLiteral("Documents/tamorAddressList.db")));
    QFile resource(AreaAndCityHelper::resourcePath());
    QVERIFY(resource.open(QIODevice::ReadOnly));
    QCOMPARE(home.readFile(QStringLiteral("Documents/tamorAddressList.db")), resource.readAll());

    // A copy already in place is kept as it is.
    QFile::remove(AreaAndCityHelper::databasePath());
    writeFixture();
    const QByteArray fixture = home.readFile(QStringLiteral("Documents/tamorAddressList.db"));
    QVERIFY(AreaAndCityHelper::copySqliteDBToDocument());
    QCOMPARE(home.readFile(QStringLiteral("Documents/tamorAddressList.db")), fixture);
}

// Checks the shipped database: 34 distinct provinces, each with at least one city, a few known
// codes looked up both ways, and the shape of every city ID.
void TestAreaAndCityHelper::shippedDatabaseCoversChina()
{
    TestHome home;
    QVERIFY(AreaAndCityHelper::copySqliteDBToDocument());
    const QVariantList provinces = AreaAndCityHelper::setPromarysAndCitiesArray();
    QCOMPARE(provinces.size(), 34);

    QSet<QString> names;
    for (const QVariant &entry : provinces) {
        const QVariantMap province = entry.toMap();
        // Each entry must be a map with exactly one key, the province name, whose value is its
        // city list.
        QCOMPARE(province.size(), 1);
        names.insert(province.firstKey());
        QVERIFY2(!province.first().toStringList().isEmpty(), qPrintable(province.firstKey()));
    }
    QCOMPARE(names.size(), 34);
    for (const char *name : {"北京市", "上海市", "广东省", "内蒙古自治区", "新疆维吾尔自治区",
                             "香港特别行政区", "澳门特别行政区", "台湾省"})
        QVERIFY2(names.contains(QString::fromUtf8(name)), name);

    QCOMPARE(AreaAndCityHelper::proIDWithProName(QStringLiteral("北京市")),
             OptText(QStringLiteral("110000")));
    QCOMPARE(AreaAndCityHelper::proNameWithProID(QStringLiteral("440000")),
             OptText(QStringLiteral("广东省")));
    QCOMPARE(AreaAndCityHelper::cityIDWithCityName(QStringLiteral("深圳市")),
             OptText(QStringLiteral("440300")));
    QCOMPARE(AreaAndCityHelper::cityIDWithCityName(QStringLiteral("海淀区")),
             OptText(QStringLiteral("110108")));
    QCOMPARE(AreaAndCityHelper::cityNameWithCityID(QStringLiteral("330100")),
             OptText(QStringLiteral("杭州市")));

    // Every city ID is a six-digit code that starts with its province's two digits.
    const SqliteConnection connection(AreaAndCityHelper::databasePath(), SqliteConnection::Mode::ReadOnly);
    // For example, city 440300 sits under province 440000, so both start with 44. Each ID must
    // have six characters, and there must be more than 330 rows.
    QSqlQuery query(QStringLiteral("SELECT ID, ProID FROM city"), connection.database());
    int cities = 0;
    while (query.next()) {
        const QString id = query.value(0).toString();
        QCOMPARE(id.size(), 6);
        QCOMPARE(id.left(2), query.value(1).toString().left(2));
        ++cities;
    }
    QVERIFY(cities > 330);
}

QTEST_GUILESS_MAIN(TestAreaAndCityHelper)
#include "tst_areaandcityhelper.moc"
