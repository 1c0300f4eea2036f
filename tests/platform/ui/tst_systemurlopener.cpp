// The system's opener hands an address to the desktop's handler, a process of its own. The app
// starts as its executable starts it, in a child run of this program on a virtual X display
// where Xvfb is installed, with a handler of the test's own first on the path: it writes down the
// environment it was started with. What the app set in its environment for its own start (the X
// window system's GL left out) is not passed on; what the user set is.
#include "AppUnderTest.h"
#include "VirtualDisplay.h"

#include "platform/services/UrlOpener.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {
// Set in the child run: the address to open.
const char *const kOpenVariable = "TAMOR_OPENER_ADDRESS";
// Where the handler writes the environment it was given.
const char *const kRecordVariable = "TAMOR_OPENER_RECORD";
const char *const kGlIntegration = "QT_XCB_GL_INTEGRATION";
constexpr int kChildWaitMs = 120000;

// The handler the desktop's services look for first: the address on its first line, then its
// environment, written whole before it is in place.
const char kHandlerScript[] = "#!/bin/sh\n"
                              "{ echo \"$1\"; env; } > \"$TAMOR_OPENER_RECORD.part\"\n"
                              "mv \"$TAMOR_OPENER_RECORD.part\" \"$TAMOR_OPENER_RECORD\"\n";

int openInChild(const QStringList &)
{
    UrlOpener *opener = UrlOpener::current();
    const bool taken = opener && opener->openUrl(QUrl(qEnvironmentVariable(kOpenVariable)));
    std::printf("taken: %s\n", taken ? "yes" : "no");
    std::fflush(stdout);
    return taken ? 0 : 1;
}
} // namespace

class TestSystemUrlOpener : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void startedHandlerGetsTheUsersEnvironment_data();
    void startedHandlerGetsTheUsersEnvironment();

private:
    QTemporaryDir m_folder;
};

void TestSystemUrlOpener::initTestCase()
{
    QVERIFY(m_folder.isValid());
    QVERIFY(QDir(m_folder.path()).mkpath(QStringLiteral("bin")));
    QFile handler(m_folder.filePath(QStringLiteral("bin/xdg-open")));
    QVERIFY(handler.open(QIODevice::WriteOnly));
    handler.write(kHandlerScript);
    handler.close();
    QVERIFY(handler.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

void TestSystemUrlOpener::startedHandlerGetsTheUsersEnvironment_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("usersValue"); // empty: the user set none
    QTest::newRow("a number to dial, nothing set by the user") << "tel:4008206688" << QString();
    QTest::newRow("a number to dial, the user's own value") << "tel:4008206688"
                                                            << "xcb_glx";
    QTest::newRow("an outside page, nothing set by the user") << "http://example.com/a" << QString();
}

void TestSystemUrlOpener::startedHandlerGetsTheUsersEnvironment()
{
    QFETCH(QString, address);
    QFETCH(QString, usersValue);
    const QString record =
        m_folder.filePath(QStringLiteral("opened-%1").arg(QTest::currentDataTag()).replace(u' ', u'-'));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kOpenVariable), address);
    environment.insert(QString::fromLatin1(kRecordVariable), record);
    environment.insert(QStringLiteral("PATH"), m_folder.filePath(QStringLiteral("bin")) + u':' +
                                                   environment.value(QStringLiteral("PATH")));
    // Nothing of a desktop session that would choose another handler.
    for (const char *session : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                                "GNOME_DESKTOP_SESSION_ID", "BROWSER", "DEFAULT_BROWSER"})
        environment.remove(QString::fromLatin1(session));
    environment.remove(QString::fromLatin1(kGlIntegration));
    if (!usersValue.isEmpty())
        environment.insert(QString::fromLatin1(kGlIntegration), usersValue);

    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(kChildWaitMs));
    const QByteArray out = child.readAllStandardOutput();
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
             (out + child.readAllStandardError()).constData());
    QVERIFY2(out.contains("taken: yes"), out.constData());

    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), 20000);
    QFile recorded(record);
    QVERIFY(recorded.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = recorded.readAll().split('\n');
    QCOMPARE(QString::fromLocal8Bit(lines.value(0)), address);
    QByteArray seen;
    bool set = false;
    for (const QByteArray &line : lines)
        if (line.startsWith(QByteArray(kGlIntegration) + '=')) {
            set = true;
            seen = line.mid(int(qstrlen(kGlIntegration)) + 1);
        }
    if (usersValue.isEmpty())
        QVERIFY2(!set, seen.constData());
    else
        QCOMPARE(QString::fromLocal8Bit(seen), usersValue);
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet(kOpenVariable))
        return AppUnderTest::run(argc, argv, &openInChild);
    // The children run on the X window system the app meets on a desktop; offscreen elsewhere.
    const VirtualDisplay display;
    if (display.isRunning())
        qputenv("QT_QPA_PLATFORM", "xcb");
    QCoreApplication app(argc, argv);
    TestSystemUrlOpener test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_systemurlopener.moc"
