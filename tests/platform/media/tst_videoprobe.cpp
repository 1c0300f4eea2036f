#include "MjpegAvi.h"
#include "TestHome.h"
#include "Waits.h"

#include "platform/media/VideoProbe.h"

#include <QGuiApplication>
#include <QTest>
#include <QTimer>

namespace {
// The probe's answers, waited for; nothing when none came.
std::optional<std::optional<double>> probedDuration(const QUrl &source)
{
    // The nested optional separates a probe that never answered from one that answered with no
    // duration.
    return Waits::answerOf<std::optional<double>>([&source](QObject *context, auto done) {
        VideoProbe::instance().durationSeconds(source, context, done);
    });
}

std::optional<QImage> probedFrame(const QUrl &source, qint64 positionMs)
{
    // A null image is how unreadable sources answer, as unreadableSourcesGiveNothing checks.
    return Waits::answerOf<QImage>([&](QObject *context, auto done) {
        VideoProbe::instance().frameAt(source, positionMs, context, done);
    });
}
} // namespace

// The multimedia module's probe on a generated Motion-JPEG file: one second red, one second blue.
class TestVideoProbe : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void readsDuration();
    void framesAtTimes_data();
    void framesAtTimes();
    void unreadableSourcesGiveNothing();
    void answersLaterAndNotToAGoneContext();
    void standInTakesOver();

private:
    TestHome m_home;
    QString m_video;
};

void TestVideoProbe::initTestCase()
{
    m_video = m_home.path() + QStringLiteral("/tmp/clip.avi");
    QList<QColor> frames;
    // At the 10 frames a second passed below, twenty frames make two seconds: frames 0 to 9 are
    // red and frames 10 to 19 are blue.
    for (int i = 0; i < 20; ++i)
        frames.append(i < 10 ? QColor(Qt::red) : QColor(Qt::blue));
    m_home.writeFile(QStringLiteral("tmp/clip.avi"), MjpegAvi::build(frames, QSize(64, 48), 10));
}

void TestVideoProbe::readsDuration()
{
    const auto answer = probedDuration(QUrl::fromLocalFile(m_video));
    QVERIFY(answer.has_value());
    const std::optional<double> seconds = *answer;
    QVERIFY(seconds.has_value());
    // The tolerance is 0.15 s around two seconds, and the value read is printed on failure.
    QVERIFY2(qAbs(*seconds - 2.0) < 0.15, qPrintable(QString::number(*seconds)));
}

void TestVideoProbe::framesAtTimes_data()
{
    QTest::addColumn<qint64>("positionMs");
    QTest::addColumn<bool>("red");
    // At 10 frames a second, 500 ms falls in frame 5, which is red, and 1500 ms falls in frame 15,
    // which is blue.
    QTest::newRow("start") << qint64(0) << true;
    QTest::newRow("half a second") << qint64(500) << true;
    QTest::newRow("second second") << qint64(1500) << false;
}

void TestVideoProbe::framesAtTimes()
{
    QFETCH(qint64, positionMs);
    QFETCH(bool, red);
    const auto answer = probedFrame(QUrl::fromLocalFile(m_video), positionMs);
    QVERIFY(answer.has_value());
    const QImage frame = *answer;
    QVERIFY(!frame.isNull());
    QCOMPARE(frame.size(), QSize(64, 48));
    // This is the centre of the 64 x 48 frame, and the wide bounds leave room for JPEG colour
    // error.
    const QColor centre = frame.pixelColor(32, 24);
    if (red)
        QVERIFY2(centre.red() > 200 && centre.blue() < 60, qPrintable(centre.name()));
    else
        QVERIFY2(centre.blue() > 200 && centre.red() < 60, qPrintable(centre.name()));
}

void TestVideoProbe::unreadableSourcesGiveNothing()
{
    const QUrl missing = QUrl::fromLocalFile(m_home.path() + QStringLiteral("/tmp/none.mp4"));
    m_home.writeFile(QStringLiteral("tmp/text.mp4"), "not a video at all");
    const QUrl text = QUrl::fromLocalFile(m_home.path() + QStringLiteral("/tmp/text.mp4"));
    // Each bad source must still answer, with an empty duration and a null frame, and must not
    // stay silent.
    for (const QUrl &source : {missing, text}) {
        const auto seconds = probedDuration(source);
        QVERIFY(seconds.has_value());
        QVERIFY(!seconds->has_value());
        const auto frame = probedFrame(source, 0);
        QVERIFY(frame.has_value());
        QVERIFY(frame->isNull());
    }
}

void TestVideoProbe::answersLaterAndNotToAGoneContext()
{
    bool heard = false;
    auto *context = new QObject;
    VideoProbe::instance().durationSeconds(QUrl::fromLocalFile(m_video), context,
                                           [&heard](std::optional<double>) { heard = true; });
    // The answer must not arrive before durationSeconds returns.
    QVERIFY(!heard);
    delete context;
    // A probe asked afterwards answers, the first one never does.
    QVERIFY(probedDuration(QUrl::fromLocalFile(m_video)).has_value());
    // heard must stay false for 300 ms after the second answer arrives, so the dropped answer is
    // gone and not merely late.
    QVERIFY(Waits::holdsFor(300, [&heard] { return !heard; }));
}

void TestVideoProbe::standInTakesOver()
{
    struct StandIn : VideoProbe
    {
        void frameAt(const QUrl &, qint64, QObject *context, FrameDone done) override
        {
            QTimer::singleShot(0, context, [done] { done(QImage(2, 2, QImage::Format_RGB32)); });
        }
        void durationSeconds(const QUrl &, QObject *context, DurationDone done) override
        {
            QTimer::singleShot(0, context, [done] { done(7.5); });
        }
    } standIn;
    VideoProbe::setInstance(&standIn);
    // value_or(std::nullopt) turns both no answer and an empty answer into nullopt, so only an
    // answer of 7.5 passes.
    QCOMPARE(probedDuration(QUrl::fromLocalFile(m_video)).value_or(std::nullopt), std::optional<double>(7.5));
    VideoProbe::setInstance(nullptr);
    const auto fromModule = probedDuration(QUrl::fromLocalFile(m_video));
    QVERIFY(fromModule && *fromModule);
    QVERIFY(qAbs(**fromModule - 2.0) < 0.15);
}

QTEST_MAIN(TestVideoProbe)
#include "tst_videoprobe.moc"
