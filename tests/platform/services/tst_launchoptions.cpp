/*
 * Tests LaunchOptions::parse, which turns an argument list, program name first, into a request
 * (Run, Help, Version or Error). It also returns the option values and a text to print. The parses
 * table gives, for each argument list, the expected request and values, and for errors a piece the
 * message must mention. The test then checks the text according to the kind of request. A separate
 * test splits the help text into lines and checks the layout of the option list.
 */
#include "platform/services/LaunchOptions.h"

#include <QCoreApplication>
#include <QTest>

using Request = LaunchOptions::Request;
// Registering Request as a metatype lets it serve as a QTest column type and be read back with
// QFETCH.
Q_DECLARE_METATYPE(LaunchOptions::Request)

class TestLaunchOptions : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // This runs before any row, so the version row can expect exactly "tamor 4.5.6\n".
    void initTestCase() { QCoreApplication::setApplicationVersion(QStringLiteral("4.5.6")); }
    void parses_data();
    void parses();
    void helpListsEveryOptionOnItsOwnLine();
};

void TestLaunchOptions::parses_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<Request>("request");
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("web");
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("push");
    QTest::addColumn<bool>("small");
    // For an error: a piece the one-line message must hold.
    QTest::addColumn<QString>("mentions");

    // After args the columns are: request, server, web, home, push, small, mentions. An empty
    // string means the value is unset, or the row is not an error. With only the program name, the
    // result is Run with every value empty.
    QTest::newRow("nothing") << QStringList{"tamor"} << Request::Run << ""
                             << ""
                             << ""
                             << "" << false << "";
    // A value may follow its option as a separate argument, or, as in the next row, come after
    // "=".
    QTest::newRow("separate values") << QStringList{"tamor", "--server", "http://127.0.0.1:9", "--home",
                                                    "/tmp/h"}
                                     << Request::Run << "http://127.0.0.1:9"
                                     << ""
                                     << "/tmp/h"
                                     << "" << false << "";
    QTest::newRow("equals form") << QStringList{"tamor", "--server=http://a:1", "--home=/x"} << Request::Run
                                 << "http://a:1"
                                 << ""
                                 << "/x"
                                 << "" << false << "";
    // Options may come in any order, and the --push JSON text is kept exactly as given.
    QTest::newRow("every option") << QStringList{"tamor",    "--small",
                                                 "--web",    "https://web.example/",
                                                 "--push",   R"({"action":"3"})",
                                                 "--server", "https://srv.example:8443",
                                                 "--home",   "/h"}
                                  << Request::Run << "https://srv.example:8443"
                                  << "https://web.example/"
                                  << "/h"
                                  << R"({"action":"3"})" << true << "";
    QTest::newRow("help") << QStringList{"tamor", "--help"} << Request::Help << ""
                          << ""
                          << ""
                          << "" << false << "";
    // -h is the only short form that is tested.
    QTest::newRow("short help") << QStringList{"tamor", "-h"} << Request::Help << ""
                                << ""
                                << ""
                                << "" << false << "";
    QTest::newRow("help wins over a bad address")
        << QStringList{"tamor", "--server", "ftp://x", "--help"} << Request::Help << ""
        << ""
        << ""
        << "" << false << "";
    QTest::newRow("version") << QStringList{"tamor", "--version"} << Request::Version << ""
                             << ""
                             << ""
                             << "" << false << "";
    // For Error rows, mentions must appear somewhere in the message; here the option's name
    // without its dashes is enough.
    QTest::newRow("unknown option") << QStringList{"tamor", "--bogus"} << Request::Error << ""
                                    << ""
                                    << ""
                                    << "" << false << "bogus";
    // One misspelt option makes the whole result an Error, and the good --server value before it
    // is not kept: server is expected empty.
    QTest::newRow("unknown among good ones")
        << QStringList{"tamor", "--server", "http://a:1", "--smal"} << Request::Error << ""
        << ""
        << ""
        << "" << false << "smal";
    // An option at the end with no value is reported by its own name.
    QTest::newRow("flag without value") << QStringList{"tamor", "--server"} << Request::Error << ""
                                        << ""
                                        << ""
                                        << "" << false << "--server";
    // Positional arguments are refused, and the message quotes the stray argument.
    QTest::newRow("stray argument") << QStringList{"tamor", "http://a:1"} << Request::Error << ""
                                    << ""
                                    << ""
                                    << "" << false << "http://a:1";
    // A server address with a scheme other than http is refused, and the message quotes the
    // address.
    QTest::newRow("server not http") << QStringList{"tamor", "--server", "ftp://x"} << Request::Error << ""
                                     << ""
                                     << ""
                                     << "" << false << "ftp://x";
    QTest::newRow("server without scheme")
        << QStringList{"tamor", "--server", "notaurl"} << Request::Error << ""
        << ""
        << ""
        << "" << false << "notaurl";
    QTest::newRow("server without host") << QStringList{"tamor", "--server=http://"} << Request::Error << ""
                                         << ""
                                         << ""
                                         << "" << false << "--server";
    QTest::newRow("server empty") << QStringList{"tamor", "--server="} << Request::Error << ""
                                  << ""
                                  << ""
                                  << "" << false << "--server";
    // --web is checked as well: it needs an http address with a valid host, and its errors only
    // need to name the option.
    QTest::newRow("web not http") << QStringList{"tamor", "--web", "file:///tmp/x"} << Request::Error << ""
                                  << ""
                                  << ""
                                  << "" << false << "--web";
    QTest::newRow("web with a space in the host")
        << QStringList{"tamor", "--web", "http://a b/"} << Request::Error << ""
        << ""
        << ""
        << "" << false << "--web";
}

// Every parsed field is compared first, then the text. The text must be empty for Run, the exact
// version line for Version, and start with the usage line for Help. For Error it must be one line
// starting with "tamor: " and holding mentions.
void TestLaunchOptions::parses()
{
    QFETCH(QStringList, args);
    QFETCH(Request, request);
    QFETCH(QString, server);
    QFETCH(QString, web);
    QFETCH(QString, home);
    QFETCH(QString, push);
    QFETCH(bool, small);
    QFETCH(QString, mentions);

    const LaunchOptions options = LaunchOptions::parse(args);
    QCOMPARE(options.request, request);
    QCOMPARE(options.server, server);
    QCOMPARE(options.web, web);
    QCOMPARE(options.home, home);
    QCOMPARE(options.pushPayload, push);
    QCOMPARE(options.small, small);
    switch (request) {
    case Request::Run:
        QVERIFY(options.text.isEmpty());
        break;
    case Request::Version:
        QCOMPARE(options.text, QStringLiteral("tamor 4.5.6\n"));
        break;
    case Request::Help:
        QVERIFY(options.text.startsWith(QStringLiteral("Usage: tamor [options]")));
        break;
    case Request::Error:
        QVERIFY2(options.text.startsWith(QStringLiteral("tamor: ")), qPrintable(options.text));
        QVERIFY2(options.text.contains(mentions), qPrintable(options.text));
        // The message must have no newline anywhere, not even a trailing one.
        QVERIFY(!options.text.contains(QLatin1Char('\n')));
        break;
    }
}

// The help text comes from an argument list whose program is given as a full path.
void TestLaunchOptions::helpListsEveryOptionOnItsOwnLine()
{
    // SkipEmptyParts drops blank lines, so only non-empty lines after "Options:" are counted
    // below.
    const QStringList lines =
        LaunchOptions::parse({"/opt/bin/tamor", "--help"}).text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // No description runs over onto a line of its own.
    const QStringList options = lines.mid(lines.indexOf(QStringLiteral("Options:")) + 1);
    // There are seven lines, one per option named in the loop below, and nothing else after the
    // heading.
    QCOMPARE(options.size(), 7);
    for (const QString &line : options)
        QVERIFY2(line.startsWith(QStringLiteral("  -")), qPrintable(line));
    for (const QString option : {"--server <URL>", "--web <URL>", "--home <DIR>", "--small", "--push <JSON>",
                                 "--help", "--version"}) {
        // filter matches lines containing the option text as a substring. Exactly one hit means
        // each form, placeholder included, is listed once.
        const QStringList hits = lines.filter(option);
        QVERIFY2(hits.size() == 1, qPrintable(option));
        // The description stands on the option's own line.
        QVERIFY2(hits.first().section(option, 1).trimmed().size() > 10, qPrintable(hits.first()));
    }
}

QTEST_GUILESS_MAIN(TestLaunchOptions)
#include "tst_launchoptions.moc"
