/*
 * Starts a LocalServer over a temporary home's files folder and GETs paths from it over HTTP,
 * checking each row's status, content type and body. The rows cover two served files, climbs out
 * of the folder (plain and percent-encoded), a missing file and a folder. For those not served,
 * only one thing is required: the body must not hold the secret file that lies beside, not inside,
 * the files folder. initTestCase must write the files and start the server before any row runs,
 * and get blocks for up to 5 s per request.
 */
#include "LocalServer.h"
#include "TestHome.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QtTest>

// GETs of paths found under the files folder answer the file with its content type.
class TestStaticFiles : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void answersFilesByPath_data();
    void answersFilesByPath();

private:
    struct Got
    {
        int status = 0;
        QByteArray type;
        QByteArray body;
    };
    Got get(const QString &path);

    TestHome m_home;
    LocalServer m_server;
    QNetworkAccessManager m_network;
};

void TestStaticFiles::initTestCase()
{
    // The explicit length 16 keeps the bytes after the embedded NUL (4 + 10 + 1 + 1), which the
    // plain char-pointer constructor would cut off; the clip must come back byte for byte,
    // placeholder included.
    m_home.writeFile(QStringLiteral("files/media/a.avi"), QByteArray("RIFF{{server}}\0\1", 16));
    // Unlike the clip, the page is expected back with {{server}} replaced by the server's URL.
    m_home.writeFile(QStringLiteral("files/page.html"), "<p>{{server}}</p>");
    // Written outside files/, so it is reachable only by climbing out of the served folder.
    m_home.writeFile(QStringLiteral("secret.txt"), "secret");
    m_server.setFilesFolder(m_home.path() + QStringLiteral("/files"));
    QVERIFY(m_server.start());
}

TestStaticFiles::Got TestStaticFiles::get(const QString &path)
{
    QNetworkReply *reply = m_network.get(QNetworkRequest(QUrl(m_server.serverUrl() + path)));
    // If 5 s pass unfinished, the reply is read anyway, giving status 0 and an empty body.
    QTest::qWaitFor([reply] { return reply->isFinished(); }, 5000);
    Got got{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
            reply->header(QNetworkRequest::ContentTypeHeader).toByteArray(), reply->readAll()};
    reply->deleteLater();
    return got;
}

void TestStaticFiles::answersFilesByPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("served");
    QTest::addColumn<QByteArray>("type");
    QTest::newRow("clip") << "/media/a.avi" << true << QByteArray("video/x-msvideo");
    QTest::newRow("page") << "/page.html" << true << QByteArray("text/html; charset=utf-8");
    // From /media, two ".." steps leave files/ and reach the home folder, where secret.txt lies.
    QTest::newRow("climbing out") << "/media/../../secret.txt" << false << QByteArray();
    QTest::newRow("encoded climb") << "/media/%2e%2e/%2e%2e/secret.txt" << false << QByteArray();
    QTest::newRow("missing") << "/media/b.avi" << false << QByteArray();
    QTest::newRow("folder") << "/media" << false << QByteArray();
}

void TestStaticFiles::answersFilesByPath()
{
    QFETCH(QString, path);
    QFETCH(bool, served);
    QFETCH(QByteArray, type);
    // Taken before the GET so that any request the server records for this file shows as a change
    // in the count.
    const int before = m_server.requestCount();
    const Got got = get(path);
    if (!served) {
        // Refused rows check no status code; any answer passes as long as the secret's text is not
        // in it.
        QVERIFY(!got.body.contains("secret"));
        return;
    }
    QCOMPARE(got.status, 200);
    QCOMPARE(got.type, type);
    // Served files are not envelopes.
    QCOMPARE(m_server.requestCount(), before);
    if (path.endsWith(u".avi"))
        QCOMPARE(got.body, QByteArray("RIFF{{server}}\0\1", 16)); // clips go out as they are
    else
        QCOMPARE(got.body, ("<p>" + m_server.serverUrl() + "</p>").toUtf8());
}

QTEST_MAIN(TestStaticFiles)
#include "tst_staticfiles.moc"
