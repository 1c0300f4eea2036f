// The composer request class against the local server: the business picture and the voice clip
// uploads, their Action, Param and file part on the wire.
#include "ServerFixture.h"

#include "composer/ComposerRequests.h"

#include <QtTest>

// Each test builds a ComposerRequests owned by a local QObject and starts one request with a
// callback that counts answers. It waits for one answer, then checks what the local server
// recorded last.
class TestComposerRequests : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void businessPictureOnTheWire();
    void themePictureIsBusinessKindOne();
    void voiceClipOnTheWire();
    void themeFromItsFieldsOnTheWire();

private:
    std::unique_ptr<ServerFixture> m_fixture;
    LocalServer &server() { return m_fixture->server(); }
    QString writeFile(const QString &relativePath, const QByteArray &bytes);
};

void TestComposerRequests::init()
{
    // Resetting first runs the old fixture's teardown before the new fixture is built, not after
    // it.
    m_fixture.reset(); // the old home resets the configuration when it goes
    m_fixture = std::make_unique<ServerFixture>();
    // Every request gets a success reply, so each callback fires exactly once.
    m_fixture->server().setDefaultReply(LocalServer::successReply());
}

void TestComposerRequests::cleanup()
{
    m_fixture.reset();
}

// Returns the absolute path of the written file, which the requests read from disk.
QString TestComposerRequests::writeFile(const QString &relativePath, const QByteArray &bytes)
{
    m_fixture->home().writeFile(relativePath, bytes);
    return m_fixture->home().path() + QLatin1Char('/') + relativePath;
}

void TestComposerRequests::businessPictureOnTheWire()
{
    // The bytes start with a JPEG marker followed by filler, and the file part must carry them
    // unchanged.
    const QByteArray jpeg = QByteArray("\xFF\xD8\xFF\xE0") + QByteArray(500, 'j');
    const QString path = writeFile(QStringLiteral("Documents/currentImages/currentImage0.jpg"), jpeg);
    QObject owner;
    ComposerRequests requests(&owner);
    int answers = 0;
    // The call returns true once the request is issued; the four strings arrive as UserID,
    // BusinessType, BusinessID and IsFinalMedia.
    QVERIFY(requests.getBusinessUserID(QStringLiteral("123"), QStringLiteral("2"), QStringLiteral("88"),
                                       QStringLiteral("1"), path, {},
                                       [&answers](const ComposerRequests::StoredResult &) { ++answers; }));
    // QTRY_COMPARE runs the event loop until the callback has fired or its timeout passes.
    QTRY_COMPARE(answers, 1);
    const RecordedRequest received = server().lastRequest();
    QCOMPARE(received.action(), QStringLiteral("4205"));
    QCOMPARE(
        received.param(),
        QVariantMap({{"UserID", "123"}, {"BusinessType", "2"}, {"BusinessID", "88"}, {"IsFinalMedia", "1"}}));
    QCOMPARE(received.files.size(), 1);
    QCOMPARE(received.files.constFirst().fieldName, QStringLiteral("Image"));
    // The file part is named after the last component of the path.
    QCOMPARE(received.files.constFirst().fileName, QStringLiteral("currentImage0.jpg"));
    QCOMPARE(received.files.constFirst().bytes, jpeg);
}

void TestComposerRequests::themePictureIsBusinessKindOne()
{
    const QString path = writeFile(QStringLiteral("Documents/currentImages/currentImage1.jpg"), "jpeg");
    QObject owner;
    ComposerRequests requests(&owner);
    int answers = 0;
    // The theme upload fixes BusinessType at "1", and false is sent as IsFinalMedia "0".
    QVERIFY(requests.uploadThemePicture(QStringLiteral("123"), QStringLiteral("88"), false, path, {},
                                        [&answers](const ComposerRequests::StoredResult &) { ++answers; }));
    QTRY_COMPARE(answers, 1);
    QCOMPARE(
        server().lastRequest().param(),
        QVariantMap({{"UserID", "123"}, {"BusinessType", "1"}, {"BusinessID", "88"}, {"IsFinalMedia", "0"}}));
}

void TestComposerRequests::voiceClipOnTheWire()
{
    // An AMR header followed by 1600 filler bytes.
    const QByteArray amr = QByteArray("#!AMR\n") + QByteArray(32 * 50, '\x3c');
    const QString path = writeFile(QStringLiteral("Documents/Audio/1234.amr"), amr);
    QObject owner;
    ComposerRequests requests(&owner);
    int answers = 0;
    QList<qint64> sizes;
    QVERIFY(requests.issueVoiceTopicsUserID(
        QStringLiteral("123"), QStringLiteral("12"), path, [&sizes](qint64 bytes) { sizes << bytes; },
        [&answers](const ComposerRequests::StoredResult &) { ++answers; }));
    QTRY_COMPARE(answers, 1);
    const RecordedRequest received = server().lastRequest();
    QCOMPARE(received.action(), QStringLiteral("4005"));
    // MediaLength carries the "12" passed in, unchanged.
    QCOMPARE(received.param(), QVariantMap({{"UserID", "123"}, {"MediaLength", "12"}}));
    QCOMPARE(received.files.size(), 1);
    QCOMPARE(received.files.constFirst().fieldName, QStringLiteral("Voice"));
    QCOMPARE(received.files.constFirst().fileName, QStringLiteral("1234.amr"));
    QCOMPARE(received.files.constFirst().bytes, amr);
    // Exact progress: the whole body's size.
    QCOMPARE(sizes, QList<qint64>({received.body.size()}));
}

void TestComposerRequests::themeFromItsFieldsOnTheWire()
{
    QObject owner;
    ComposerRequests requests(&owner);
    int answers = 0;
    // The arguments arrive in order as the param fields below, and the media IDs are sent as a
    // list.
    QVERIFY(requests.SubjectUserID(QStringLiteral("u1"), QStringLiteral("1"), QVariantList{"m1", "m2"},
                                   QStringLiteral("1"), QStringLiteral("内容"), QStringLiteral("3,4"),
                                   QStringLiteral("0"),
                                   [&answers](const ComposerRequests::StoredResult &) { ++answers; }));
    QTRY_COMPARE(answers, 1);
    const RecordedRequest received = server().lastRequest();
    QCOMPARE(received.action(), QStringLiteral("2015"));
    QCOMPARE(received.param(), QVariantMap({{"UserID", "u1"},
                                            {"MediaType", "1"},
                                            {"MediaIDItem", QVariantList{"m1", "m2"}},
                                            {"IsAsyncShow", "1"},
                                            {"Content", "内容"},
                                            {"LabelList", "3,4"},
                                            {"IsOnlyForClub", "0"}}));
    // With no file to upload, the request is not sent as multipart.
    QVERIFY(!received.isMultipart());
}

QTEST_MAIN(TestComposerRequests)
#include "tst_composerrequests.moc"
