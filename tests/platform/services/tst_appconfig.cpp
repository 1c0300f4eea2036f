#include "TestHome.h"

#include "platform/services/AppConfig.h"
#include "platform/services/AppPaths.h"

#include <QTest>

class TestAppConfig : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void defaultsMatchTheEnvelopeRules();
    void parsesLaunchOptions_data();
    void parsesLaunchOptions();
    void commandLineWinsOverSettingsFile();
};

void TestAppConfig::defaultsMatchTheEnvelopeRules()
{
    TestHome home;
    const AppConfig &config = AppConfig::instance();
    QCOMPARE(config.sign().size(), 23);
    for (const QChar c : config.sign())
        QVERIFY(c.unicode() > 0x20 && c.unicode() < 0x7f);
    QCOMPARE(config.endpoint().port(), 83);
    QCOMPARE(config.endpoint().path(), QStringLiteral("/public/default"));
}

void TestAppConfig::parsesLaunchOptions_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("home");
    QTest::newRow("separate values") << QStringList{"tamor", "--server", "http://127.0.0.1:9", "--home",
                                                    "/tmp/h"}
                                     << "http://127.0.0.1:9"
                                     << "/tmp/h";
    QTest::newRow("equals form") << QStringList{"tamor", "--server=http://a:1", "--home=/x"} << "http://a:1"
                                 << "/x";
    QTest::newRow("flag without value") << QStringList{"tamor", "--server"} << ""
                                        << "";
}

void TestAppConfig::parsesLaunchOptions()
{
    QFETCH(QStringList, args);
    QFETCH(QString, server);
    QFETCH(QString, home);
    const LaunchOptions options = LaunchOptions::parse(args);
    QCOMPARE(options.server, server);
    QCOMPARE(options.home, home);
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
    QCOMPARE(config.serverBase(), QStringLiteral("http://from-file:83"));
    QCOMPARE(config.webBase(), QStringLiteral("http://cli-web"));
    QCOMPARE(config.sign(), QStringLiteral("abc"));
    QCOMPARE(config.kitKey(QStringLiteral("push")), QStringLiteral("file-push"));
    QCOMPARE(AppPaths::documents(), home.path() + QStringLiteral("/Documents"));
}

QTEST_GUILESS_MAIN(TestAppConfig)
#include "tst_appconfig.moc"
