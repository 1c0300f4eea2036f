// The video request class against the local server: registering a hosted video, its Action and
// Param on the wire.
#include "ServerFixture.h"

#include "net/session/WriteHelper.h"
#include "videos/VideoRequests.h"

#include <QtTest>

// Checks that one upMessageVoide call sends a single plain request with the expected action and
// merged parameters.
class TestVideoRequests : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void hostedVideoRegistrationOnTheWire();

private:
    std::unique_ptr<ServerFixture> m_fixture;
    // Valid only between init and cleanup, while the fixture exists.
    LocalServer &server() { return m_fixture->server(); }
};

void TestVideoRequests::init()
{
    m_fixture.reset(); // the old home resets the configuration when it goes
    m_fixture = std::make_unique<ServerFixture>();
    // Unmatched requests get a success reply, so the callback fires once the request is answered.
    m_fixture->server().setDefaultReply(LocalServer::successReply());
}

void TestVideoRequests::cleanup()
{
    m_fixture.reset();
}

void TestVideoRequests::hostedVideoRegistrationOnTheWire()
{
    // The stored user ID 123 becomes the UserID parameter.
    QVERIFY(WriteHelper::writeUserIDToFile(QStringLiteral("123"), QStringLiteral("1")));
    const QVariantMap video{{"file_type", "mp4"},
                            {"video_title", "T"},
                            {"video_desc", "D"},
                            {"video_status", "1"},
                            {"video_status_msg", "ok"},
                            {"file_size", "99"},
                            {"file_upload_time", "2016-05-01"}};
    QObject owner;
    VideoRequests requests(&owner);
    int answers = 0;
    // Returns true once the request is sent; the callback counts answers, so the test can wait for
    // exactly one.
    QVERIFY(requests.upMessageVoide(video, QVariantMap{{"videoFileId", "f7"}, {"videoURL", "http://v/1.mp4"}},
                                    QStringLiteral("15"), QStringLiteral("i3"),
                                    [&answers](const VideoRequests::PlainResult &) { ++answers; }));
    QTRY_COMPARE(answers, 1);
    QCOMPARE(server().requestCount(), 1);
    const RecordedRequest received = server().lastRequest();
    QCOMPARE(received.action(), QStringLiteral("4501"));
    // The Param merges the video map, the upload result renamed to FileId and Url, file_type
    // renamed to FileType, the play time and the image ID.
    QCOMPARE(received.param(), QVariantMap({{"UserID", "123"},
                                            {"FileId", "f7"},
                                            {"FileType", "mp4"},
                                            {"Url", "http://v/1.mp4"},
                                            {"video_title", "T"},
                                            {"video_desc", "D"},
                                            {"video_status", "1"},
                                            {"video_status_msg", "ok"},
                                            {"video_play_time", "15"},
                                            {"file_size", "99"},
                                            {"file_upload_time", "2016-05-01"},
                                            {"ImageID", "i3"}}));
    // Sent as a plain body, not multipart.
    QVERIFY(!received.isMultipart());
}

QTEST_MAIN(TestVideoRequests)
#include "tst_videorequests.moc"
