// The theme request class against the local server: the Action and Param of the named marks,
// follows and comment pages on the wire, and what each hands back.
#include "ServerFixture.h"

#include "net/session/WriteHelper.h"
#include "platform/services/AppConfig.h"
#include "themes/ThemeRequests.h"

#include <QtTest>

#include <functional>

using ThemeAsk = std::function<bool(ThemeRequests &requests, int &answers)>;
// Registering the type lets ThemeAsk be used as a QTest data column and fetched with QFETCH.
Q_DECLARE_METATYPE(ThemeAsk)

namespace {
// Counts an answer of any result type.
template <typename Result> ThemeRequests::Answer<Result> countThemeAnswer(int &answers)
{
    // The counter is captured by reference, so it must outlive the request; every test keeps it in
    // scope while it waits with QTRY_COMPARE.
    return [&answers](const Result &) { ++answers; };
}
} // namespace

class TestThemeRequests : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void namedRequestsOnTheWire_data();
    void namedRequestsOnTheWire();
    void withoutSessionUserTheUserIsEmpty();
    void repliesPageIsRead();
    void secondFollowWhileOneIsOutSendsNothing();
    void themePageGoesAsUserZeroWhenSignedOut();
    void themePageIsRead();
    void commentWithoutVoiceIsUrlEncoded();
    void commentWithVoiceUploadsTheClip();

private:
    // Held by pointer so that init can destroy the fixture and build a new one for each test.
    std::unique_ptr<ServerFixture> m_fixture;
    LocalServer &server() { return m_fixture->server(); }
};

void TestThemeRequests::init()
{
    // The old fixture is destroyed before the new one is built; the other order would let its
    // configuration reset undo the new fixture's setup.
    m_fixture.reset(); // the old home resets the configuration when it goes
    m_fixture = std::make_unique<ServerFixture>();
    // Any action without its own reply gets successReply, so every named request below receives
    // one answer.
    m_fixture->server().setDefaultReply(LocalServer::successReply());
}

void TestThemeRequests::cleanup()
{
    m_fixture.reset();
}

void TestThemeRequests::namedRequestsOnTheWire_data()
{
    // Each row gives a call that returns whether the request was sent, the Action code expected on
    // the wire, and the exact Param map.
    QTest::addColumn<ThemeAsk>("ask");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QVariantMap>("param");
    using R = ThemeRequests;
    using Plain = R::PlainResult;
    using Page = R::CommentPageResult;
    // The login-user file written in namedRequestsOnTheWire() makes "123" the session user.
    QTest::newRow("dianZan") << ThemeAsk([](R &r, int &n) {
        return r.dianZan("t1", countThemeAnswer<Plain>(n));
    }) << "2006" << QVariantMap{{"ThemeID", "t1"}, {"UserID", "123"}};
    QTest::newRow("dianZanClear") << ThemeAsk([](R &r, int &n) {
        return r.dianZanClear("t1", countThemeAnswer<Plain>(n));
    }) << "2007" << QVariantMap{{"ThemeID", "t1"}, {"UserID", "123"}};
    QTest::newRow("shouCang") << ThemeAsk([](R &r, int &n) {
        return r.shouCang("t2", countThemeAnswer<Plain>(n));
    }) << "2008" << QVariantMap{{"ThemeID", "t2"}, {"UserID", "123"}};
    QTest::newRow("shouCangClear") << ThemeAsk([](R &r, int &n) {
        return r.shouCangClear("t2", countThemeAnswer<Plain>(n));
    }) << "2009" << QVariantMap{{"ThemeID", "t2"}, {"UserID", "123"}};
    QTest::newRow("Attention") << ThemeAsk([](R &r, int &n) {
        return r.Attention("u9", countThemeAnswer<Plain>(n));
    }) << "3003" << QVariantMap{{"AttUserID", "u9"}, {"UserID", "123"}};
    QTest::newRow("AttentionClear") << ThemeAsk([](R &r, int &n) {
        return r.AttentionClear("u9", countThemeAnswer<Plain>(n));
    }) << "3004" << QVariantMap{{"AttUserID", "u9"}, {"UserID", "123"}};
    // Unlike the mark and follow calls, this one sends the UserID it is given, "u4", rather than
    // the session user.
    QTest::newRow("GetCommentThemeID")
        << ThemeAsk([](R &r, int &n) {
               return r.GetCommentThemeID("t3", "u4", "1", "20", countThemeAnswer<Page>(n));
           })
        << "2004"
        << QVariantMap{{"ThemeID", "t3"}, {"UserID", "u4"}, {"PageIndex", "1"}, {"PageShowNumber", "20"}};
    // The page numbers are passed as ints but arrive as strings, and the label map is nested under
    // LabelList.
    QTest::newRow("getDatasMsgType") << ThemeAsk([](R &r, int &n) {
        return r.getDatasMsgType("1", "5", 2, 20, QVariantMap{{"LabelID", "7"}},
                                 countThemeAnswer<R::ThemeListResult>(n));
    }) << "2003" << QVariantMap{{"PageIndex", "2"}, {"PageShowNumber", "20"},
                                {"MsgType", "1"},   {"SubjectID", "5"},
                                {"UserID", "123"},  {"LabelList", QVariantMap{{"LabelID", "7"}}}};
    // The replies page carries no UserID at all.
    QTest::newRow("GetCommentCommID") << ThemeAsk([](R &r, int &n) {
        return r.GetCommentCommID("c5", "2", "20", countThemeAnswer<Page>(n));
    }) << "2005" << QVariantMap{{"CommID", "c5"}, {"PageIndex", "2"}, {"PageShowNumber", "20"}};
}

void TestThemeRequests::namedRequestsOnTheWire()
{
    QFETCH(ThemeAsk, ask);
    QFETCH(QString, action);
    QFETCH(QVariantMap, param);
    QVERIFY(WriteHelper::writeUserIDToFile(QStringLiteral("123"), QStringLiteral("1")));
    QObject owner;
    ThemeRequests requests(&owner);
    int answers = 0;
    // ask returns true only when the request actually went out.
    QVERIFY(ask(requests, answers));
    // Exactly one answer and exactly one request, so no call retries or sends twice.
    QTRY_COMPARE(answers, 1);
    QCOMPARE(server().requestCount(), 1);
    const RecordedRequest received = server().lastRequest();
    QCOMPARE(received.action(), action);
    QCOMPARE(received.param(), param);
    // Named requests go as plain form data, never multipart.
    QVERIFY(!received.isMultipart());
}

// No user file is written in this test, so the session user is empty and UserID goes as an empty
// string.
void TestThemeRequests::withoutSessionUserTheUserIsEmpty()
{
    QObject owner;
    ThemeRequests requests(&owner);
    int answers = 0;
    QVERIFY(
        requests.shouCangClear(QStringLiteral("t2"), countThemeAnswer<ThemeRequests::PlainResult>(answers)));
    QTRY_COMPARE(answers, 1);
    QCOMPARE(server().lastRequest().action(), QStringLiteral("2009"));
    QCOMPARE(server().lastRequest().param(), QVariantMap({{"ThemeID", "t2"}, {"UserID", ""}}));
}

void TestThemeRequests::repliesPageIsRead()
{
    // The reply gives CommCount as the string "3" and a CommList with one entry and one null.
    server().setReply(
        QStringLiteral("2005"),
        QByteArray(R"({"Code":"10000","Value":{"CommCount":"3","CommList":[{"CommID":"r1"},null]}})"));
    QObject owner;
    ThemeRequests requests(&owner);
    std::optional<ThemeRequests::CommentPageResult> got;
    QVERIFY(
        requests.GetCommentCommID(QStringLiteral("c5"), QStringLiteral("1"), QStringLiteral("20"),
                                  [&got](const ThemeRequests::CommentPageResult &result) { got = result; }));
    QTRY_VERIFY(got.has_value());
    QVERIFY(got->payload.has_value());
    // The string count is read as the number 3, and the null entry is dropped, leaving one
    // comment.
    QCOMPARE(got->payload->total, 3);
    QCOMPARE(got->payload->comments.size(), 1);
    QCOMPARE(got->payload->comments.constFirst().toMap().value("CommID").toString(), QStringLiteral("r1"));
}

// Attention is still out when AttentionClear is asked, so the second call returns false and sends
// nothing: one answer comes back, 3003 is sent once and 3004 never.
void TestThemeRequests::secondFollowWhileOneIsOutSendsNothing()
{
    QVERIFY(WriteHelper::writeUserIDToFile(QStringLiteral("123"), QStringLiteral("1")));
    QObject owner;
    ThemeRequests requests(&owner);
    int answers = 0;
    QVERIFY(requests.Attention(QStringLiteral("u9"), countThemeAnswer<ThemeRequests::PlainResult>(answers)));
    QVERIFY(!requests.AttentionClear(QStringLiteral("u9"),
                                     countThemeAnswer<ThemeRequests::PlainResult>(answers)));
    QTRY_COMPARE(answers, 1);
    QCOMPARE(server().requestsFor(QStringLiteral("3004")).size(), 0);
    QCOMPARE(server().requestsFor(QStringLiteral("3003")).size(), 1);
}

// Signed out, this page goes with UserID "0", unlike shouCangClear's empty UserID, and an empty
// label argument goes as an empty LabelList.
void TestThemeRequests::themePageGoesAsUserZeroWhenSignedOut()
{
    QObject owner;
    ThemeRequests requests(&owner);
    int answers = 0;
    QVERIFY(requests.getDatasMsgType(QStringLiteral("0"), QStringLiteral("1"), 1, 20, QString(),
                                     countThemeAnswer<ThemeRequests::ThemeListResult>(answers)));
    QTRY_COMPARE(answers, 1);
    QCOMPARE(server().lastRequest().param(), QVariantMap({{"PageIndex", "1"},
                                                          {"PageShowNumber", "20"},
                                                          {"MsgType", "0"},
                                                          {"SubjectID", "1"},
                                                          {"UserID", "0"},
                                                          {"LabelList", ""}}));
}

// A "10000" code counts as success, and the ThemeList array becomes the payload list, here two
// themes.
void TestThemeRequests::themePageIsRead()
{
    server().setReply(
        QStringLiteral("2003"),
        QByteArray(R"({"Code":"10000","Value":{"ThemeList":[{"ThemeID":"t1"},{"ThemeID":"t2"}]}})"));
    QObject owner;
    ThemeRequests requests(&owner);
    std::optional<ThemeRequests::ThemeListResult> got;
    QVERIFY(requests.getDatasMsgType(QStringLiteral("0"), QStringLiteral("1"), 1, 20, QString(),
                                     [&got](const ThemeRequests::ThemeListResult &result) { got = result; }));
    QTRY_VERIFY(got.has_value());
    QVERIFY(got->succeeded());
    QVERIFY(got->payload.has_value());
    QCOMPARE(got->payload->size(), 2);
    QCOMPARE(got->payload->at(1).toMap().value("ThemeID").toString(), QStringLiteral("t2"));
}

void TestThemeRequests::commentWithoutVoiceIsUrlEncoded()
{
    QVERIFY(WriteHelper::writeUserIDToFile(QStringLiteral("123"), QStringLiteral("1")));
    QObject owner;
    ThemeRequests requests(&owner);
    int answers = 0;
    // The arguments are, in order: PoMessageID, IsVoice, MediaLength, CommContent, IsDownComm,
    // CommID, voice path, MediaType and ToUserID; the expected map below and the CommID check in
    // the voice test bear out this order.
    QVERIFY(requests.CommentClassA(QStringLiteral("555"), QStringLiteral("0"), QStringLiteral("0"),
                                   QStringLiteral("好+赞"), QStringLiteral("0"), QString(), QString(),
                                   QStringLiteral("1"), QStringLiteral("77"),
                                   countThemeAnswer<ThemeRequests::PlainResult>(answers)));
    QTRY_COMPARE(answers, 1);
    const RecordedRequest received = server().lastRequest();
    // With no voice path the comment goes as plain form data, and the "+" and Chinese characters
    // still arrive unchanged.
    QVERIFY(!received.isMultipart());
    QVERIFY(received.files.isEmpty());
    QCOMPARE(received.action(), QStringLiteral("2020"));
    const QVariantMap expected{{"PoMessageID", "555"}, {"UserID", "123"},        {"IsVoice", "0"},
                               {"MediaLength", "0"},   {"CommContent", "好+赞"}, {"IsDownComm", "0"},
                               {"CommID", ""},         {"ToUserID", "77"},       {"MediaType", "1"}};
    QCOMPARE(received.param(), expected);
}

void TestThemeRequests::commentWithVoiceUploadsTheClip()
{
    // The clip is written under the fixture home and passed by its full path as the voice
    // argument.
    m_fixture->home().writeFile(QStringLiteral("Documents/Audio/99.amr"), "#!AMR\nvoice");
    const QString voice = m_fixture->home().path() + QStringLiteral("/Documents/Audio/99.amr");
    QObject owner;
    ThemeRequests requests(&owner);
    int answers = 0;
    QVERIFY(requests.CommentClassA(QStringLiteral("555"), QStringLiteral("1"), QStringLiteral("4"), QString(),
                                   QStringLiteral("1"), QStringLiteral("31"), voice, QStringLiteral("2"),
                                   QStringLiteral("77"),
                                   countThemeAnswer<ThemeRequests::PlainResult>(answers)));
    QTRY_COMPARE(answers, 1);
    const RecordedRequest received = server().lastRequest();
    // The clip's bytes go up as one file in the field "Voice", while CommID and the other params
    // still arrive.
    QCOMPARE(received.files.size(), 1);
    QCOMPARE(received.files.constFirst().fieldName, QStringLiteral("Voice"));
    QCOMPARE(received.files.constFirst().bytes, QByteArray("#!AMR\nvoice"));
    QCOMPARE(received.param().value("CommID").toString(), QStringLiteral("31"));
    QCOMPARE(received.param().value("UserID").toString(), QString()); // nobody signed in
}

QTEST_MAIN(TestThemeRequests)
#include "tst_themerequests.moc"
