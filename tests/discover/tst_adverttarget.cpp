/*
 * Checks AdvertTarget, which turns an advert record into a screen. The home carousel reaches it
 * through DiscoverPages::carouselAdvert and the discover tab through AdvertTarget::of. It also
 * checks how KAdvertListModel reads fields as text. Each test function gets a fresh Stage and a
 * RecordingMakers(true), so every page an advert opens, the discover pages' own included, is
 * recorded as an Opened on top of the stack; web adverts open a real KAdvertWebContrller. Business
 * types 1, 2 and 4 first ask the server for a record (6013, 6213, 2063), and each row sets that
 * action's reply or a reset before the advert runs.
 */
#include "DiscoverTestKit.h"

#include "core/web/KAdvertWebContrller.h"
#include "discover/AdvertTarget.h"
#include "discover/KAdvertListModel.h"
#include "platform/services/AppConfig.h"

#include <QJsonObject>

using namespace DiscoverTestKit;

namespace {
// Builds an advert record. type fills StudyMethodTypeIsFinal, and arguments left out become empty
// strings, so advertOf("1", "3", "30101") is a theme advert with no address.
QVariantMap advertOf(const QString &eventType, const QString &businessType, const QString &businessId,
                     const QString &type = QString(), const QString &adverUrl = QString())
{
    return {{"EventType", eventType},
            {"BusinessType", businessType},
            {"BusinessID", businessId},
            {"StudyMethodTypeIsFinal", type},
            {"AdverUrl", adverUrl}};
}

// Code always goes in; Value only when it is valid. recordReply("10000", QVariant()) gives
// {"Code":"10000"}, while a QVariant holding nullptr is valid and gives "Value":null.
QByteArray recordReply(const QString &code, const QVariant &value)
{
    QVariantMap reply{{"Code", code}};
    if (value.isValid())
        reply.insert("Value", value);
    return QJsonDocument::fromVariant(reply).toJson(QJsonDocument::Compact);
}
} // namespace

// The advert target table as both callers run it, against the local server.
class TestAdvertTarget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Animations::setEnabled(false); }
    void init()
    {
        m_stage = std::make_unique<Stage>();
        // true: the tutoria, academy and image-text makers are recorded too, so every business
        // type ends in an Opened.
        m_makers = std::make_unique<RecordingMakers>(true);
    }
    void cleanup()
    {
        m_makers.reset();
        m_stage.reset();
    }

    void recordReadsEveryFieldAsText_data();
    void recordReadsEveryFieldAsText();
    void listKeepsTheOrder();
    void linkAdverReadsTextForms();
    void targetTable_data();
    void targetTable();
    void recordRequests_data();
    void recordRequests();
    void carouselAsksForSignInFirst();
    void discoverSignedOutSendsWithoutUser();
    void circleOpensOnlyForAKnownCircle_data();
    void circleOpensOnlyForAKnownCircle();

private:
    void run(AdvertTarget::Caller caller, const QVariantMap &advert);

    std::unique_ptr<Stage> m_stage;
    std::unique_ptr<RecordingMakers> m_makers;
};

// Opens from the stack's root. Carousel goes through the shared carouselAdvert maker, which must
// be set. Discover wraps the map in KAdvertListModel and calls open on the target of that caller.
void TestAdvertTarget::run(AdvertTarget::Caller caller, const QVariantMap &advert)
{
    ViewController *opener = m_stage->root();
    if (caller == AdvertTarget::Caller::Carousel) {
        // As the home carousel calls it.
        QVERIFY(DiscoverPages::shared().carouselAdvert);
        DiscoverPages::shared().carouselAdvert(opener, advert);
    } else {
        AdvertTarget::of(opener, caller)->open(KAdvertListModel(advert));
    }
}

// Each row's value goes under all ten keys. Text keeps its spaces, a number becomes its digits,
// and whitespace only, null and a missing key all read as "".
void TestAdvertTarget::recordReadsEveryFieldAsText_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("text") << QVariant("12") << "12";
    QTest::newRow("untrimmed text") << QVariant(" 12 ") << " 12 ";
    QTest::newRow("number") << QVariant(5) << "5";
    QTest::newRow("blank") << QVariant(" \t ") << "";
    QTest::newRow("null") << QVariant::fromValue(nullptr) << "";
    QTest::newRow("missing") << QVariant() << "";
}

void TestAdvertTarget::recordReadsEveryFieldAsText()
{
    QFETCH(QVariant, value);
    const QStringList keys{"ID",        "ImageUrl", "Height",     "Width",        "Title",
                           "EventType", "AdverUrl", "BusinessID", "BusinessType", "StudyMethodTypeIsFinal"};
    QVariantMap dict;
    // Missing: the map is left empty rather than holding an invalid value.
    if (value.isValid())
        for (const QString &key : keys)
            dict.insert(key, value);
    const KAdvertListModel advert(dict);
    const QStringList fields{advert.ID,           advert.ImageUrl,
                             advert.Height,       advert.Width,
                             advert.Title,        advert.EventType,
                             advert.AdverUrl,     advert.BusinessID,
                             advert.BusinessType, advert.StudyMethodTypeIsFinal};
    QFETCH(QString, text);
    for (const QString &field : fields)
        QCOMPARE(field, text);
}

void TestAdvertTarget::listKeepsTheOrder()
{
    // An entry that is not a map still yields a record with an empty ID, so positions stay, and
    // the number 1 reads as "1".
    const QList<KAdvertListModel> adverts = KAdvertListModel::advertList(
        {QVariantMap{{"ID", "3"}}, QVariant("not a record"), QVariantMap{{"ID", 1}}});
    QCOMPARE(adverts.size(), 3);
    QCOMPARE(adverts.at(0).ID, QStringLiteral("3"));
    QCOMPARE(adverts.at(1).ID, QString());
    QCOMPARE(adverts.at(2).ID, QStringLiteral("1"));
    QVERIFY(KAdvertListModel::advertList({}).isEmpty());
}

void TestAdvertTarget::linkAdverReadsTextForms()
{
    // From JSON, numbers become text and null becomes "". AdverUrl " " and " 1" are kept as they
    // are, unlike blank map values.
    const KAdvertListModel advert = KAdvertListModel::fromLinkAdver(
        QJsonDocument::fromJson(R"({"EventType":1,"BusinessType":5,"BusinessID":null,"AdverUrl":" ",
                                    "StudyMethodTypeIsFinal":" 1"})")
            .object());
    QCOMPARE(advert.EventType, QStringLiteral("1"));
    QCOMPARE(advert.BusinessType, QStringLiteral("5"));
    QCOMPARE(advert.BusinessID, QString());
    QCOMPARE(advert.AdverUrl, QStringLiteral(" "));
    QCOMPARE(advert.StudyMethodTypeIsFinal, QStringLiteral(" 1"));
    QCOMPARE(KAdvertListModel::fromLinkAdver({}).EventType, QString());
}

void TestAdvertTarget::targetTable_data()
{
    QTest::addColumn<QVariantMap>("advert");
    QTest::addColumn<QString>("kind");   // "" opens nothing
    QTest::addColumn<QString>("detail"); // "{root}" stands for the server web root
    const QString act = QStringLiteral("http://127.0.0.1/act/a.html?x=1");
    // Event 0 opens the advert's own address in an advert page only when it is an http address;
    // file and javascript addresses open nothing.
    QTest::newRow("web advert") << advertOf("0", "", "", "", "http://127.0.0.1/ad.html") << "advertPage"
                                << "http://127.0.0.1/ad.html";
    QTest::newRow("web advert, not a web address") << advertOf("0", "", "", "", "file:///etc/passwd") << ""
                                                   << "";
    QTest::newRow("web advert, script") << advertOf("0", "", "", "", "javascript:alert(1)") << ""
                                        << "";
    // Event 1 with business type 0 opens BusinessID as an activity address. An empty or
    // non-numeric type counts as 0, and an ftp address opens nothing.
    QTest::newRow("0 activity") << advertOf("1", "0", act) << "activity" << act;
    QTest::newRow("empty kind counts as 0") << advertOf("1", "", act) << "activity" << act;
    QTest::newRow("abc counts as 0") << advertOf("1", "abc", act) << "activity" << act;
    QTest::newRow("activity, not a web address") << advertOf("1", "0", "ftp://x/y") << ""
                                                 << "";
    QTest::newRow("3 theme") << advertOf("1", "3", "30101") << "theme"
                             << "30101";
    // The news and academy makers get the ID, a space and the server page; {root} is filled in at
    // run time.
    QTest::newRow("5 news") << advertOf("1", "5", "77") << "tutoria"
                            << "77 {root}/mobileweb/news/news_detail.html";
    QTest::newRow("6 academy") << advertOf("1", "6", "8") << "academy"
                               << "8 {root}/mobileweb/academy/academy.html";
    QTest::newRow("7 material") << advertOf("1", "7", "12", "1") << "imageText"
                                << "{root}/mobileweb/data/news_Detail.html?MethID=12&type=1";
    // The ID's & and = are encoded into the MethID value, so it cannot add its own type item.
    QTest::newRow("7 material, an ID with a query")
        << advertOf("1", "7", "12&type=9", "1") << "imageText"
        << "{root}/mobileweb/data/news_Detail.html?MethID=12%26type%3D9&type=1";
    // The course address ends with the signed-in user's ID, 5 here.
    // discoverSignedOutSendsWithoutUser shows it without one.
    QTest::newRow("8 course") << advertOf("1", "8", "40") << "imageText"
                              << "{root}/mobileweb/course/course_detail.html?NewsId=40&UserID=5";
    QTest::newRow("9 personal home") << advertOf("1", "9", "301") << "personalHome"
                                     << "301";
    // "7.9" is read as 7, and type "0" goes into the address as type=0.
    QTest::newRow("7.9 reads 7") << advertOf("1", "7.9", "12", "0") << "imageText"
                                 << "{root}/mobileweb/data/news_Detail.html?MethID=12&type=0";
    // Types outside the table, such as 10 and -1, open nothing; so do event 2 and an empty event,
    // even with a type or an address.
    QTest::newRow("10 opens nothing") << advertOf("1", "10", "1") << ""
                                      << "";
    QTest::newRow("-1 opens nothing") << advertOf("1", "-1", "1") << ""
                                      << "";
    QTest::newRow("event 2 opens nothing") << advertOf("2", "5", "1", "", "http://127.0.0.1/ad.html") << ""
                                           << "";
    QTest::newRow("no event opens nothing") << advertOf("", "5", "1") << ""
                                            << "";
}

void TestAdvertTarget::targetTable()
{
    QFETCH(QVariantMap, advert);
    QFETCH(QString, kind);
    QFETCH(QString, detail);
    // The root is filled in here because the data rows are made before this row's Stage and its
    // server exist.
    detail.replace(QStringLiteral("{root}"), root());
    m_stage->signInAs(QStringLiteral("5"));
    // The same advert runs for both callers. Popping to root after each lets the second start from
    // the plain root screen.
    for (auto caller : {AdvertTarget::Caller::Carousel, AdvertTarget::Caller::Discover}) {
        run(caller, advert);
        ViewController *top = m_stage->nav->topViewController();
        if (kind.isEmpty()) {
            QCOMPARE(top, m_stage->root());
        } else if (kind == QLatin1String("advertPage")) {
            auto *page = dynamic_cast<KAdvertWebContrller *>(top);
            QVERIFY(page);
            QCOMPARE(page->siteUrl(), detail);
        } else {
            auto *opened = dynamic_cast<Opened *>(top);
            QVERIFY(opened);
            QCOMPARE(opened->kind, kind);
            QCOMPARE(opened->detail, detail);
        }
        m_stage->nav->popToRootViewController(false);
    }
    // No row here is of business type 1, so nothing may have asked the server for 6013.
    QVERIFY(m_stage->server().requestsFor(QStringLiteral("6013")).isEmpty());
}

void TestAdvertTarget::recordRequests_data()
{
    QTest::addColumn<QString>("businessType");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QByteArray>("reply"); // empty: a reset connection
    QTest::addColumn<QString>("opened");   // "" nothing
    QTest::addColumn<QString>("toast");
    const QString fail = QStringLiteral("加载失败，请在好网络环境下重试");
    const QVariantMap video{{"MsgID", "123"}, {"UserID", "301"}, {"VideoTitle", "素描头像"}};
    const QString videoText =
        QString::fromUtf8(QJsonDocument::fromVariant(video).toJson(QJsonDocument::Compact));
    // For types 1 and 2, five rows each. Code 10000 with a value opens the video. Another code
    // opens nothing and shows no toast. A null value, a missing value or a reset shows the
    // load-failure toast.
    for (const auto &[type, action, kind] :
         {std::tuple{"1", "6013", "entertainmentVideo"}, std::tuple{"2", "6213", "teachingVideo"}}) {
        QTest::addRow("%s opens", action) << type << action << recordReply("10000", videoText) << kind << "";
        QTest::addRow("%s refused", action) << type << action << recordReply("10001", videoText) << ""
                                            << "";
        QTest::addRow("%s null value", action)
            << type << action << recordReply("10000", QVariant::fromValue(nullptr)) << "" << fail;
        QTest::addRow("%s no value", action)
            << type << action << recordReply("10000", QVariant()) << "" << fail;
        QTest::addRow("%s failed", action) << type << action << QByteArray() << "" << fail;
    }
}

void TestAdvertTarget::recordRequests()
{
    QFETCH(QString, businessType);
    QFETCH(QString, action);
    QFETCH(QByteArray, reply);
    QFETCH(QString, opened);
    QFETCH(QString, toast);
    // An empty reply column stands for a reset connection on that action.
    if (reply.isEmpty())
        m_stage->server().setFault(action, LocalServer::Fault::Reset);
    else
        m_stage->server().setReply(action, reply);
    m_stage->signInAs(QStringLiteral("5"));
    run(AdvertTarget::Caller::Carousel, advertOf("1", businessType, "123"));
    // One request, carrying BusinessID as MsgID and the signed-in UserID.
    QTRY_COMPARE(m_stage->sent(action), (QList<QVariantMap>{{{"MsgID", "123"}, {"UserID", "5"}}}));
    if (!opened.isEmpty()) {
        QTRY_VERIFY(m_stage->top<Opened>());
        QCOMPARE(m_stage->top<Opened>()->kind, opened);
        // A teaching video opens at the server's teaching video page.
        const QString page =
            opened == QLatin1String("teachingVideo")
                ? QStringLiteral(" ") + root() + QStringLiteral("/mobileweb/webVideo/Video.html")
                : QString();
        // An entertainment video's detail is the MsgID alone. A teaching video's is the MsgID, a
        // space and root() plus /mobileweb/webVideo/Video.html.
        QCOMPARE(m_stage->top<Opened>()->detail, QStringLiteral("123") + page);
    } else if (!toast.isEmpty()) {
        QTRY_COMPARE(m_stage->toasts(), QStringList{toast});
        QCOMPARE(m_stage->nav->topViewController(), m_stage->root());
    } else {
        // For 300 ms the root stays on top and no toast shows.
        QVERIFY(Waits::holdsFor(300, [&] {
            return m_stage->nav->topViewController() == m_stage->root() && m_stage->toasts().isEmpty();
        }));
    }
}

void TestAdvertTarget::carouselAsksForSignInFirst()
{
    // Nobody is signed in: the carousel presents a screen, pushes nothing, and sends no 6013 for
    // 200 ms.
    run(AdvertTarget::Caller::Carousel, advertOf("1", "1", "123"));
    QTRY_VERIFY(m_stage->nav->presentedViewController());
    QCOMPARE(m_stage->nav->topViewController(), m_stage->root());
    QVERIFY(Waits::holdsFor(200, [&] { return m_stage->server().requestsFor("6013").isEmpty(); }));
}

void TestAdvertTarget::discoverSignedOutSendsWithoutUser()
{
    // The current user object still holds an ID, but nobody is signed in.
    MyMessageObject::MySelfInfoUser()->setMySelfUserID(QStringLiteral("5"));
    // The discover caller does not ask for sign-in: the course address has no UserID, and 6213
    // goes with MsgID only.
    run(AdvertTarget::Caller::Discover, advertOf("1", "8", "40"));
    QVERIFY(m_stage->top<Opened>());
    QCOMPARE(m_stage->top<Opened>()->detail,
             root() + QStringLiteral("/mobileweb/course/course_detail.html?NewsId=40"));
    run(AdvertTarget::Caller::Discover, advertOf("1", "2", "123"));
    QTRY_COMPARE(m_stage->sent("6213"), (QList<QVariantMap>{{{"MsgID", "123"}}}));
    QVERIFY(!m_stage->nav->presentedViewController());
}

void TestAdvertTarget::circleOpensOnlyForAKnownCircle_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("opens");
    // Value is sent as JSON text, as in the video replies.
    const QString circle = QStringLiteral(R"({"ClubID":"12","ClubName":"素描圈"})");
    QTest::newRow("a circle") << recordReply("10000", circle) << true;
    QTest::newRow("another code") << recordReply("10001", circle) << false;
    // An empty text value, another code, no value or a reset all leave the root on top with no
    // toast.
    QTest::newRow("an empty value") << recordReply("10000", "") << false;
    QTest::newRow("no value") << recordReply("10000", QVariant()) << false;
    QTest::newRow("failed") << QByteArray() << false;
}

void TestAdvertTarget::circleOpensOnlyForAKnownCircle()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, opens);
    if (reply.isEmpty())
        m_stage->server().setFault("2063", LocalServer::Fault::Reset);
    else
        m_stage->server().setReply("2063", reply);
    m_stage->signInAs(QStringLiteral("5"));
    run(AdvertTarget::Caller::Discover, advertOf("1", "4", "12"));
    // The circle request sends BusinessID as ClubID with the signed-in UserID.
    QTRY_COMPARE(m_stage->sent("2063"), (QList<QVariantMap>{{{"ClubID", "12"}, {"UserID", "5"}}}));
    if (opens) {
        QTRY_VERIFY(m_stage->top<Opened>());
        QCOMPARE(m_stage->top<Opened>()->kind, QStringLiteral("circle"));
        // The circle maker is given the ClubID as the circle's ID, recorded as "12".
        QCOMPARE(m_stage->top<Opened>()->detail, QStringLiteral("12"));
    } else {
        QVERIFY(Waits::holdsFor(300, [&] {
            return m_stage->nav->topViewController() == m_stage->root() && m_stage->toasts().isEmpty();
        }));
    }
}

QTEST_MAIN(TestAdvertTarget)
#include "tst_adverttarget.moc"
