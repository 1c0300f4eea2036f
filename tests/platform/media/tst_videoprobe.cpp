#include "MjpegAvi.h"
#include "TestHome.h"

#include "platform/media/VideoProbe.h"

#include <QGuiApplication>
#include <QTest>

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
    void standInTakesOver();

private:
    TestHome m_home;
    QString m_video;
};

void TestVideoProbe::initTestCase()
{
    m_video = m_home.path() + QStringLiteral("/tmp/clip.avi");
    QList<QColor> frames;
    for (int i = 0; i < 20; ++i)
        frames.append(i < 10 ? QColor(Qt::red) : QColor(Qt::blue));
    m_home.writeFile(QStringLiteral("tmp/clip.avi"), MjpegAvi::build(frames, QSize(64, 48), 10));
}

void TestVideoProbe::readsDuration()
{
    const std::optional<double> seconds =
        VideoProbe::instance().durationSeconds(QUrl::fromLocalFile(m_video));
    QVERIFY(seconds.has_value());
    QVERIFY2(qAbs(*seconds - 2.0) < 0.15, qPrintable(QString::number(*seconds)));
}

void TestVideoProbe::framesAtTimes_data()
{
    QTest::addColumn<qint64>("positionMs");
    QTest::addColumn<bool>("red");
    QTest::newRow("start") << qint64(0) << true;
    QTest::newRow("half a second") << qint64(500) << true;
    QTest::newRow("second second") << qint64(1500) << false;
}

void TestVideoProbe::framesAtTimes()
{
    QFETCH(qint64, positionMs);
    QFETCH(bool, red);
    const QImage frame = VideoProbe::instance().frameAt(QUrl::fromLocalFile(m_video), positionMs);
    QVERIFY(!frame.isNull());
    QCOMPARE(frame.size(), QSize(64, 48));
    const QColor centre = frame.pixelColor(32, 24);
    if (red)
        QVERIFY2(centre.red() > 200 && centre.blue() < 60, qPrintable(centre.name()));
    else
        QVERIFY2(centre.blue() > 200 && centre.red() < 60, qPrintable(centre.name()));
}

void TestVideoProbe::unreadableSourcesGiveNothing()
{
    const QUrl missing = QUrl::fromLocalFile(m_home.path() + QStringLiteral("/tmp/none.mp4"));
    QVERIFY(!VideoProbe::instance().durationSeconds(missing).has_value());
    QVERIFY(VideoProbe::instance().frameAt(missing, 0).isNull());
    m_home.writeFile(QStringLiteral("tmp/text.mp4"), "not a video at all");
    const QUrl text = QUrl::fromLocalFile(m_home.path() + QStringLiteral("/tmp/text.mp4"));
    QVERIFY(!VideoProbe::instance().durationSeconds(text).has_value());
    QVERIFY(VideoProbe::instance().frameAt(text, 0).isNull());
}

void TestVideoProbe::standInTakesOver()
{
    struct StandIn : VideoProbe
    {
        QImage frameAt(const QUrl &, qint64) override { return QImage(2, 2, QImage::Format_RGB32); }
        std::optional<double> durationSeconds(const QUrl &) override { return 7.5; }
    } standIn;
    VideoProbe::setInstance(&standIn);
    QCOMPARE(VideoProbe::instance().durationSeconds(QUrl::fromLocalFile(m_video)),
             std::optional<double>(7.5));
    VideoProbe::setInstance(nullptr);
    QVERIFY(qAbs(*VideoProbe::instance().durationSeconds(QUrl::fromLocalFile(m_video)) - 2.0) < 0.15);
}

QTEST_MAIN(TestVideoProbe)
#include "tst_videoprobe.moc"
