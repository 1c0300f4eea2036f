// What the demo samples promise on one screen and keep on the next: a listed theme opens as
// itself, a circle's introduction has its members, a join and a removal show in what the server
// answers afterwards. Asked of the local server as the app asks it.
#include "LocalServer.h"
#include "SampleValue.h"
#include "ServerFixture.h"

#include "net/request/ReplyConvention.h"

#include <QDir>
#include <QEventLoop>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTimer>
#include <QUrlQuery>
#include <QtTest>

namespace {

// The reply code and value object of one exchange. Both stay empty when the request times out or
// the reply does not parse, so a failed exchange shows up as a mismatch in the comparison that
// follows rather than a crash.
struct Answer
{
    QString code;
    QVariantMap value;
};

// Collects the ID of each entry under "UserList", in reply order. A value without that key, an
// empty Answer's included, gives an empty list, which is also what ends the page loops below.
QStringList memberIDs(const QVariantMap &value)
{
    QStringList ids;
    for (const QVariant &person : value.value(QStringLiteral("UserList")).toList())
        ids << person.toMap().value(QStringLiteral("ID")).toString();
    return ids;
}

// A theme row opens a theme; an advert row opens its adverts.
bool isThemeRow(const QVariantMap &row)
{
    // Both checks are needed: a missing ThemeID gives an invalid variant, while a JSON null gives
    // a valid but null one. A row without IsHaveAdver reads as 0 through toInt and so counts as a
    // theme row.
    return row.value(QStringLiteral("ThemeID")).isValid() && !row.value(QStringLiteral("ThemeID")).isNull() &&
           row.value(QStringLiteral("IsHaveAdver")).toInt() == 0;
}

// The user most requests are made for; "10087" is used below as some other user whose answers must
// not change.
const QString kDemoUser = QStringLiteral("10086");

} // namespace

// QtTest runs the private slots in declaration order, and init clears the server's sample state
// before each one. Joins, removals and likes made by one test therefore do not carry into the
// next.
class TestSamplePromises : public QObject
{
    Q_OBJECT

    ServerFixture m_fixture;
    // One manager serves every exchange, both the form posts of ask and the head picture download.
    QNetworkAccessManager m_network;
    // Folder of sample JSON files. Its file names are what circles and the theme scan enumerate,
    // and initTestCase hands the same path to the server.
    QDir m_samples{ServerFixture::samplesFolder()};

    // Posts an envelope to the server with the samples, as the app's form transport does.
    Answer ask(const QString &action, const QVariantMap &param)
    {
        // The body is two form fields: Action carries the request code and Param the compact JSON
        // of the parameters. FullyEncoded percent-encodes the JSON's punctuation so it survives
        // form decoding.
        QUrlQuery form;
        form.addQueryItem(QStringLiteral("Action"), action);
        form.addQueryItem(QStringLiteral("Param"), QString::fromUtf8(QJsonDocument::fromVariant(param).toJson(
                                                       QJsonDocument::Compact)));
        QNetworkRequest request(m_fixture.server().endpoint());
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
        QNetworkReply *reply = m_network.post(request, form.query(QUrl::FullyEncoded).toUtf8());
        // An event loop of its own: the exchange takes several turns, which a polling wait would
        // each stretch to its poll interval, and the tests ask hundreds of times.
        QEventLoop loop;
        // finished quits the loop, and the single-shot timer caps the wait at five seconds. After
        // the timer the reply is still unfinished, and the check below turns that into an empty
        // Answer.
        connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        // Guards against entering the loop for a reply that has already finished, which would
        // otherwise sit out the full five-second timer.
        if (!reply->isFinished())
            loop.exec();
        if (!reply->isFinished())
            return {};
        // parse yields nothing for a body it cannot read, which also gives an empty Answer.
        // Otherwise the code and value are taken from the parsed envelope, with the value
        // converted to a map.
        const std::optional<QVariantMap> parsed = ReplyConvention::parse(reply->readAll());
        // readAll has already copied the body out, so the reply can be released here.
        reply->deleteLater();
        if (!parsed)
            return {};
        return {ReplyConvention::code(*parsed), ReplyConvention::value(*parsed).toMap()};
    }

    // Every member page of a circle as the member list asks for them, until one is not full.
    QStringList allMembers(const QString &club)
    {
        QStringList ids;
        // At most 20 pages are asked, so a server that never sends a short page still stops after
        // page 20.
        for (int page = 1; page <= 20; ++page) {
            const Answer answer =
                ask(QStringLiteral("2064"),
                    {{"ClubID", club}, {"PageIndex", QString::number(page)}, {"ShowIndexNum", "10"}});
            const QStringList onPage = memberIDs(answer.value);
            ids << onPage;
            // The creator comes on top of page 1's ten.
            if (onPage.size() < (page == 1 ? 11 : 10))
                break;
        }
        return ids;
    }

    QStringList circles() const
    {
        QStringList ids;
        // Circle IDs come from the sample file names, for example "2063@ClubID=42.json" gives
        // "42". The glob pre-filters the names, and the regex keeps only IDs made entirely of
        // digits. It is static, so it is compiled once.
        static const QRegularExpression named(QStringLiteral(R"(^2063@ClubID=(\d+)\.json$)"));
        for (const QString &name : m_samples.entryList({QStringLiteral("2063@ClubID=*.json")}, QDir::Files))
            if (const auto match = named.match(name); match.hasMatch())
                ids << match.captured(1);
        return ids;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Without a listening server every ask would time out, so the whole run stops here. The
        // server then reads the same samples folder the tests scan, so file contents and answers
        // agree.
        QVERIFY(m_fixture.isListening());
        m_fixture.server().setSamplesFolder(m_samples.path());
    }
    // Runs before every test function, and before each data row of the data-driven ones.
    void init() { m_fixture.server().clearSampleState(); }

    // Sign-in stores the profile the me tab's header shows before the profile editor asks for it:
    // both replies describe the same demo user, head picture and subject included.
    void signInAndProfileDescribeTheSameUser()
    {
        const Answer signIn =
            ask(QStringLiteral("1011"), {{"PhoneNumber", "13800138000"}, {"Password", "123456"}});
        const Answer profile = ask(QStringLiteral("1020"), {{"UserID", kDemoUser}});
        QCOMPARE(signIn.code, QStringLiteral("10000"));
        QCOMPARE(profile.code, QStringLiteral("10000"));
        // Compared as strings, so a field sent as a number in one reply and a string in the other
        // still matches.
        for (const char *key : {"UserID", "Name", "HeadImagePath", "SubjectID", "Grade", "Sex"})
            QCOMPARE(signIn.value.value(key).toString(), profile.value.value(key).toString());
        // A student of drawing and colour: the subject "美术".
        QCOMPARE(profile.value.value("SubjectID").toInt(), 5);
        // The media folder is set only here, before the head picture URL from the sign-in reply is
        // fetched.
        m_fixture.server().setMediaFolder(m_samples.filePath(QStringLiteral("files/media")));
        const QUrl head(signIn.value.value("HeadImagePath").toString());
        QVERIFY(head.isValid() && !head.path().isEmpty());
        QNetworkReply *reply = m_network.get(QNetworkRequest(head));
        // QTRY_VERIFY keeps processing events while it polls, up to its default timeout, so the
        // reply can finish.
        QTRY_VERIFY(reply->isFinished());
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        const QByteArray body = reply->readAll();
        QVERIFY(body.startsWith("\xFF\xD8\xFF")); // a JPEG picture
        reply->deleteLater();
    }

    // The me tab's counters name as many users as the follows and fans lists then show.
    void theMeTabCountersMatchTheLists()
    {
        const Answer counters = ask(QStringLiteral("1300"), {{"UserID", kDemoUser}});
        const QVariantMap page{{"UserID", kDemoUser}, {"PageIndex", "1"}, {"ShowIndexNum", "20"}};
        // Only page 1 with up to 20 entries is read. The counters can therefore match only while
        // each list fits in those 20. AttUserCount goes with the follows list and ToAttUserCount
        // with the fans list.
        const Answer follows = ask(QStringLiteral("3008"), page);
        const Answer fans = ask(QStringLiteral("3010"), page);
        QCOMPARE(counters.value.value("AttUserCount").toInt(),
                 follows.value.value("UserList").toList().size());
        QCOMPARE(counters.value.value("ToAttUserCount").toInt(),
                 fans.value.value("UserList").toList().size());
    }

    // Each theme row of a list, circle pages included, opens its own theme, not the default one.
    void everyListedThemeOpensItself()
    {
        // Counts the theme rows checked. The final check demands more than 250, so an empty or
        // wrongly named samples folder fails instead of passing with nothing checked.
        int rows = 0;
        // Every sample file of the three list requests is read, whatever parameters its name
        // carries after the request code.
        for (const QString &name : m_samples.entryList(
                 {QStringLiteral("2003*.json"), QStringLiteral("1030*.json"), QStringLiteral("2010*.json")},
                 QDir::Files)) {
            const QVariantList list =
                sampleValue(m_samples, name).toMap().value(QStringLiteral("ThemeList")).toList();
            for (const QVariant &entry : list) {
                const QVariantMap row = entry.toMap();
                if (!isThemeRow(row))
                    continue;
                const QString id = row.value(QStringLiteral("ThemeID")).toString();
                // Asks for the listed theme's own details. Any other ThemeID in the answer, such
                // as a fallback theme, fails and names the file and ID.
                const Answer theme = ask(QStringLiteral("2012"), {{"ThemeID", id}, {"UserID", kDemoUser}});
                QVERIFY2(theme.value.value(QStringLiteral("ThemeID")).toString() == id,
                         qPrintable(name + QStringLiteral(": ") + id));
                ++rows;
            }
        }
        QVERIFY(rows > 250);
    }

    // A circle's page lists that circle's own themes, each once, no more than the circle counts.
    void everyCirclePageListsItsOwnThemes()
    {
        for (const QString &club : circles()) {
            const QVariantMap circle = ask(QStringLiteral("2063"), {{"ClubID", club}}).value;
            // Each theme's content must open with the circle's name in these brackets, which ties
            // the row to the circle it was listed under.
            const QString heading =
                QStringLiteral("【%1】").arg(circle.value(QStringLiteral("ClubName")).toString());
            QSet<QString> ids;
            // Up to 10 pages of 20 are read. The loop ends early on a page with fewer than 20
            // rows, counting advert rows too.
            for (int page = 1; page <= 10; ++page) {
                const QVariantList rows = ask(QStringLiteral("2003"), {{"ClubID", club},
                                                                       {"MsgType", "0"},
                                                                       {"PageIndex", QString::number(page)},
                                                                       {"PageShowNumber", "20"},
                                                                       {"UserID", kDemoUser}})
                                              .value.value(QStringLiteral("ThemeList"))
                                              .toList();
                for (const QVariant &entry : rows) {
                    const QVariantMap row = entry.toMap();
                    if (!isThemeRow(row))
                        continue;
                    const QString id = row.value(QStringLiteral("ThemeID")).toString();
                    const QString content = row.value(QStringLiteral("Content")).toString();
                    // One of the demo rows is a picture post without any text.
                    QVERIFY2(content.isEmpty() || content.startsWith(heading),
                             qPrintable(club + QLatin1Char(' ') + id));
                    // The set spans all pages of one circle, so overlapping pages fail here.
                    QVERIFY2(!ids.contains(id), qPrintable(club + QLatin1Char(' ') + id));
                    ids.insert(id);
                }
                if (rows.size() < 20)
                    break;
            }
            QVERIFY2(!ids.isEmpty(), qPrintable(club));
            // Only distinct theme IDs are counted. They may fall short of ThemeCount but may not
            // exceed it.
            QVERIFY2(ids.size() <= circle.value(QStringLiteral("ThemeCount")).toInt(), qPrintable(club));
        }
    }

    // The introduction shows the creator and the first members; the member pages end.
    void everyCircleShowsItsMembers()
    {
        const QStringList clubs = circles();
        // Fewer than 12 circle sample files would mean the samples folder is incomplete.
        QVERIFY(clubs.size() >= 12);
        for (const QString &club : clubs) {
            const QVariantMap circle = ask(QStringLiteral("2063"), {{"ClubID", club}}).value;
            // Asked without PageIndex and with four entries, as the introduction asks.
            const Answer intro = ask(QStringLiteral("2064"), {{"ClubID", club}, {"ShowIndexNum", "4"}});
            QVERIFY2(intro.code == QLatin1String("10000"), qPrintable(club));
            const QStringList firstFour = memberIDs(intro.value);
            QVERIFY2(!firstFour.isEmpty() && firstFour.size() <= 4, qPrintable(club));
            QCOMPARE(firstFour.first(), circle.value(QStringLiteral("CreateUserID")).toString());
            const QStringList all = allMembers(club);
            // The introduction must be the start of the full member list, creator first.
            QCOMPARE(all.mid(0, firstFour.size()), firstFour);
            // Equal sizes mean no ID appears twice across the member pages.
            QCOMPARE(QSet<QString>(all.cbegin(), all.cend()).size(), all.size());
        }
    }

    void aJoinMakesTheUserAMember_data()
    {
        QTest::addColumn<QString>("club");
        QTest::addColumn<QVariantMap>("join");
        // The empty map in the public row adds nothing to the join parameters.
        QTest::newRow("private circle, its password") << "42" << QVariantMap{{"Password", "1234"}};
        QTest::newRow("public circle") << "13" << QVariantMap{};
    }
    void aJoinMakesTheUserAMember()
    {
        QFETCH(QString, club);
        QFETCH(QVariantMap, join);
        const QVariantMap circleParam{{"ClubID", club}, {"UserID", kDemoUser}};
        // The user must start outside the circle, which holds only because init cleared any
        // earlier join.
        const QVariantMap before = ask(QStringLiteral("2063"), circleParam).value;
        QCOMPARE(before.value(QStringLiteral("UserInClub")).toInt(), 0);
        QVariantMap joinParam = circleParam;
        // insert merges the row's fields, here only Password, into ClubID and UserID.
        joinParam.insert(join);
        QCOMPARE(ask(QStringLiteral("2070"), joinParam).code, QStringLiteral("10000"));
        const QVariantMap after = ask(QStringLiteral("2063"), circleParam).value;
        QCOMPARE(after.value(QStringLiteral("UserInClub")).toInt(), 1);
        QCOMPARE(after.value(QStringLiteral("UserCount")).toInt(),
                 before.value(QStringLiteral("UserCount")).toInt() + 1);
        // Somebody else is no member for it.
        QCOMPARE(ask(QStringLiteral("2063"), {{"ClubID", club}, {"UserID", "10087"}})
                     .value.value(QStringLiteral("UserInClub"))
                     .toInt(),
                 0);
        // After this request the membership and UserCount must both be back to their starting
        // values, so the test leaves the circle as it found it.
        QCOMPARE(ask(QStringLiteral("2073"), circleParam).code, QStringLiteral("10000"));
        const QVariantMap left = ask(QStringLiteral("2063"), circleParam).value;
        QCOMPARE(left.value(QStringLiteral("UserInClub")).toInt(), 0);
        QCOMPARE(left.value(QStringLiteral("UserCount")), before.value(QStringLiteral("UserCount")));
    }

    // A private circle takes the password its information names, and no other.
    void everyPrivateCircleTakesItsOwnPassword()
    {
        // Counts circles whose information carries a non-empty Password. At least three are
        // required at the end.
        int privateCircles = 0;
        for (const QString &club : circles()) {
            const QString password = ask(QStringLiteral("2063"), {{"ClubID", club}})
                                         .value.value(QStringLiteral("Password"))
                                         .toString();
            if (password.isEmpty())
                continue;
            ++privateCircles;
            const QString wrong =
                password == QLatin1String("0000") ? QStringLiteral("1111") : QStringLiteral("0000");
            // The wrong password is tried first, while the demo user has not yet joined that
            // circle.
            QCOMPARE(
                ask(QStringLiteral("2070"), {{"ClubID", club}, {"UserID", kDemoUser}, {"Password", wrong}})
                    .code,
                QStringLiteral("10045"));
            QCOMPARE(
                ask(QStringLiteral("2070"), {{"ClubID", club}, {"UserID", kDemoUser}, {"Password", password}})
                    .code,
                QStringLiteral("10000"));
        }
        QVERIFY(privateCircles >= 3);
    }

    void aWrongPasswordJoinsNothing()
    {
        const QVariantMap circleParam{{"ClubID", "42"}, {"UserID", kDemoUser}};
        QCOMPARE(
            ask(QStringLiteral("2070"), {{"ClubID", "42"}, {"UserID", kDemoUser}, {"Password", "4321"}}).code,
            QStringLiteral("10045"));
        // The rejected join must leave the user outside the circle: a refusal changes no state.
        QCOMPARE(ask(QStringLiteral("2063"), circleParam).value.value(QStringLiteral("UserInClub")).toInt(),
                 0);
    }

    void aRemovedMemberLeavesTheLists_data()
    {
        QTest::addColumn<QString>("club");
        // position is a 0-based index into the full member list, where index 0 is the creator.
        // Page 1 holds indices 0 to 10, so index 14 is the fourth entry of page 2.
        QTest::addColumn<int>("position");
        QTest::newRow("书法圈, the first member") << "15" << 1;
        QTest::newRow("速写研习社, a member of page 2") << "45" << 14;
    }
    void aRemovedMemberLeavesTheLists()
    {
        QFETCH(QString, club);
        QFETCH(int, position);
        const QStringList before = allMembers(club);
        const int count = ask(QStringLiteral("2063"), {{"ClubID", club}}).value.value("UserCount").toInt();
        // Requires the circle to have more than position members. The removal is then requested by
        // the demo user.
        const QString removed = before.at(position);
        QCOMPARE(ask(QStringLiteral("2064-1"),
                     {{"ClubID", club}, {"UserID", kDemoUser}, {"MemberUserID", removed}})
                     .code,
                 QStringLiteral("10000"));
        // The reloaded pages hold everybody else in the same order, later members moved up.
        QStringList expected = before;
        expected.removeAt(position);
        QCOMPARE(allMembers(club), expected);
        const QStringList firstPage = memberIDs(
            ask(QStringLiteral("2064"), {{"ClubID", club}, {"PageIndex", "1"}, {"ShowIndexNum", "10"}})
                .value);
        // Page 1 still holds 11 entries. In circle 15, removing index 1 pulls the former index 11
        // onto page 1. In circle 45 page 1 is unchanged.
        QCOMPARE(firstPage, expected.mid(0, 11));
        const QStringList intro =
            memberIDs(ask(QStringLiteral("2064"), {{"ClubID", club}, {"ShowIndexNum", "4"}}).value);
        QCOMPARE(intro, expected.mid(0, 4));
        // UserCount falls by exactly one, matching the single ID gone from the pages.
        QCOMPARE(ask(QStringLiteral("2063"), {{"ClubID", club}}).value.value("UserCount").toInt(), count - 1);
        // Another circle's lists are as they were.
        QCOMPARE(allMembers(QStringLiteral("12")).size(), 25);
    }

    // An item taken out of the favourites is gone from that user's list, and back once collected.
    void aRemovedFavouriteLeavesTheList_data()
    {
        QTest::addColumn<QString>("list");
        // listParam adds request-specific fields to the list request. listKey names the array in
        // the reply, and entryKey the ID field of each entry in it.
        QTest::addColumn<QVariantMap>("listParam");
        QTest::addColumn<QString>("listKey");
        QTest::addColumn<QString>("entryKey");
        // removal and collect are request codes. itemKey is the field name under which both carry
        // the item's ID.
        QTest::addColumn<QString>("removal");
        QTest::addColumn<QString>("itemKey");
        QTest::addColumn<QString>("collect"); // empty: none
        QTest::newRow("entertainment video") << "1212" << QVariantMap{} << "VideoList"
                                             << "MsgID"
                                             << "6028"
                                             << "MsgID"
                                             << "6027";
        QTest::newRow("teaching video") << "1216" << QVariantMap{} << "VideoList"
                                        << "MsgID"
                                        << "6228"
                                        << "MsgID"
                                        << "6227";
        QTest::newRow("question") << "2010" << QVariantMap{{"MsgType", "1"}} << "ThemeList"
                                  << "ThemeID"
                                  << "2009"
                                  << "ThemeID"
                                  << "2008";
        QTest::newRow("news") << "1220" << QVariantMap{} << "InformationInfoList"
                              << "ID"
                              << "2827"
                              << "ID"
                              << "";
        // Entries here carry the ID under "ID", while the removal request takes it as "SchoolID".
        QTest::newRow("academy") << "1228" << QVariantMap{} << "SchoolList"
                                 << "ID"
                                 << "2532"
                                 << "SchoolID"
                                 << "";
        QTest::newRow("tutorial") << "1224" << QVariantMap{} << "CourseInfoList"
                                  << "ID"
                                  << "4827"
                                  << "ID"
                                  << "";
    }
    void aRemovedFavouriteLeavesTheList()
    {
        QFETCH(QString, list);
        QFETCH(QVariantMap, listParam);
        QFETCH(QString, listKey);
        QFETCH(QString, entryKey);
        QFETCH(QString, removal);
        QFETCH(QString, itemKey);
        QFETCH(QString, collect);
        QVariantMap param = listParam;
        // Only page 1 is read. The ids helper then overrides UserID for the user being asked
        // about.
        param.insert({{"UserID", kDemoUser}, {"PageIndex", "1"}});
        const auto ids = [&](const QString &user) {
            QVariantMap asked = param;
            asked.insert(QStringLiteral("UserID"), user);
            QStringList found;
            for (const QVariant &entry : ask(list, asked).value.value(listKey).toList())
                found << entry.toMap().value(entryKey).toString();
            return found;
        };
        const QStringList before = ids(kDemoUser);
        // More than two entries are needed so that the removed second entry has neighbours on both
        // sides whose order is checked.
        QVERIFY(before.size() > 2);
        // The second entry is taken out. The first stays in place, and later entries must move up
        // by one.
        const QString item = before.at(1);
        QCOMPARE(ask(removal, {{"UserID", kDemoUser}, {itemKey, item}}).code, QStringLiteral("10000"));
        QStringList expected = before;
        expected.removeAt(1);
        QCOMPARE(ids(kDemoUser), expected);
        // Another user's favourites are as they were.
        QCOMPARE(ids(QStringLiteral("10087")), before);
        // Rows without a collect request end after the removal checks.
        if (collect.isEmpty())
            return;
        QCOMPARE(ask(collect, {{"UserID", kDemoUser}, {itemKey, item}}).code, QStringLiteral("10000"));
        // Collecting again must put the item back at index 1, restoring the original order
        // exactly.
        QCOMPARE(ids(kDemoUser), before);
    }

    // A like or its withdrawal shows in the user's favourite themes with its count.
    void aLikeShowsInTheFavouriteThemes()
    {
        // Scans page 1 of the demo user's favourite themes for the given ID. A missing row gives
        // an empty map, whose IsPraise reads as an empty string and fails the comparison.
        const auto row = [&](const QString &id) {
            const QVariantMap param{{"UserID", kDemoUser}, {"PageIndex", "1"}, {"MsgType", "0"}};
            for (const QVariant &entry : ask(QStringLiteral("2010"), param).value.value("ThemeList").toList())
                if (entry.toMap().value(QStringLiteral("ThemeID")).toString() == id)
                    return entry.toMap();
            return QVariantMap();
        };
        const QVariantMap before = row(QStringLiteral("30101"));
        QCOMPARE(before.value(QStringLiteral("IsPraise")).toString(), QStringLiteral("0"));
        // The count before the like. It must rise by one after the first request and come back
        // after the second.
        const int count = before.value(QStringLiteral("PraiseNum")).toInt();
        QCOMPARE(ask(QStringLiteral("2006"), {{"UserID", kDemoUser}, {"ThemeID", "30101"}}).code,
                 QStringLiteral("10000"));
        QCOMPARE(row(QStringLiteral("30101")).value(QStringLiteral("IsPraise")).toString(),
                 QStringLiteral("1"));
        QCOMPARE(row(QStringLiteral("30101")).value(QStringLiteral("PraiseNum")).toInt(), count + 1);
        QCOMPARE(ask(QStringLiteral("2007"), {{"UserID", kDemoUser}, {"ThemeID", "30101"}}).code,
                 QStringLiteral("10000"));
        QCOMPARE(row(QStringLiteral("30101")).value(QStringLiteral("IsPraise")).toString(),
                 QStringLiteral("0"));
        QCOMPARE(row(QStringLiteral("30101")).value(QStringLiteral("PraiseNum")).toInt(), count);
    }
};

// Creates the application object that the event loops and network manager need, then runs the
// slots in order.
QTEST_MAIN(TestSamplePromises)
#include "tst_samplepromises.moc"
