#include "BusyCores.h"

#include "platform/images/PictureLimits.h"
#include "platform/photos/PhotoLibrary.h"
#include "platform/ui/Delay.h"

#include <QApplication>
#include <QDir>
#include <QImageReader>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <cstdio>

namespace {
// Set in a child run of this program: how its application ends ("quits" or "ends"), and where the
// pictures are.
const char *const kEndingVariable = "TAMOR_LIFETIME_ENDING";
const char *const kPicturesVariable = "TAMOR_LIFETIME_PICTURES";
constexpr int kPictures = 16;
constexpr int kRunsPerEnding = 4;
constexpr int kChildWaitMs = 120000;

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
        (void)QtConcurrent::run(&PictureLimits::largeDecodePool(),
                                [path] { return QImageReader(path).read().isNull(); });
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

private:
    QTemporaryDir m_pictures;
};

void TestAppLifetime::initTestCase()
{
    QVERIFY(m_pictures.isValid());
    const QString first = m_pictures.filePath(QStringLiteral("picture-00.png"));
    QVERIFY(largePicture().save(first));
    for (int i = 1; i < kPictures; ++i)
        QVERIFY(QFile::copy(
            first, m_pictures.filePath(QStringLiteral("picture-%1.png").arg(i, 2, 10, QLatin1Char('0')))));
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

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsSet(kEndingVariable))
        return runEndingChild(argc, argv);
    QApplication app(argc, argv);
    TestAppLifetime test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_applifetime.moc"
