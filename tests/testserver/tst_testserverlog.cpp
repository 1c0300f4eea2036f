// The standalone test server's log: one line per request, its secrets masked as the app masks them.
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

class TestTestServerLog : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void secretsInParamAreMasked_data();
    void secretsInParamAreMasked();
};

// Each row gives a Param JSON, texts that must appear in the logged line and values that must not;
// the hidden list's size is also the number of <redacted> markers expected.
void TestTestServerLog::secretsInParamAreMasked_data()
{
    QTest::addColumn<QByteArray>("param");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("hidden");
    QTest::newRow("sign-in digest")
        << QByteArray(R"({"Phone":"13800000000","Password":"e10adc3949ba59abbe56e057f20f883e"})")
        << QStringList{QStringLiteral("13800000000")}
        << QStringList{QStringLiteral("e10adc3949ba59abbe56e057f20f883e")};
    QTest::newRow("sign-in notice") << QByteArray(
                                           R"({"UserID":"10086","LoginHash":"3F2504E0-4F89-11D3-9A0C"})")
                                    << QStringList{QStringLiteral("10086")}
                                    << QStringList{QStringLiteral("3F2504E0-4F89-11D3-9A0C")};
    // Two secret keys in one Param must give two markers; the shown text checks that the
    // non-secret pair keeps its exact quoting.
    QTest::newRow("password change")
        << QByteArray(R"({"UserID":"1","OldPassword":"old-digest","NewPassWord":"new-digest"})")
        << QStringList{QStringLiteral("\"UserID\":\"1\"")}
        << QStringList{QStringLiteral("old-digest"), QStringLiteral("new-digest")};
    // With nothing hidden the line must hold no marker at all, and the numeric value must stay
    // unquoted as it was sent.
    QTest::newRow("nothing secret") << QByteArray(R"({"UserID":"7","PageIndex":1})")
                                    << QStringList{QStringLiteral("\"UserID\":\"7\""),
                                                   QStringLiteral("\"PageIndex\":1")}
                                    << QStringList();
}

void TestTestServerLog::secretsInParamAreMasked()
{
    QFETCH(QByteArray, param);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, hidden);
    // The server program comes from the environment; without it the row is skipped rather than
    // failed.
    const QString program = qEnvironmentVariable("TAMOR_TESTSERVER_PROGRAM");
    if (program.isEmpty())
        QSKIP("TAMOR_TESTSERVER_PROGRAM is not set");

    QProcess server;
    // Port 0 lets the server pick a free port; the address it took is read from its first output
    // line.
    server.start(program, {QStringLiteral("--port"), QStringLiteral("0")});
    QVERIFY(server.waitForStarted());
    QByteArray out;
    // Output can arrive in pieces, so it is appended and QTRY_VERIFY keeps processing events until
    // a whole line has come in.
    QTRY_VERIFY((out += server.readAllStandardOutput()).contains('\n'));
    const QRegularExpressionMatch listening =
        QRegularExpression(QStringLiteral("listening on (\\S+)")).match(QString::fromUtf8(out));
    QVERIFY2(listening.hasMatch(), out.constData());

    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(listening.captured(1) + QStringLiteral("/public/default")));
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded"));
    // Param is percent-encoded so the JSON's quotes, colons and braces reach the server intact
    // inside the form body.
    QNetworkReply *reply =
        network.post(request, "Action=1001&Param=" + QUrl::toPercentEncoding(QString::fromUtf8(param)));
    QTRY_VERIFY(reply->isFinished());
    reply->deleteLater();

    // Cleared so the next whole line read is the request's log line, not the listening line.
    out.clear();
    QTRY_VERIFY((out += server.readAllStandardOutput()).contains('\n'));
    // Killed and reaped before checking, so no server process outlives a failing row.
    server.kill();
    server.waitForFinished();
    const QString line = QString::fromUtf8(out).trimmed();
    QVERIFY2(line.startsWith(QStringLiteral("POST /public/default Action=1001 Param=")), qPrintable(line));
    for (const QString &text : shown)
        QVERIFY2(line.contains(text), qPrintable(line));
    for (const QString &text : hidden)
        QVERIFY2(!line.contains(text), qPrintable(line));
    // Each hidden value must be replaced by exactly one marker: a value hidden by being dropped,
    // or masked twice, changes the count.
    QCOMPARE(line.count(QStringLiteral("<redacted>")), hidden.size());
}

QTEST_MAIN(TestTestServerLog)
#include "tst_testserverlog.moc"
