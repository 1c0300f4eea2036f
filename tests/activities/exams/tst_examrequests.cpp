// The test request class against the local server: each Action and its Param on the wire, how
// replies are read, and the one-at-a-time hand-in.
#include "ServerFixture.h"

#include "activities/exams/ExamRequests.h"
#include "net/session/WriteHelper.h"

#include <QtTest>

#include <functional>

using ExamCall = std::function<bool(ExamRequests &, int &answers)>;
// Registers the call type so it can be a QTest data column; each call returns whether the request
// was sent and counts its answers through the int.
Q_DECLARE_METATYPE(ExamCall)

class TestExamRequests : public QObject
{
    Q_OBJECT
private slots:
    // Each test function and each data row gets a new fixture, so request counts and set replies
    // never carry over; the old fixture is destroyed before the new one is built, so two never
    // exist at once.
    void init();
    void cleanup();
    void actionsOnTheWire_data();
    void actionsOnTheWire();
    void pagesRead_data();
    void pagesRead();
    void paperRead_data();
    void paperRead();
    void oneHandInAtATime();

private:
    std::unique_ptr<ServerFixture> m_fixture;
    LocalServer &server() { return m_fixture->server(); }
};

void TestExamRequests::init()
{
    m_fixture.reset();
    m_fixture = std::make_unique<ServerFixture>();
    // Every action without its own reply is answered with success, so each call in the wire test
    // gets exactly one answer.
    server().setDefaultReply(LocalServer::successReply());
}

void TestExamRequests::cleanup()
{
    m_fixture.reset();
}

namespace {
// The lambda captures the counter by reference, so the int must outlive the request; the tests
// keep it alive until the QTRY waits are done.
template <typename Result> std::function<void(const Result &)> countExamAnswer(int &answers)
{
    return [&answers](const Result &) { ++answers; };
}
} // namespace

void TestExamRequests::actionsOnTheWire_data()
{
    QTest::addColumn<ExamCall>("call");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QVariantMap>("param");
    // The paging map is sent unchanged and the request adds SubjectID and UserID to it: the
    // objective kind, subject 5 and user "42" go out as "5101" with those four keys.
    const QVariantMap paging{{"PageIndex", "1"}, {"PageShowNumber", "20"}};
    QTest::newRow("objective papers")
        << ExamCall([paging](ExamRequests &r, int &n) {
               return r.papers(ExamRequests::PaperKind::Objective, 5, "42", paging,
                               countExamAnswer<ExamRequests::PageResult>(n));
           })
        << "5101"
        << QVariantMap{{"PageIndex", "1"}, {"PageShowNumber", "20"}, {"SubjectID", "5"}, {"UserID", "42"}};
    // The subjective kind has the same call shape but goes out as "5201"; the page index passes
    // through as the string "2".
    QTest::newRow("subjective papers")
        << ExamCall([](ExamRequests &r, int &n) {
               return r.papers(ExamRequests::PaperKind::Subjective, 8, "42",
                               {{"PageIndex", "2"}, {"PageShowNumber", "20"}},
                               countExamAnswer<ExamRequests::PageResult>(n));
           })
        << "5201"
        << QVariantMap{{"PageIndex", "2"}, {"PageShowNumber", "20"}, {"SubjectID", "8"}, {"UserID", "42"}};
    QTest::newRow("objective paper") << ExamCall([](ExamRequests &r, int &n) {
        return r.objectivePaper("OBJ501", countExamAnswer<ExamRequests::PaperResult>(n));
    }) << "5110" << QVariantMap{{"PapersID", "OBJ501"}};
    QTest::newRow("hand in") << ExamCall([](ExamRequests &r, int &n) {
        // The score 7 is sent as the string "7" under Fraction, and the paper id goes under
        // TestPapersID, not PapersID.
        return r.handIn("OBJ501", "42", 7, countExamAnswer<ExamRequests::PlainResult>(n));
    }) << "5131" << QVariantMap{{"Fraction", "7"}, {"TestPapersID", "OBJ501"}, {"UserID", "42"}};
    QTest::newRow("subjective questions") << ExamCall([](ExamRequests &r, int &n) {
        return r.subjectiveQuestions("SUB01", countExamAnswer<ExamRequests::QuestionsResult>(n));
    }) << "5210" << QVariantMap{{"PapersID", "SUB01"}};
    QTest::newRow("video") << ExamCall([](ExamRequests &r, int &n) {
        return r.video("EV401", countExamAnswer<ExamRequests::VideoResult>(n));
    }) << "4120" << QVariantMap{{"VideoID", "EV401"}};
    // This overload of doHomeworkList sends "5420" with a PageShowNum key, spelt differently from
    // the papers' PageShowNumber.
    QTest::newRow("homework page") << ExamCall([](ExamRequests &r, int &n) {
        return r.doHomeworkList("u", "1", "20", countExamAnswer<ExamRequests::PlainResult>(n));
    }) << "5420" << QVariantMap{{"UserID", "u"}, {"PageIndex", "1"}, {"PageShowNum", "20"}};
    // This one-argument overload sends "5210", the same action as subjective questions, but with
    // an ID key.
    QTest::newRow("one homework") << ExamCall([](ExamRequests &r, int &n) {
        return r.doHomeworkList("h1", countExamAnswer<ExamRequests::PlainResult>(n));
    }) << "5210" << QVariantMap{{"ID", "h1"}};
    QTest::newRow("assign homework") << ExamCall([](ExamRequests &r, int &n) {
        return r.arrangementHomework("u", "c", "1", "m", "x", "2016-06-01",
                                     countExamAnswer<ExamRequests::PlainResult>(n));
    }) << "5401" << QVariantMap{{"UserID", "u"},      {"ClassID", "c"}, {"MediaType", "1"},
                                {"MediaIDItem", "m"}, {"Content", "x"}, {"EndTime", "2016-06-01"}};
}

// Each row must report the call as sent, get exactly one answer and cause exactly one request; the
// whole Param map must match, so any extra or missing key fails.
void TestExamRequests::actionsOnTheWire()
{
    QFETCH(ExamCall, call);
    QFETCH(QString, action);
    QFETCH(QVariantMap, param);
    // The requests object is parented to a local owner and goes away with it at the end of each
    // row.
    QObject owner;
    ExamRequests requests(&owner);
    int answers = 0;
    QVERIFY(call(requests, answers));
    QTRY_COMPARE(answers, 1);
    QCOMPARE(server().requestCount(), 1);
    const RecordedRequest received = server().lastRequest();
    QCOMPARE(received.action(), action);
    QCOMPARE(received.param(), param);
    QVERIFY(!received.isMultipart());
}

// The succeeded column tells whether the result reports success, readable whether Value parsed,
// and rows how many list entries were read.
void TestExamRequests::pagesRead_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("succeeded");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<int>("rows");
    const QVariantMap two{
        {"TestPapersList", QVariantList{QVariantMap{{"PapersID", "1"}}, QVariantMap{{"PapersID", "2"}}}}};
    QTest::newRow("two papers") << LocalServer::successReply(two) << true << true << 2;
    // A null list is still readable and gives zero rows, while a Value that is not JSON or is null
    // is unreadable; a refused code fails before any payload is read.
    QTest::newRow("null list") << QByteArray(R"({"Code":"10000","Value":"{\"TestPapersList\":null}"})")
                               << true << true << 0;
    QTest::newRow("value not JSON") << QByteArray(R"({"Code":"10000","Value":"not json"})") << true << false
                                    << 0;
    QTest::newRow("null value") << QByteArray(R"({"Code":"10000","Value":null})") << true << false << 0;
    QTest::newRow("refused") << LocalServer::codeReply("10001", two) << false << false << 0;
}

void TestExamRequests::pagesRead()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, succeeded);
    QFETCH(bool, readable);
    QFETCH(int, rows);
    server().setReply(QStringLiteral("5101"), reply);
    QObject owner;
    ExamRequests requests(&owner);
    std::optional<ExamRequests::PageResult> result;
    requests.papers(ExamRequests::PaperKind::Objective, 5, "42", {},
                    [&result](const ExamRequests::PageResult &r) { result = r; });
    QTRY_VERIFY(result.has_value());
    QCOMPARE(result->succeeded(), succeeded);
    // The payload is checked only on success, since the refused row expects neither readable data
    // nor rows.
    if (succeeded) {
        QCOMPARE(result->payload.readable, readable);
        QCOMPARE(int(result->payload.value.size()), rows);
    }
}

void TestExamRequests::paperRead_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<bool>("paper");
    QTest::addColumn<int>("setTime");
    // A paper whose SetTime is 600 must be read into OLM_SetTime as 600.
    const QVariantMap paper{{"SetTime", 600}, {"AllFraction", "100"}, {"TestPapersQueList", QVariantList{}}};
    QTest::newRow("paper") << LocalServer::successReply(paper) << true << true << 600;
    // An empty object parses, so it is readable, but it holds no paper and the optional stays
    // empty.
    QTest::newRow("empty object") << LocalServer::successReply(QVariantMap()) << true << false << 0;
    QTest::newRow("not JSON") << QByteArray(R"({"Code":"10000","Value":"{oops"})") << false << false << 0;
}

void TestExamRequests::paperRead()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, readable);
    QFETCH(bool, paper);
    QFETCH(int, setTime);
    server().setReply(QStringLiteral("5110"), reply);
    QObject owner;
    ExamRequests requests(&owner);
    std::optional<ExamRequests::PaperResult> result;
    requests.objectivePaper("P", [&result](const ExamRequests::PaperResult &r) { result = r; });
    QTRY_VERIFY(result.has_value());
    QCOMPARE(result->payload.readable, readable);
    QCOMPARE(result->payload.value.has_value(), paper);
    if (paper)
        QCOMPARE(result->payload.value->OLM_SetTime, setTime);
}

// A slow fault holds the first hand-in open, so a second call made while it is pending is refused
// with false and sends nothing.
void TestExamRequests::oneHandInAtATime()
{
    server().setFault(QStringLiteral("5131"), LocalServer::Fault::Slow);
    QObject owner;
    ExamRequests requests(&owner);
    int answers = 0;
    QVERIFY(requests.handIn("P", "42", 3, countExamAnswer<ExamRequests::PlainResult>(answers)));
    QVERIFY(!requests.handIn("P", "42", 3, countExamAnswer<ExamRequests::PlainResult>(answers)));
    QTRY_COMPARE(answers, 1);
    // Only one "5131" reached the server, which proves the refused call was not queued behind the
    // first.
    QCOMPARE(server().requestsFor(QStringLiteral("5131")).size(), 1);
    // Once answered, the paper may be handed in again (a done paper can be retaken).
    server().clearFaults();
    // With faults cleared and the first answer received, the same paper is accepted again and the
    // count reaches 2.
    QVERIFY(requests.handIn("P", "42", 3, countExamAnswer<ExamRequests::PlainResult>(answers)));
    QTRY_COMPARE(answers, 2);
}

QTEST_MAIN(TestExamRequests)
#include "tst_examrequests.moc"
