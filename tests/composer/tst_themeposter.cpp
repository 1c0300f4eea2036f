/*
 * Runs the theme poster against a local server fixture and checks what it sends: the order of
 * actions, the fields of each request, the files uploaded with them, and the toasts, alerts,
 * progress bar and held post the user is left with. Each test gets a fresh server with sample
 * replies, a stored user ID of 10086, a visible 375 by 667 window for toasts and alerts, and a new
 * poster. Posts are built by textPost and sent with releaseMessage, which returns at once; tests
 * then wait on the posted signal or on requests reaching the server. Reply overrides and faults
 * set on the server steer the failure paths.
 */
#include "Mp4Bytes.h"
#include "ServerFixture.h"
#include "Waits.h"
#include "WavFiles.h"

#include "composer/ThemePoster.h"
#include "kit/image/PendingPictureStore.h"
#include "kit/ui/QDAlerterView.h"
#include "net/session/WriteHelper.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

namespace {
// Only visible alerters count, so tips that have gone are not reported.
QStringList toasts(QWidget *window)
{
    QStringList out;
    for (QDAlerterView *tip : window->findChildren<QDAlerterView *>()) {
        if (tip->isVisible())
            out << tip->lableMessage()->text();
    }
    return out;
}

// Each picture is one pixel wider than the one before, 320 + i, so an upload can be matched to its
// place in the list by width; the fill colour also changes with i.
QList<QDImageModelPtr> pictures(int count)
{
    QList<QDImageModelPtr> out;
    for (int i = 0; i < count; ++i) {
        QImage image(320 + i, 240, QImage::Format_RGB32);
        image.fill(QColor(40 * i, 90, 160));
        out << QDImageModel::MyCommentWithQDImageModelWithImage(image);
    }
    return out;
}

// Action names in the order the server recorded them.
QStringList actions(LocalServer &server)
{
    QStringList out;
    for (const RecordedRequest &request : server.requests())
        out << request.action();
    return out;
}

// One label entry that question and rating posts must carry unchanged as LabelList.
const QVariantList questionLabels{QVariantMap{{"ID", "12"}, {"ParentType", "2"}, {"LabelItem", "3,4"}}};
} // namespace

class TestThemePoster : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        // The fixture must be listening before anything is sent; the user ID written here is the
        // UserID every request is expected to carry.
        m_server = std::make_unique<ServerFixture>();
        QVERIFY(m_server->isListening());
        server().setSamplesFolder(ServerFixture::samplesFolder());
        QVERIFY(WriteHelper::writeUserIDToFile("10086", "1"));
        Animations::setEnabled(false);
        m_window = std::make_unique<Window>();
        m_window->resize(375, 667);
        // A key, visible window gives toasts and alerts a place to appear, so tests can find them
        // among its children.
        m_window->makeKeyAndVisible();
        m_poster = std::make_unique<ThemePoster>();
    }
    void cleanup()
    {
        // Torn down in the reverse order of init: poster, then window, then server.
        m_poster.reset();
        m_window.reset();
        m_server.reset();
    }

    void textPostGoesToItsSegment_data();
    void textPostGoesToItsSegment();
    void picturesFollowTheTheme();
    void pictureFailureKeepsThePost();
    void replyWithoutCodeResetsTheChain();
    void barFollowsThePictures();
    void picturesWaitWhileACommentHoldsTheFolder();
    void voiceGoesFirstAsAmr();
    void failedConversionSendsNothing();
    void videoWaitsASecond();
    void startingReturnsBeforeAnyReply();
    void amrPathChangesOnlyTheExtension_data();
    void amrPathChangesOnlyTheExtension();

private:
    LocalServer &server() { return m_server->server(); }
    PostedModelPtr textPost(const QString &text)
    {
        auto post = std::make_shared<PostedModel>();
        post->themeText = text;
        // This city string is what a circle theme sends as Address.
        post->cityStirng = QStringLiteral("不显示");
        post->isFriend = false;
        return post;
    }
    bool waitForAction(const QString &action, int count = 1)
    {
        // Waits up to 5 s until the server holds at least count requests for the action, and
        // returns false on timeout.
        return QTest::qWaitFor([&] { return server().requestsFor(action).size() >= count; }, 5000);
    }

    std::unique_ptr<ServerFixture> m_server;
    std::unique_ptr<Window> m_window;
    std::unique_ptr<ThemePoster> m_poster;
};

void TestThemePoster::textPostGoesToItsSegment_data()
{
    QTest::addColumn<int>("segment");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    // Segment 0 carries the club fields and no labels; segments 1 and 2 carry the labels, and the
    // rating row only checks that ClubID is left out.
    QTest::newRow("circle theme") << 0 << QStringList{"ClubID", "Address", "IsOnlyForClub"}
                                  << QStringList{"LabelList"};
    QTest::newRow("question") << 1 << QStringList{"LabelList"}
                              << QStringList{"ClubID", "Address", "IsOnlyForClub"};
    QTest::newRow("rating") << 2 << QStringList{"LabelList"} << QStringList{"ClubID"};
}

void TestThemePoster::textPostGoesToItsSegment()
{
    QFETCH(int, segment);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    auto post = textPost(QStringLiteral("今天的速写"));
    post->labeleArr = questionLabels;
    QSignalSpy posted(m_poster.get(), &ThemePoster::posted);
    // The second value of the pair is the club ID that segment 0 sends as ClubID.
    m_poster->releaseMessage(post, {segment, QStringLiteral("5")});

    QTRY_COMPARE(posted.size(), 1);
    QVERIFY(waitForAction("7801"));
    // A text post makes exactly two requests, the theme and then the place, and nothing else.
    QCOMPARE(actions(server()), (QStringList{"2015", "7801"}));
    const QVariantMap theme = server().requestsFor("2015").first().param();
    QCOMPARE(theme.value("MsgType").toString(), QString::number(segment));
    QCOMPARE(theme.value("MediaType").toString(), "0");
    QCOMPARE(theme.value("IsAsyncShow").toString(), "0");
    QCOMPARE(theme.value("Content").toString(), "今天的速写");
    QCOMPARE(theme.value("UserID").toString(), "10086");
    for (const QString &key : present)
        QVERIFY2(theme.contains(key), qPrintable(key));
    for (const QString &key : absent)
        QVERIFY2(!theme.contains(key), qPrintable(key));
    if (segment == 0) {
        QCOMPARE(theme.value("ClubID").toString(), "5");
        QCOMPARE(theme.value("Address").toString(), "不显示");
        QCOMPARE(theme.value("IsOnlyForClub").toString(), "0");
    } else {
        QCOMPARE(theme.value("LabelList").toList(), questionLabels);
    }
    // Without a fix the position goes as zeros with six decimals.
    const QVariantMap place = server().requestsFor("7801").first().param();
    QCOMPARE(place.value("coord_type").toString(), "3");
    QCOMPARE(place.value("longitude").toString(), "0.000000");
    QCOMPARE(place.value("latitude").toString(), "0.000000");
    QCOMPARE(place.value("UserID").toString(), "10086");
    QVERIFY(toasts(m_window.get()).contains("发表主题成功!"));
    // After a success no post is held for a retry.
    QVERIFY(!m_poster->heldPost());
}

void TestThemePoster::picturesFollowTheTheme()
{
    // A place source with a fix replaces the zeros that a post without one sends.
    m_poster->setPlaceSource([] { return ThemePoster::Place{true, 39.9042, 116.407396, "北京市东城区"}; });
    auto post = textPost(QString());
    post->mediuType = 1;
    post->pictureArr = pictures(3);
    QSignalSpy posted(m_poster.get(), &ThemePoster::posted);
    m_poster->releaseMessage(post, {0, QStringLiteral("5")});
    QTRY_COMPARE(posted.size(), 1);

    const QVariantMap theme = server().requestsFor("2015").first().param();
    QCOMPARE(theme.value("MediaType").toString(), "1");
    // A picture post sends the theme first, with IsAsyncShow 1 and an empty MediaIDItem; the
    // pictures follow it.
    QCOMPARE(theme.value("IsAsyncShow").toString(), "1");
    QCOMPARE(theme.value("MsgType").toString(), "0");
    QCOMPARE(theme.value("MediaIDItem").toString(), "");
    const QList<RecordedRequest> uploads = server().requestsFor("4205");
    QCOMPARE(uploads.size(), 3);
    // Only the last of the three uploads is marked final.
    const QStringList finals{"0", "0", "1"};
    for (int i = 0; i < 3; ++i) {
        const QVariantMap param = uploads.at(i).param();
        QCOMPARE(param.value("BusinessType").toString(), "1");
        QCOMPARE(param.value("BusinessID").toString(), "98001");
        QCOMPARE(param.value("IsFinalMedia").toString(), finals.at(i));
        QCOMPARE(uploads.at(i).files.size(), 1);
        QCOMPARE(uploads.at(i).files.first().fieldName, "Image");
        // Each file starts with the JPEG start-of-image bytes, and the width 320 + i shows that
        // the uploads keep the list order.
        QVERIFY(uploads.at(i).files.first().bytes.startsWith("\xFF\xD8"));
        QCOMPARE(QImage::fromData(uploads.at(i).files.first().bytes).width(), 320 + i);
    }
    QVERIFY(waitForAction("7801"));
    const QVariantMap place = server().requestsFor("7801").first().param();
    // Coordinates go with six decimals, so 39.9042 is sent as 39.904200.
    QCOMPARE(place.value("latitude").toString(), "39.904200");
    QCOMPARE(place.value("longitude").toString(), "116.407396");
    QCOMPARE(place.value("address").toString(), "北京市东城区");
    QVERIFY(toasts(m_window.get()).contains("发表主题成功!"));
    // Each picture's pending file is removed once the post is done.
    for (int i = 0; i < 3; ++i)
        QVERIFY(!QFile::exists(PendingPictureStore::pathFor(i)));
    // The folder is free again for comments.
    QVERIFY(!PendingPictureStore::shared().holder());
}

void TestThemePoster::pictureFailureKeepsThePost()
{
    // Once the first upload is recorded, later uploads get an error code; the test expects the
    // first to go through and the second to fail.
    connect(&server(), &LocalServer::requestRecorded, this, [this](const RecordedRequest &request) {
        if (request.action() == "4205")
            server().setReply("4205", QByteArray(R"({"Code":"10001","Value":null})"));
    });
    auto post = textPost(QString());
    post->mediuType = 1;
    post->pictureArr = pictures(3);
    QSignalSpy compose(m_poster.get(), &ThemePoster::composeEnabledChanged);
    m_poster->releaseMessage(post, {0, QStringLiteral("5")});

    QTRY_VERIFY(toasts(m_window.get()).contains("操作失败，请在好网络环境下重试"));
    QCOMPARE(server().requestsFor("4205").size(), 2);
    // The third picture is not sent after a failure.
    QVERIFY(Waits::holdsFor(300, [this] { return server().requestsFor("4205").size() == 2; }));
    QVERIFY(!m_poster->barShown());
    // After the failure the bar is hidden, the counter stays at the one picture stored, no theme
    // ID is kept, and the same post is held for a retry with composing enabled again.
    QCOMPARE(m_poster->pictureCounter(), 1);
    QCOMPARE(m_poster->themeID(), "");
    QCOMPARE(m_poster->heldPost(), post);
    QCOMPARE(compose.last().first().toBool(), true);
    QVERIFY(!toasts(m_window.get()).contains("发表主题成功!"));
}

void TestThemePoster::replyWithoutCodeResetsTheChain()
{
    // A reply whose Code is null counts as a failure on the first upload.
    server().setReply("4205", QByteArray(R"({"Code":null,"Value":null})"));
    auto post = textPost(QString());
    post->mediuType = 1;
    post->pictureArr = pictures(2);
    QSignalSpy compose(m_poster.get(), &ThemePoster::composeEnabledChanged);
    m_poster->releaseMessage(post, {0, QStringLiteral("5")});

    QTRY_VERIFY(toasts(m_window.get()).contains("操作失败，请在好网络环境下重试"));
    QCOMPARE(server().requestsFor("4205").size(), 1);
    QVERIFY(!m_poster->barShown());
    QCOMPARE(m_poster->pictureCounter(), 1);
    QCOMPARE(compose.last().first().toBool(), true);
    QCOMPARE(m_poster->heldPost(), post);
    // A second try starts from the theme again.
    server().setReply("4205", QByteArray(R"({"Code":"10000","Value":null})"));
    QSignalSpy posted(m_poster.get(), &ThemePoster::posted);
    // Resending the held post makes a second theme request and uploads both pictures again: one
    // upload from the first try plus two makes 3, and the retry's two are flagged 0 and then 1.
    m_poster->releaseMessage(m_poster->heldPost(), {0, QStringLiteral("5")});
    QTRY_COMPARE(posted.size(), 1);
    QCOMPARE(server().requestsFor("2015").size(), 2);
    const QList<RecordedRequest> uploads = server().requestsFor("4205");
    QCOMPARE(uploads.size(), 3);
    QCOMPARE(uploads.at(1).param().value("IsFinalMedia").toString(), "0");
    QCOMPARE(uploads.at(2).param().value("IsFinalMedia").toString(), "1");
}

void TestThemePoster::barFollowsThePictures()
{
    auto post = textPost(QString());
    post->mediuType = 1;
    post->pictureArr = pictures(4);
    QList<double> shown;
    // Only values reported while the bar is visible are kept.
    connect(m_poster.get(), &ThemePoster::barChanged, this, [&shown](bool visible, double value) {
        if (visible)
            shown << value;
    });
    QSignalSpy posted(m_poster.get(), &ThemePoster::posted);
    m_poster->releaseMessage(post, {0, QStringLiteral("5")});
    QTRY_COMPARE(posted.size(), 1);
    // Each picture's start shows the pictures already stored; a whole upload of the second would
    // show 0.5 only when the reported size reaches the file's.
    QVERIFY(shown.contains(0.25));
    QVERIFY(shown.contains(0.5));
    // 0.25, one of four pictures stored, must come before 0.5, two of four.
    QVERIFY(shown.indexOf(0.25) < shown.indexOf(0.5));
    // Once posted, the bar is hidden and its progress is back at 0.
    QVERIFY(!m_poster->barShown());
    QCOMPARE(m_poster->progress(), 0.0);
}

void TestThemePoster::picturesWaitWhileACommentHoldsTheFolder()
{
    QObject comment;
    // A comment now holds the pending picture store, as holder() shows.
    PendingPictureStore::shared().borrow(&comment, [] {});
    QCOMPARE(PendingPictureStore::shared().holder(), &comment);
    auto post = textPost(QString());
    post->mediuType = 1;
    post->pictureArr = pictures(1);
    QSignalSpy posted(m_poster.get(), &ThemePoster::posted);
    m_poster->releaseMessage(post, {0, QStringLiteral("5")});
    QVERIFY(waitForAction("2015"));
    // The theme still goes out, but no picture is uploaded or written to the store while the
    // comment holds it.
    QVERIFY(Waits::holdsFor(400, [this] { return server().requestsFor("4205").isEmpty(); }));
    QVERIFY(!QFile::exists(PendingPictureStore::pathFor(0)));

    // Giving the store back lets the single picture upload, marked final.
    PendingPictureStore::shared().giveBack(&comment);
    QTRY_COMPARE(posted.size(), 1);
    const QList<RecordedRequest> uploads = server().requestsFor("4205");
    QCOMPARE(uploads.size(), 1);
    QCOMPARE(uploads.first().param().value("IsFinalMedia").toString(), "1");
}

void TestThemePoster::voiceGoesFirstAsAmr()
{
    const QString wav = m_server->home().documents() + "/Audio/wav/20160303140509.wav";
    QDir().mkpath(QFileInfo(wav).path());
    QFile file(wav);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(WavFiles::tone(8000 * 12 + 7200));
    file.close();
    auto post = textPost(QString());
    post->mediuType = 2;
    post->soundRecordingPathWAV = wav;
    post->times = 12.9;
    QSignalSpy posted(m_poster.get(), &ThemePoster::posted);
    m_poster->releaseMessage(post, {0, QStringLiteral("5")});
    QTRY_COMPARE(posted.size(), 1);

    // The voice upload goes before the theme, which then names the voice's media ID in
    // MediaIDItem.
    QCOMPARE(actions(server()).mid(0, 2), (QStringList{"4005", "2015"}));
    const RecordedRequest voice = server().requestsFor("4005").first();
    // times is 12.9 s and MediaLength goes as 12000: whole seconds, in milliseconds.
    QCOMPARE(voice.param().value("MediaLength").toString(), "12000");
    QCOMPARE(voice.param().value("UserID").toString(), "10086");
    QCOMPARE(voice.files.size(), 1);
    QCOMPARE(voice.files.first().fieldName, "Voice");
    // The file sent is AMR, as its #!AMR header shows, and it is named like the WAV with only the
    // extension changed.
    QVERIFY(voice.files.first().bytes.startsWith("#!AMR\n"));
    QCOMPARE(voice.files.first().fileName, "20160303140509.amr");
    const QVariantMap theme = server().requestsFor("2015").first().param();
    QCOMPARE(theme.value("MediaType").toString(), "2");
    QCOMPARE(theme.value("MediaIDItem").toString(), "76001");
    // The recorded clip and its AMR copy stay where they are.
    QVERIFY(QFile::exists(wav));
    QVERIFY(QFile::exists(m_server->home().documents() + "/Audio/wav/20160303140509.amr"));
}

void TestThemePoster::failedConversionSendsNothing()
{
    const QString wav = m_server->home().documents() + "/Audio/broken.wav";
    QDir().mkpath(QFileInfo(wav).path());
    QFile file(wav);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a recording");
    file.close();
    auto post = textPost(QString());
    post->mediuType = 2;
    post->soundRecordingPathWAV = wav;
    post->times = 3;
    m_poster->releaseMessage(post, {0, QStringLiteral("5")});

    // The alert checked is the last one under the window; the broken WAV is deleted, and none of
    // the theme, voice or picture actions is sent within 300 ms.
    QTRY_VERIFY(!m_window->findChildren<AlertView *>().isEmpty());
    AlertView *alert = m_window->findChildren<AlertView *>().last();
    QCOMPARE(alert->title(), "提示");
    QCOMPARE(alert->message(), "音频转换失败请重新录制!");
    QCOMPARE(alert->buttonTitleAtIndex(0), "确定");
    QVERIFY(!QFile::exists(wav));
    QVERIFY(m_server->nothingSentFor(RequestMatch::actions({"2015", "4005", "4205"}), 300));
}

void TestThemePoster::videoWaitsASecond()
{
    const QString clip = m_server->home().documents() + "/Video/clip.mp4";
    QDir().mkpath(QFileInfo(clip).path());
    QFile file(clip);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(Mp4Bytes::recording());
    file.close();
    auto post = textPost(QStringLiteral("十秒"));
    post->mediuType = 3;
    post->setVideoPath(clip);
    QSignalSpy posted(m_poster.get(), &ThemePoster::posted);
    m_poster->releaseMessage(post, {0, QStringLiteral("5")});
    // The bar shows at once, yet neither the video nor the theme request is sent for 900 ms.
    QVERIFY(m_poster->barShown());
    QVERIFY(m_server->nothingSentFor(RequestMatch::actions({"4010", "2015"}), 900));
    QTRY_COMPARE(posted.size(), 1);

    QCOMPARE(actions(server()).mid(0, 2), (QStringList{"4010", "2015"}));
    const RecordedRequest video = server().requestsFor("4010").first();
    // The video request's fields must match this map exactly, with no others; its length and size
    // come from the sample recording.
    const QVariantMap expected{{"UserID", "10086"},      {"CoverImageType", "2"}, {"ImageID", ""},
                               {"MediaLength", "10000"}, {"VideoHeight", "480"},  {"VideoWidth", "480"}};
    QCOMPARE(video.param(), expected);
    QCOMPARE(video.files.size(), 1);
    QCOMPARE(video.files.first().fieldName, "Video");
    // The upload carries the recording's bytes unchanged.
    QCOMPARE(video.files.first().bytes, Mp4Bytes::recording());
    const QVariantMap theme = server().requestsFor("2015").first().param();
    QCOMPARE(theme.value("MediaType").toString(), "3");
    QCOMPARE(theme.value("MediaIDItem").toString(), "85001");
}

void TestThemePoster::startingReturnsBeforeAnyReply()
{
    // The user goes on using the app: no step waits for the server on the main thread.
    server().setFault("2015", LocalServer::Fault::Slow);
    QSignalSpy posted(m_poster.get(), &ThemePoster::posted);
    m_poster->releaseMessage(textPost(QStringLiteral("慢网")), {0, QStringLiteral("5")});
    // Right after releaseMessage returns nothing has been posted and no toast is up, though the
    // theme reply is slow; the post still has to finish within 10 s.
    QCOMPARE(posted.size(), 0);
    QVERIFY(toasts(m_window.get()).isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(posted.size(), 1, 10000);
}

void TestThemePoster::amrPathChangesOnlyTheExtension_data()
{
    QTest::addColumn<QString>("wav");
    QTest::addColumn<QString>("amr");
    // The rows with wav elsewhere in the folder or file name show that only the final .wav ending
    // is replaced.
    QTest::newRow("plain") << "/d/Audio/20160303140509.wav"
                           << "/d/Audio/20160303140509.amr";
    QTest::newRow("wav in a folder") << "/d/wavs/wav/clip.wav"
                                     << "/d/wavs/wav/clip.amr";
    QTest::newRow("wav in the name") << "/d/Audio/wavy.wav"
                                     << "/d/Audio/wavy.amr";
}

void TestThemePoster::amrPathChangesOnlyTheExtension()
{
    QFETCH(QString, wav);
    QFETCH(QString, amr);
    QCOMPARE(ThemePoster::amrPathFor(wav), amr);
}

QTEST_MAIN(TestThemePoster)
#include "tst_themeposter.moc"
