#include "../media/MjpegAvi.h"
#include "BusyCores.h"

#include "personal/settings/AppSettingVC.h"
#include "platform/images/PictureLimits.h"
#include "platform/media/VideoStills.h"
#include "platform/photos/PhotoLibrary.h"
#include "platform/services/AppPaths.h"
#include "platform/ui/Delay.h"
#include "platform/util/AppLifetime.h"
#include "platform/web/WebView.h"
#include "platform/web/WebViewFactory.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImageReader>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cstdio>
#include <optional>

#ifdef Q_OS_LINUX
#include <sched.h>
#endif

namespace {
// Set in a child run of this program: how its application ends ("quits" or "ends"), and where the
// pictures are.
const char *const kEndingVariable = "TAMOR_LIFETIME_ENDING";
const char *const kPicturesVariable = "TAMOR_LIFETIME_PICTURES";
constexpr int kPictures = 16;
constexpr int kRunsPerEnding = 4;
constexpr int kChildWaitMs = 120000;

// Set in a child run that closes its window with work of one kind under way: the kind, and the
// home folder it runs in (a caches folder of many files, a clip).
const char *const kQuitWorkVariable = "TAMOR_LIFETIME_QUIT_WORK";
const char *const kQuitHomeVariable = "TAMOR_LIFETIME_QUIT_HOME";
// Quits per row; more for the figures.
const char *const kQuitRunsVariable = "TAMOR_LIFETIME_QUIT_RUNS";
constexpr int kQuitRuns = 3;
constexpr qint64 kCloseToExitMs = 1000;
constexpr int kCachedFiles = 40000;
constexpr int kCachedFilesPerFolder = 1000;

// A thread of ours is one that the end's stops wait for: a pool's (whose wait joins its threads) or
// a clip grab's; whether each ended in time is what the stops found. By name only the web module's
// loader can be told: Qt's own pools (host lookups) run under the pools' name, and the media back
// end's threads made from a grab's thread take its name.
const QStringList kThreadsOfOurs{QStringLiteral("web module load")};

// A large picture decoded whole on the pool of large decodes, read as the app reads it.
void decodeLarge(const QString &path)
{
    (void)QtConcurrent::run(&PictureLimits::largeDecodePool(), [path] {
        AppLifetime::ReadUntilEnd<QFile> file(path);
        return file.open(QIODevice::ReadOnly) && !QImageReader(&file).read().isNull();
    });
}

QStringList liveThreadNames()
{
    QStringList names;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task) + QStringLiteral("/comm"));
        if (comm.open(QIODevice::ReadOnly))
            names << QString::fromLocal8Bit(comm.readAll().trimmed());
    }
    return names;
}

qint64 monotonicMs()
{
    QElapsedTimer now;
    now.start();
    return now.msecsSinceReference();
}

void printLine(const QString &line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

// Starts the work and says, each time it is asked, whether it is under way yet (and what shows it).
using UnderWay = std::function<QString()>;

UnderWay startStillGrab(const QDir &home, QWidget *window)
{
    auto grabbed = std::make_shared<bool>(false);
    VideoStillsGrab::grab(
        home.filePath(QStringLiteral("clip.avi")),
        [](double) {
            return QList<qint64>{500, 1500, 2500};
        },
        80, window, [grabbed](const VideoStills &) { *grabbed = true; });
    // Its thread has started, and its player builds the pipeline: no still has come.
    return [grabbed] {
        return liveThreadNames().contains(QStringLiteral("video stills")) && !*grabbed
                   ? QStringLiteral("grab under way")
                   : QString();
    };
}

UnderWay startSizeWalk(QWidget *window)
{
    auto *settings = new AppSettingVC(window);
    settings->view()->setParent(window);
    settings->view()->show();
    return [settings = QPointer<AppSettingVC>(settings)] {
        return settings && settings->isCacheBusy() && settings->cacheSize() < 0
                   ? QStringLiteral("walk under way")
                   : QString();
    };
}

UnderWay startDecodes(const QDir &pictures, QObject *screen)
{
    PhotoLibrary &library = PhotoLibrary::shared();
    auto assets = std::make_shared<QList<PhotoAsset>>();
    for (const QString &name : pictures.entryList(QDir::Files, QDir::Name)) {
        const QString path = pictures.filePath(name);
        assets->append(PhotoAsset{path, true});
        library.loadThumbnail(assets->constLast(), screen, [](const QImage &) {});
        decodeLarge(path);
    }
    return [assets] {
        int decoded = 0;
        for (const PhotoAsset &asset : std::as_const(*assets))
            decoded += PhotoLibrary::shared().cachedThumbnail(asset).isNull() ? 0 : 1;
        return decoded < assets->size() ? QStringLiteral("decoded %1 of %2").arg(decoded).arg(assets->size())
                                        : QString();
    };
}

// A page from a server that takes the request and never answers.
UnderWay startWebLoad(QWidget *window)
{
    auto *server = new QTcpServer(window);
    if (!server->listen(QHostAddress::LocalHost))
        return [] { return QString(); };
    QObject::connect(server, &QTcpServer::newConnection, server, [] {});
    WebView *view = WebViewFactory::create(window);
    view->resize(window->size());
    view->show();
    view->load(QUrl(QStringLiteral("http://127.0.0.1:%1/slow.html").arg(server->serverPort())));
    return [server, view] {
        return server->hasPendingConnections() && view->isLoading() ? QStringLiteral("page loading")
                                                                    : QString();
    };
}

// The child of a quit: a phone window with the work under way, closed by the user as soon as it
// is; it reports the moment of the close and, once the application object is gone, its threads.
int runQuitChild(int argc, char *argv[])
{
    const QString work = qEnvironmentVariable(kQuitWorkVariable);
    const QDir home(qEnvironmentVariable(kQuitHomeVariable));
    AppPaths::setHome(home.path());
    int code = 0;
    {
        QApplication app(argc, argv);
        QWidget window;
        window.resize(375, 667);
        window.show();
        UnderWay underWay;
        if (work == QLatin1String("still grab"))
            underWay = startStillGrab(home, &window);
        else if (work == QLatin1String("size walk"))
            underWay = startSizeWalk(&window);
        else if (work == QLatin1String("decodes"))
            underWay = startDecodes(QDir(qEnvironmentVariable(kPicturesVariable)), &window);
        else
            underWay = startWebLoad(&window);
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &window, [&] {
            const QString shows = underWay();
            if (shows.isEmpty())
                return;
            poll.stop();
            printLine(QStringLiteral("under way: %1").arg(shows));
            printLine(QStringLiteral("closing at %1").arg(monotonicMs()));
            window.close();
        });
        poll.start(1);
        code = QApplication::exec();
    }
    QStringList ours;
    for (const QString &name : liveThreadNames())
        if (kThreadsOfOurs.contains(name))
            ours << name;
    printLine(QStringLiteral("work left running: %1").arg(AppLifetime::workLeftRunning()));
    printLine(QStringLiteral("threads of ours left: %1")
                  .arg(ours.isEmpty() ? QStringLiteral("none") : ours.join(u',')));
    return code;
}

// The child: the photo library first (before anything reads a picture, so the image readers' own
// statics come after it and go before it at exit), then thumbnails and whole decodes of every
// picture and a timed step, and at once the end: through the event loop's quit, as a user closing
// the app, or with the application object going without a quit, as a test program ends.
int runEndingChild(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const bool quits = qEnvironmentVariable(kEndingVariable) == QLatin1String("quits");
    const QDir pictures(qEnvironmentVariable(kPicturesVariable));
    PhotoLibrary &library = PhotoLibrary::shared();
    QObject screen;
    QList<PhotoAsset> assets;
    for (const QString &name : pictures.entryList(QDir::Files, QDir::Name)) {
        const QString path = pictures.filePath(name);
        assets.append(PhotoAsset{path, true});
        library.loadThumbnail(assets.constLast(), &screen, [](const QImage &) {});
        decodeLarge(path);
    }
    Delay::after(3600, &screen, [] {});
    const auto reportDecoded = [&] {
        int decoded = 0;
        for (const PhotoAsset &asset : std::as_const(assets))
            decoded += library.cachedThumbnail(asset).isNull() ? 0 : 1;
        std::printf("decoded %d of %d\n", decoded, int(assets.size()));
        std::fflush(stdout);
    };
    if (!quits) {
        reportDecoded();
        return 0;
    }
    QTimer::singleShot(0, &app, [&] {
        reportDecoded();
        QCoreApplication::quit();
    });
    return QCoreApplication::exec();
}

// A camera-sized picture that decodes whole (PNG has no reduced decode), of strokes that compress.
QImage largePicture()
{
    QImage image(3000, 2000, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (int i = 0; i < 200; ++i) {
        painter.setPen(QPen(QColor::fromHsv((i * 37) % 360, 200, 220), 1 + i % 9));
        painter.drawLine(0, i * 10, 3000, 2000 - i * 10);
    }
    return image;
}
} // namespace

// No work of ours outlives the application object: an application ending with thumbnails and
// decodes under way, a timed step pending and every core busy ends cleanly, every time.
class TestAppLifetime : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void endsCleanlyWithWorkUnderWay_data();
    void endsCleanlyWithWorkUnderWay();
    void quitsWithinASecondWithWorkUnderWay_data();
    void quitsWithinASecondWithWorkUnderWay();

private:
    QTemporaryDir m_pictures;
    QTemporaryDir m_quitHome;
};

void TestAppLifetime::initTestCase()
{
    QVERIFY(m_pictures.isValid());
    const QString first = m_pictures.filePath(QStringLiteral("picture-00.png"));
    QVERIFY(largePicture().save(first));
    for (int i = 1; i < kPictures; ++i)
        QVERIFY(QFile::copy(
            first, m_pictures.filePath(QStringLiteral("picture-%1.png").arg(i, 2, 10, QLatin1Char('0')))));

    // A home folder whose caches take the settings' walk a long while, and a clip to grab from.
    QVERIFY(m_quitHome.isValid());
    const QDir home(m_quitHome.path());
    for (int folder = 0; folder < kCachedFiles / kCachedFilesPerFolder; ++folder) {
        const QString path = home.filePath(QStringLiteral("Library/Caches/pages-%1").arg(folder));
        QVERIFY(QDir().mkpath(path));
        for (int i = 0; i < kCachedFilesPerFolder; ++i) {
            QFile file(path + QStringLiteral("/%1.cache").arg(i));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("cached");
        }
    }
    const QList<QColor> colours{Qt::red, Qt::green, Qt::blue};
    QList<QColor> frames;
    for (int i = 0; i < 45; ++i)
        frames << colours.at(i / 15);
    QVERIFY(MjpegAvi::write(home.filePath(QStringLiteral("clip.avi")), frames, QSize(480, 480), 15));
}

void TestAppLifetime::endsCleanlyWithWorkUnderWay_data()
{
    QTest::addColumn<QString>("ending");
    QTest::newRow("the user quits") << "quits";
    QTest::newRow("the application object goes") << "ends";
}

void TestAppLifetime::endsCleanlyWithWorkUnderWay()
{
    QFETCH(QString, ending);
    BusyCores busy;
    QVERIFY(busy.running() > 0);
    for (int run = 0; run < kRunsPerEnding; ++run) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kEndingVariable), ending);
        environment.insert(QString::fromLatin1(kPicturesVariable), m_pictures.path());
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished(kChildWaitMs));
        const QString out = QString::fromLocal8Bit(child.readAllStandardOutput());
        const QString err = QString::fromLocal8Bit(child.readAllStandardError());
        QVERIFY2(child.exitStatus() == QProcess::NormalExit,
                 qPrintable(QStringLiteral("run %1 crashed: %2").arg(run).arg(err)));
        QVERIFY2(child.exitCode() == 0, qPrintable(err));
        // The end came with decodes under way, or this tested nothing.
        const QRegularExpressionMatch decoded =
            QRegularExpression(QStringLiteral("decoded (\\d+) of (\\d+)")).match(out);
        QVERIFY2(decoded.hasMatch(), qPrintable(out));
        QCOMPARE(decoded.captured(2).toInt(), kPictures);
        QVERIFY(decoded.captured(1).toInt() < kPictures);
    }
}

void TestAppLifetime::quitsWithinASecondWithWorkUnderWay_data()
{
    QTest::addColumn<QString>("work");
    QTest::addColumn<bool>("loaded");
    for (const char *work : {"still grab", "size walk", "decodes", "web load"}) {
        QTest::addRow("%s, quiet", work) << QString::fromLatin1(work) << false;
        QTest::addRow("%s, two busy loops a core", work) << QString::fromLatin1(work) << true;
    }
}

// From the window's close to the process's end in under a second, whatever is under way: the
// work is cancelled, not waited out, and no thread of ours is left. The program, its children and
// the loops run on two cores.
void TestAppLifetime::quitsWithinASecondWithWorkUnderWay()
{
    QFETCH(QString, work);
    QFETCH(bool, loaded);
#ifdef Q_OS_LINUX
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    QVERIFY(sched_getaffinity(0, sizeof(allowed), &allowed) == 0);
    cpu_set_t two;
    CPU_ZERO(&two);
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < 2; ++cpu)
        if (CPU_ISSET(cpu, &allowed)) {
            CPU_SET(cpu, &two);
            ++taken;
        }
    QVERIFY(sched_setaffinity(0, sizeof(two), &two) == 0);
    const auto restore = qScopeGuard([&] { sched_setaffinity(0, sizeof(allowed), &allowed); });
#endif
    std::optional<BusyCores> busy;
    if (loaded) {
        busy.emplace();
        QVERIFY(busy->running() > 0);
    }
    const int runs = qEnvironmentVariableIsSet(kQuitRunsVariable)
                         ? qEnvironmentVariableIntValue(kQuitRunsVariable)
                         : kQuitRuns;
    QList<qint64> times;
    for (int run = 0; run < runs; ++run) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kQuitWorkVariable), work);
        environment.insert(QString::fromLatin1(kQuitHomeVariable), m_quitHome.path());
        environment.insert(QString::fromLatin1(kPicturesVariable), m_pictures.path());
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished(kChildWaitMs));
        const qint64 endedAt = monotonicMs();
        const QString out = QString::fromLocal8Bit(child.readAllStandardOutput());
        const QString err = QString::fromLocal8Bit(child.readAllStandardError());
        QVERIFY2(child.exitStatus() == QProcess::NormalExit,
                 qPrintable(QStringLiteral("run %1 crashed: %2").arg(run).arg(err)));
        QVERIFY2(child.exitCode() == 0, qPrintable(err));
        // The close came with the work under way, or this tested nothing.
        QVERIFY2(out.contains(QStringLiteral("under way: ")), qPrintable(out + err));
        const QRegularExpressionMatch closing =
            QRegularExpression(QStringLiteral("closing at (\\d+)")).match(out);
        QVERIFY2(closing.hasMatch(), qPrintable(out));
        QVERIFY2(out.contains(QStringLiteral("work left running: 0")), qPrintable(out + err));
        QVERIFY2(out.contains(QStringLiteral("threads of ours left: none")), qPrintable(out + err));
        times << endedAt - closing.captured(1).toLongLong();
    }
    std::sort(times.begin(), times.end());
    QFile loadAverage(QStringLiteral("/proc/loadavg"));
    const QByteArray load =
        loadAverage.open(QIODevice::ReadOnly) ? loadAverage.readAll().trimmed() : QByteArray();
    qInfo("%s, %d quits: close to exit median %lld ms, longest %lld ms; load average %s", qPrintable(work),
          runs, times.at(times.size() / 2), times.constLast(), load.constData());
    QVERIFY2(times.constLast() < kCloseToExitMs, qPrintable(QString::number(times.constLast())));
}

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsSet(kQuitWorkVariable))
        return runQuitChild(argc, argv);
    if (qEnvironmentVariableIsSet(kEndingVariable))
        return runEndingChild(argc, argv);
    QApplication app(argc, argv);
    TestAppLifetime test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_applifetime.moc"
