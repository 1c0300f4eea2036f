// Runs the built tamor executable, as a user at a terminal would.
#include <QProcess>
#include <QTest>

namespace {
struct Run
{
    // Stays -1 when the run timed out or ended abnormally, so a test that expects 0 or 2 fails in
    // that case rather than passing on a default.
    int exitCode = -1;
    QString out;
    QString err;
};

// No usable window system: a run that reached for one would fail, so these answers are shown
// to come before any window exists.
Run runTamor(const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The platform name matches no plugin. Removing DISPLAY and WAYLAND_DISPLAY as well leaves
    // nothing from the caller's session for the run to fall back on.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("no-such-platform"));
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(TAMOR_BINARY), arguments);
    Run run;
    // Waits at most 30 s. A hung run is killed and reaped, and the test gets exitCode -1 with
    // empty out and err.
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    if (process.exitStatus() == QProcess::NormalExit)
        run.exitCode = process.exitCode();
    // Both streams are read only after the process has finished, so each holds the whole of its
    // text.
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}
} // namespace

class TestAppMain : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void helpListsEveryOption();
    void versionPrintsTheProjectVersion();
    void faultyOptionsExitWithOneLine_data();
    void faultyOptionsExitWithOneLine();
};

void TestAppMain::helpListsEveryOption()
{
    const Run run = runTamor({QStringLiteral("--help")});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QString());
    QVERIFY2(run.out.startsWith(QStringLiteral("Usage: tamor [options]\n")), qPrintable(run.out));
    const QStringList lines = run.out.split(QLatin1Char('\n'));
    // lines.filter matches substrings. Each option must therefore appear on exactly one line: a
    // second line that mentions "--home", for example, makes the count 2.
    for (const QString option :
         {"--server <URL>", "--web <URL>", "--home <DIR>", "--small", "--push <JSON>", "--help", "--version"})
        QVERIFY2(lines.filter(option).size() == 1, qPrintable(option + QStringLiteral(" in\n") + run.out));
}

void TestAppMain::versionPrintsTheProjectVersion()
{
    const Run run = runTamor({QStringLiteral("--version")});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QStringLiteral("tamor 1.0.0\n"));
    QCOMPARE(run.err, QString());
}

void TestAppMain::faultyOptionsExitWithOneLine_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("mentions");
    QTest::newRow("unknown option") << QStringList{"--bogus"} << "bogus";
    QTest::newRow("server not http") << QStringList{"--server", "ftp://x"} << "ftp://x";
    QTest::newRow("server not an address") << QStringList{"--server", "notaurl"} << "notaurl";
    // Covers the "--web=value" form and a valid flag placed before the faulty one.
    QTest::newRow("web not http") << QStringList{"--small", "--web=ftp://y"} << "ftp://y";
    QTest::newRow("value missing") << QStringList{"--home"} << "--home";
}

void TestAppMain::faultyOptionsExitWithOneLine()
{
    QFETCH(QStringList, args);
    QFETCH(QString, mentions);
    const Run run = runTamor(args);
    // Exit code 2 sets bad options apart from the 0 of --help and --version.
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QString());
    QVERIFY2(run.err.startsWith(QStringLiteral("tamor: ")), qPrintable(run.err));
    QVERIFY2(run.err.contains(mentions), qPrintable(run.err));
    // Exactly one newline, and it comes last, so the message is one whole line.
    QCOMPARE(int(run.err.count(QLatin1Char('\n'))), 1);
    QVERIFY(run.err.endsWith(QLatin1Char('\n')));
}

QTEST_GUILESS_MAIN(TestAppMain)
#include "tst_appmain.moc"
