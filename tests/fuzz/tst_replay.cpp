#include "InputReaders.h"
#include "ScreenReplyReaders.h"
#include "TestHome.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>

// Every file under tests/data/replay/<reader>/ (an input that once broke a reader: found by a fuzz
// target, or named in a bug report) read again by that reader, through the calls the fuzz targets
// make. Each file is read in a child process of its own, so a crash, a hang or runaway memory
// fails that file's row and names it. A file whose name starts with "missing-" must read as the
// reader reads no input at all; the screens' reader fails a file whose layout no screen could
// show. tests/data/replay/open.txt names files of faults not mended yet;
// their rows are expected to fail until the fault is mended and the line removed.
namespace {
const QStringList kReaders{QStringLiteral("reply"), QStringLiteral("stored_files"),
                           QStringLiteral("callback_link"), QStringLiteral("form_body"),
                           QStringLiteral("screen_reply")};
const char *const kChildSwitch = "--replay-one";
// A read takes milliseconds; a loaded machine gets ample room before it counts as a hang.
constexpr int kDeadlineMs = 30000;
// What one read may add to the child's address space before an allocation fails.
constexpr rlim_t kMemoryAllowance = rlim_t(1) << 30;

QString replayRoot()
{
    return qEnvironmentVariable("TAMOR_SOURCE_DIR") + QStringLiteral("/tests/data/replay");
}

// Open faults: "<reader>/<file> <why>" per line.
QMap<QString, QString> openFaults()
{
    QMap<QString, QString> open;
    QFile file(replayRoot() + QStringLiteral("/open.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return open;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype space = line.indexOf(QLatin1Char(' '));
        open.insert(line.left(space), space < 0 ? QString() : line.mid(space + 1).trimmed());
    }
    return open;
}

void capAddressSpace()
{
    long pages = 0;
    if (FILE *statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    const rlim_t now = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE));
    const rlimit limit{now + kMemoryAllowance, now + kMemoryAllowance};
    setrlimit(RLIMIT_AS, &limit);
}

// In the child: one file through its reader. Returns the exit code; says why on stderr.
int readOne(const QString &reader, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(path));
        return 2;
    }
    const QByteArray bytes = file.readAll();
    const bool mustReadAsMissing = QFileInfo(path).fileName().startsWith(QLatin1String("missing-"));
    TestHome home;
    capAddressSpace();

    QString fault;
    if (reader == QLatin1String("reply")) {
        const InputReaders::ReplyReading reading = InputReaders::readReply(bytes);
        if (mustReadAsMissing && (reading.success || !reading.code.isEmpty()))
            fault = QStringLiteral("read as \"Code\" \"%1\" (success: %2)")
                        .arg(reading.code)
                        .arg(reading.success);
    } else if (reader == QLatin1String("stored_files")) {
        const InputReaders::StoredFileReading reading = InputReaders::readStoredFiles(bytes);
        if (mustReadAsMissing && reading.anything())
            fault =
                QStringLiteral("read as a file: login %1, profile %2, identity %3, first use %4, rights %5, "
                               "settings %6, token %7, user defaults %8")
                    .arg(reading.loginUser)
                    .arg(reading.profile)
                    .arg(reading.identity)
                    .arg(reading.firstUse)
                    .arg(reading.rights)
                    .arg(reading.settings)
                    .arg(reading.token)
                    .arg(reading.userDefaults);
    } else if (reader == QLatin1String("callback_link")) {
        const InputReaders::LinkReading reading = InputReaders::readCallbackLink(bytes);
        if (mustReadAsMissing &&
            (reading.action != 0 || reading.isCollection != 0 || reading.newTab == QLatin1String("1")))
            fault = QStringLiteral("read as Action %1, IsCollection %2, NewTab \"%3\"")
                        .arg(reading.action)
                        .arg(reading.isCollection)
                        .arg(reading.newTab);
    } else if (reader == QLatin1String("form_body")) {
        const InputReaders::FormReading reading = InputReaders::readFormBody(bytes);
        if (mustReadAsMissing && reading.parsed)
            fault = QStringLiteral("read as a form of %1 fields and %2 files")
                        .arg(reading.fields)
                        .arg(reading.files);
    } else if (reader == QLatin1String("screen_reply")) {
        const ScreenReplyReaders::ScreenReading reading = ScreenReplyReaders::readScreenReplies(bytes);
        if (!reading.faults.isEmpty())
            fault = reading.faults.mid(0, 5).join(QLatin1Char('\n'));
        else if (mustReadAsMissing && (reading.questions || reading.neighbours || reading.relatedRows ||
                                       reading.videos || reading.adverts))
            fault = QStringLiteral("read as %1 questions, %2 users, %3 rows, %4 videos, %5 adverts")
                        .arg(reading.questions)
                        .arg(reading.neighbours)
                        .arg(reading.relatedRows)
                        .arg(reading.videos)
                        .arg(reading.adverts);
    } else {
        fault = QStringLiteral("no reader named %1").arg(reader);
    }
    if (fault.isEmpty())
        return 0;
    std::fprintf(stderr, "%s\n", qPrintable(fault));
    return 1;
}
} // namespace

class TestReplay : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyReaderHasInputs();
    void readsEveryInput_data();
    void readsEveryInput();
};

void TestReplay::everyReaderHasInputs()
{
    for (const QString &reader : kReaders) {
        const QDir dir(replayRoot() + QLatin1Char('/') + reader);
        QVERIFY2(!dir.entryList(QDir::Files).isEmpty(),
                 qPrintable(dir.path() + QStringLiteral(" holds no input")));
    }
}

void TestReplay::readsEveryInput_data()
{
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QString>("path");
    for (const QString &reader : kReaders) {
        const QDir dir(replayRoot() + QLatin1Char('/') + reader);
        for (const QString &name : dir.entryList(QDir::Files, QDir::Name))
            QTest::newRow(qPrintable(reader + QLatin1Char('/') + name)) << reader << dir.filePath(name);
    }
}

void TestReplay::readsEveryInput()
{
    QFETCH(QString, reader);
    QFETCH(QString, path);
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kChildSwitch), reader, path});
    QVERIFY2(child.waitForStarted(), qPrintable(child.errorString()));
    const bool ended = child.waitForFinished(kDeadlineMs);
    if (!ended)
        child.kill();
    const QString said = QString::fromUtf8(child.readAllStandardError()).trimmed().right(2000);
    QString fault;
    if (!ended)
        fault = QStringLiteral("no end within %1 ms: a hang").arg(kDeadlineMs);
    else if (child.exitStatus() != QProcess::NormalExit)
        fault = QStringLiteral("crashed: ") + said;
    else if (child.exitCode() != 0)
        fault = said;

    const QString key = reader + QLatin1Char('/') + QFileInfo(path).fileName();
    const QMap<QString, QString> open = openFaults();
    if (open.contains(key))
        QEXPECT_FAIL(
            "",
            qPrintable(QStringLiteral("open fault (%1); once it reads, remove its line from open.txt")
                           .arg(open.value(key))),
            Abort);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

int main(int argc, char **argv)
{
    // The screens' readers lay out widgets.
    QApplication app(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], kChildSwitch) == 0)
        return readOne(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    TestReplay test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_replay.moc"
