/*
 * Checks the settings AppConfig reports under a fresh TestHome, first with no settings file, then
 * with a tamor.ini file combined with LaunchOptions. The tests that write the file do so before
 * parsing a command line whose --home points at it, then call apply() before reading
 * AppConfig::instance(), so the values come from that file and those options.
 */
#include "TestHome.h"

#include "platform/services/AppConfig.h"
#include "platform/services/AppPaths.h"
#include "platform/services/LaunchOptions.h"

#include <QTest>

class TestAppConfig : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void defaultsMatchTheEnvelopeRules();
    void commandLineWinsOverSettingsFile();
    void servicePhoneFromTheSettingsFile_data();
    void servicePhoneFromTheSettingsFile();
};

void TestAppConfig::defaultsMatchTheEnvelopeRules()
{
    TestHome home;
    const AppConfig &config = AppConfig::instance();
    // The default sign is 23 printable ASCII characters, with no spaces and no control characters.
    QCOMPARE(config.sign().size(), 23);
    for (const QChar c : config.sign())
        QVERIFY(c.unicode() > 0x20 && c.unicode() < 0x7f);
    QCOMPARE(config.endpoint().port(), 83);
    QCOMPARE(config.endpoint().path(), QStringLiteral("/public/default"));
}

void TestAppConfig::commandLineWinsOverSettingsFile()
{
    TestHome home;
    home.writeFile(QStringLiteral("tamor.ini"),
                   "[server]\nbase=http://from-file:83/\n[web]\nbase=http://web-file\n[envelope]\nsign=abc\n"
                   "[kits]\npush=file-push\n");
    LaunchOptions options =
        LaunchOptions::parse({"tamor", "--home", home.path(), "--web", "http://cli-web/"});
    options.apply();
    const AppConfig &config = AppConfig::instance();
    // The trailing slash from the file value is removed.
    QCOMPARE(config.serverBase(), QStringLiteral("http://from-file:83"));
    // --web on the command line wins over the file's [web] base, and its trailing slash is also
    // removed.
    QCOMPARE(config.webBase(), QStringLiteral("http://cli-web"));
    QCOMPARE(config.sign(), QStringLiteral("abc"));
    QCOMPARE(config.kitKey(QStringLiteral("push")), QStringLiteral("file-push"));
    // The documents path follows the --home given on the command line.
    QCOMPARE(AppPaths::documents(), home.path() + QStringLiteral("/Documents"));
}

void TestAppConfig::servicePhoneFromTheSettingsFile_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("phone");
    QTest::newRow("set") << QByteArray("[service]\nphone=400-820-6688\n") << "400-820-6688";
    // Without a [service] phone entry, the placeholder number is returned.
    QTest::newRow("not set: the placeholder") << QByteArray("[server]\nbase=http://from-file:83/\n") << "400-000-0000";
}

void TestAppConfig::servicePhoneFromTheSettingsFile()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, phone);
    TestHome home;
    home.writeFile(QStringLiteral("tamor.ini"), file);
    LaunchOptions::parse({"tamor", "--home", home.path()}).apply();
    QCOMPARE(AppConfig::instance().servicePhone(), phone);
}

QTEST_GUILESS_MAIN(TestAppConfig)
#include "tst_appconfig.moc"
