/*
 * Tests the cloud media upload kit against a local server fixture. It checks a successful upload's
 * callbacks, the request it sends and the file the server keeps; an address built when the
 * server's answer has none; and uploads that must fail without leaving any file. init gives every
 * test a fresh ServerFixture and reset kits, and cleanup tears both down, so stored files and a
 * changed upload base never carry into the next test. The upload helper gathers the kit's three
 * callbacks into one Outcome and blocks until one of the two ending callbacks runs.
 */
#include "ServerFixture.h"

#include "platform/kits/KitCallLog.h"
#include "platform/kits/Kits.h"
#include "platform/kits/MediaKits.h"
#include "platform/services/AppConfig.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QtTest>

// The cloud media stand-in uploads to the local server's media endpoint, which keeps and serves
// the file.
class TestCloudMediaKit : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void uploadsKeepsAndServes();
    void answerWithoutAddress();
    void failures_data();
    void failures();

private:
    // What one upload reported: each progress value in arrival order, then either the address or
    // the error. ended turns true on either ending callback and stays false if the wait ran out.
    struct Outcome
    {
        QList<int> percents;
        QString url;
        QString error;
        bool ended = false;
    };
    Outcome upload(const QByteArray &data, const QString &folder, const QString &name);
    std::unique_ptr<ServerFixture> m_fixture;
};

void TestCloudMediaKit::init()
{
    m_fixture = std::make_unique<ServerFixture>();
    Kits::reset();
}

void TestCloudMediaKit::cleanup()
{
    m_fixture.reset();
    Kits::reset();
}

TestCloudMediaKit::Outcome TestCloudMediaKit::upload(const QByteArray &data, const QString &folder,
                                                     const QString &name)
{
    // The callbacks hold the Outcome through a shared pointer. A callback that fires after the
    // wait has given up still writes to live memory rather than to a finished stack frame.
    auto outcome = std::make_shared<Outcome>();
    Kits::cloudMedia().upload(
        data, QStringLiteral("tamorvel"), folder, name, [outcome](int p) { outcome->percents << p; },
        [outcome](const QString &url) {
            outcome->url = url;
            outcome->ended = true;
        },
        [outcome](const QString &error) {
            // An empty error text becomes "failed", so callers can detect any failure by a
            // non-empty error alone.
            outcome->error = error.isEmpty() ? QStringLiteral("failed") : error;
            outcome->ended = true;
        });
    // Runs events for up to 10 s. On a timeout the returned copy has ended false and holds
    // whatever had arrived so far.
    QTest::qWaitFor([outcome] { return outcome->ended; }, 10000);
    return *outcome;
}

void TestCloudMediaKit::uploadsKeepsAndServes()
{
    LocalServer &server = m_fixture->server();
    // 300 × 1024 = 307200 bytes, which is the count the call log line at the end must show.
    const QByteArray data(300 * 1024, 'v');
    const Outcome outcome = upload(data, QStringLiteral("/funvideo/202601/05"), QStringLiteral("A-B1.jpg"));
    QVERIFY2(outcome.error.isEmpty(), qPrintable(outcome.error));
    // The served address is the server's base, then /uploads/, then the space, the folder as given
    // and the name.
    QCOMPARE(outcome.url,
             server.serverUrl() + QStringLiteral("/uploads/tamorvel/funvideo/202601/05/A-B1.jpg"));
    QVERIFY(!outcome.percents.isEmpty());
    QVERIFY(std::is_sorted(outcome.percents.cbegin(), outcome.percents.cend()));
    QCOMPARE(outcome.percents.last(), 100);
    // The set and the list have equal sizes only when no percent repeats. Together with the sort
    // check above, this means the values strictly rise.
    QCOMPARE(QSet<int>(outcome.percents.cbegin(), outcome.percents.cend()).size(), outcome.percents.size());

    const RecordedRequest sent = server.lastRequest();
    QCOMPARE(sent.method, QStringLiteral("POST"));
    QCOMPARE(sent.path, QStringLiteral("/media/upload"));
    // The multipart text fields must arrive in exactly this order.
    QCOMPARE(sent.fieldNames(), (QStringList{"space", "folder", "name"}));
    QCOMPARE(sent.fieldText("folder"), QStringLiteral("/funvideo/202601/05"));
    QCOMPARE(sent.files.size(), 1);
    QCOMPARE(sent.files.first().fieldName, QStringLiteral("file"));
    QCOMPARE(sent.files.first().bytes, data);

    QNetworkAccessManager network;
    // Fetching the returned address proves that the server kept the bytes and serves them back
    // unchanged.
    QNetworkReply *reply = network.get(QNetworkRequest(QUrl(outcome.url)));
    QTRY_VERIFY(reply->isFinished());
    QCOMPARE(reply->readAll(), data);
    reply->deleteLater();
    QVERIFY(KitCallLog::shared().lines().constLast().startsWith(
        QStringLiteral("cloud.upload bytes=307200 space=tamorvel folder=/funvideo/202601/05 name=A-B1.jpg")));
}

void TestCloudMediaKit::answerWithoutAddress()
{
    // Another upload base whose endpoint answers 200 without "url": the address is made.
    const QString base = m_fixture->server().serverUrl() + QStringLiteral("/other");
    // The kit is pointed at base plus a trailing slash. The expected request path and address show
    // that the slash is not doubled and that this answer's address gets no /uploads segment.
    AppConfig::instance().setKitKey(QStringLiteral("cloudMediaUpload"), base + QStringLiteral("/"));
    const Outcome outcome = upload("abc", QStringLiteral("/v"), QStringLiteral("n.mp4"));
    QCOMPARE(outcome.url, base + QStringLiteral("/tamorvel/v/n.mp4"));
    QCOMPARE(m_fixture->server().lastRequest().path, QStringLiteral("/other/media/upload"));
}

void TestCloudMediaKit::failures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("serverFault");
    // The fault is set for "2.jpg", which this row's name ends with. The other two rows rely on
    // their names alone to fail.
    QTest::newRow("server error") << "x2.jpg" << true;
    QTest::newRow("name climbing out") << ".." << false;
    QTest::newRow("name with a slash") << "a/b.jpg" << false;
}

void TestCloudMediaKit::failures()
{
    QFETCH(QString, name);
    QFETCH(bool, serverFault);
    if (serverFault)
        m_fixture->server().setUploadFault(QStringLiteral("2.jpg"), LocalServer::Fault::Status500);
    const Outcome outcome = upload("abc", QStringLiteral("/v"), name);
    QVERIFY(outcome.ended);
    QVERIFY(outcome.url.isEmpty());
    QVERIFY(!outcome.error.isEmpty());
    // Whatever failed, the uploads folder must hold no entry at all, not even a partial file.
    QVERIFY(QDir(m_fixture->server().uploadsFolder())
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot)
                .isEmpty());
}

QTEST_GUILESS_MAIN(TestCloudMediaKit)
#include "tst_cloudmediakit.moc"
