#include "TestHome.h"

#include "circles/ArtCirclePageVC.h"
#include "circles/RDN_ContainerView.h"
#include "platform/services/PlistIO.h"
#include "platform/services/UserDefaults.h"

#include <QJsonDocument>
#include <QTest>

namespace {

// Writes the circle cache as the tab stores a reply's "Value".
void cacheClubs(const QByteArray &valueJson)
{
    // A failing QVERIFY here returns only from this helper. QTest records the failure, but the
    // calling test keeps running its own checks.
    QVERIFY(RDN_ContainerView::saveClubCache(QString::fromUtf8(valueJson)));
}

// Builds club maps with IDs counted from 1 in list order and type "2" for all of them; {"A","B"}
// gives ID "1" for A and ID "2" for B.
QVariantList clubsNamed(const QStringList &names)
{
    QVariantList clubs;
    int id = 1;
    for (const QString &name : names)
        clubs.append(QVariantMap{{"ClubID", QString::number(id++)}, {"ClubName", name}, {"ClubType", "2"}});
    return clubs;
}

QString shown(const std::optional<QString> &text)
{
    return text ? *text : QStringLiteral("<none>");
}

QString shown(const std::optional<QStringList> &list)
{
    return list ? list->join(',') : QStringLiteral("<none>");
}

} // namespace

class TestContainerStore : public QObject
{
    Q_OBJECT
private slots:
    // QTest calls init before every test function and every data row, so each row gets an empty
    // home.
    void init() { m_home = std::make_unique<TestHome>(); }
    void cleanup() { m_home.reset(); }

    void cacheFileHoldsTheReplyTextAsReceived();
    void lookups_data();
    void lookups();
    void lookupsWithoutACache();
    void savedListsReadBack_data();
    void savedListsReadBack();
    void derivingTheTitleLists_data();
    void derivingTheTitleLists();
    void recordingAnEditedCircle();
    void recordingANewCircle();
    void refreshFlag();

private:
    std::unique_ptr<TestHome> m_home;
};

// The cache keeps the reply text word for word, including keys the lookups never read, such as
// Extra.
void TestContainerStore::cacheFileHoldsTheReplyTextAsReceived()
{
    const QString value = QStringLiteral(R"({"ClubList":[{"ClubID":"5","ClubName":"素描圈"}],"Extra":1})");
    QVERIFY(RDN_ContainerView::saveClubCache(value));
    QVERIFY(m_home->exists("Documents/biaoqianpro.plist"));
    const QVariantMap file = PlistIO::readDictionary(m_home->documents() + "/biaoqianpro.plist");
    // The file holds a single key, with the text stored as a string rather than as a parsed
    // dictionary.
    QCOMPARE(file.keys(), QStringList{"clubdic"});
    QCOMPARE(file.value("clubdic").toString(), value);
}

void TestContainerStore::lookups_data()
{
    // Each row gives the reply text to cache, the name to look up, and the expected ID and type in
    // shown form.
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("type");
    const QByteArray twins = R"({"ClubList":[{"ClubID":"3","ClubName":"声乐圈","ClubType":"1"},
        {"ClubID":"4","ClubName":"声乐圈","ClubType":"2"}]})";
    // When two entries share a name, the first entry wins, so the lookups give ID 3 and type 1
    // rather than 4 and 2.
    QTest::newRow("two of one name answer for the first") << twins << "声乐圈"
                                                          << "3"
                                                          << "1";
    // JSON numbers come back as strings, so 12 and 2 read as "12" and "2".
    QTest::newRow("numbers answer as text")
        << QByteArray(R"({"ClubList":[{"ClubID":12,"ClubName":"舞蹈圈","ClubType":2}]})") << "舞蹈圈"
        << "12"
        << "2";
    QTest::newRow("absent name") << twins << "书法圈"
                                 << "<none>"
                                 << "<none>";
    // Names must match exactly, so "art" does not find "Art".
    QTest::newRow("case and spaces count")
        << QByteArray(R"({"ClubList":[{"ClubID":"1","ClubName":"Art"}]})") << "art"
        << "<none>"
        << "<none>";
    // An entry whose ID is empty counts as absent for both lookups, and its type is not reported
    // either.
    QTest::newRow("empty ID is nothing")
        << QByteArray(R"({"ClubList":[{"ClubID":"","ClubName":"推荐","ClubType":null}]})") << "推荐"
        << "<none>"
        << "<none>";
    QTest::newRow("empty list") << QByteArray(R"({"ClubList":[]})") << "推荐"
                                << "<none>"
                                << "<none>";
    // cacheClubs checks the save, so saving text that is not JSON must still succeed; only the
    // lookups then find nothing.
    QTest::newRow("not JSON") << QByteArray("ClubList") << "推荐"
                              << "<none>"
                              << "<none>";
}

void TestContainerStore::lookups()
{
    QFETCH(QByteArray, value);
    QFETCH(QString, name);
    cacheClubs(value);
    QTEST(shown(RDN_ContainerView::getClubIDWithClubName(name)), "id");
    QTEST(shown(RDN_ContainerView::getClubTypeWithClubName(name)), "type");
}

void TestContainerStore::lookupsWithoutACache()
{
    // With no cache file at all, the lookup gives no value instead of failing.
    QVERIFY(!RDN_ContainerView::getClubIDWithClubName("推荐"));
    // A cache file that cannot be read as a property list behaves like a missing one.
    m_home->writeFile("Documents/biaoqianpro.plist", "not a property list");
    QVERIFY(!RDN_ContainerView::getClubIDWithClubName("推荐"));
    QVERIFY(!RDN_ContainerView::getClubTypeWithClubName("推荐"));
}

void TestContainerStore::savedListsReadBack_data()
{
    QTest::addColumn<QStringList>("bar");
    QTest::addColumn<bool>("withLater");
    QTest::addColumn<QString>("later");
    QTest::newRow("both") << QStringList{"A", "B"} << true << "C";
    // In this row the later list is passed as nullopt, not as an empty list.
    QTest::newRow("no later list") << QStringList{"A"} << false << "";
    QTest::newRow("empty bar") << QStringList{} << true << "C";
}

void TestContainerStore::savedListsReadBack()
{
    QFETCH(QStringList, bar);
    QFETCH(bool, withLater);
    QFETCH(QString, later);
    // In a fresh home, neither list has been saved, so both reads are absent.
    QCOMPARE(shown(RDN_ContainerView::readContainerBarTitlesArr()), QStringLiteral("<none>"));
    QCOMPARE(shown(RDN_ContainerView::readContainerBarLaterTitlesArr()), QStringLiteral("<none>"));
    RDN_ContainerView::saveContainerBarTitlesArr(
        bar, withLater ? std::optional<QStringList>(QStringList{later}) : std::nullopt);
    QCOMPARE(shown(RDN_ContainerView::readContainerBarTitlesArr()), bar.join(','));
    QCOMPARE(shown(RDN_ContainerView::readContainerBarLaterTitlesArr()), later);

    // What lands on disk: the whole dictionary in the defaults file.
    const QVariantMap stored =
        PlistIO::readDictionary(UserDefaults::standard().filePath()).value("ContainerConfiguration").toMap();
    QCOMPARE(stored.value("ContainerTitlesArr").toStringList(), bar);
    // The defaults file then holds an empty list under ContainerLaterTitlesArr.
    QCOMPARE(stored.value("ContainerLaterTitlesArr").toStringList(),
             later.isEmpty() ? QStringList() : QStringList{later});
}

void TestContainerStore::derivingTheTitleLists_data()
{
    QTest::addColumn<QStringList>("fresh");
    QTest::addColumn<QString>("storedBar");
    QTest::addColumn<QString>("storedLater");
    QTest::addColumn<QString>("bar");
    QTest::addColumn<QString>("later");
    // A name already in the stored later list stays there and out of the bar, even though the
    // fresh list has it.
    QTest::newRow("later kept out of the bar") << QStringList{"A", "B", "C"} << "A,C"
                                               << "B"
                                               << "A,C"
                                               << "B";
    // D is not in the fresh list, so it drops from the later list, leaving B.
    QTest::newRow("gone circles leave the later list") << QStringList{"A", "B", "C"} << "A,C"
                                                       << "B,D"
                                                       << "A,C"
                                                       << "B";
    // With nothing stored, every fresh name goes to the bar in order, and the later list becomes
    // present but empty.
    QTest::newRow("nothing stored") << QStringList{"A", "B"} << "<none>"
                                    << "<none>"
                                    << "A,B"
                                    << "";
    // The stored bar order C,A gives way to the fresh order A,C.
    QTest::newRow("server order wins") << QStringList{"A", "C"} << "C,A"
                                       << ""
                                       << "A,C"
                                       << "";
    // An empty fresh list empties both stored lists.
    QTest::newRow("empty list") << QStringList{} << "A"
                                << "B"
                                << ""
                                << "";
}

void TestContainerStore::derivingTheTitleLists()
{
    QFETCH(QStringList, fresh);
    QFETCH(QString, storedBar);
    QFETCH(QString, storedLater);
    // Splitting "" on ',' would give one empty string, so empty text maps to an empty list here.
    const auto listOf = [](const QString &text) { return text.isEmpty() ? QStringList() : text.split(','); };
    if (storedBar != "<none>")
        RDN_ContainerView::saveContainerBarTitlesArr(listOf(storedBar), listOf(storedLater));
    // A tab object is built only to run extractArrsAndSave, which writes both lists.
    ArtCirclePageVC tab;
    tab.extractArrsAndSave(clubsNamed(fresh));
    QTEST(shown(RDN_ContainerView::readContainerBarTitlesArr()), "bar");
    QTEST(shown(RDN_ContainerView::readContainerBarLaterTitlesArr()), "later");
}

void TestContainerStore::recordingAnEditedCircle()
{
    // In this cache, ID 7 is a JSON number while the update below passes "7" as text, so the match
    // must work across both.
    cacheClubs(R"({"ClubList":[{"ClubID":"3","ClubName":"X"},{"ClubID":7,"ClubName":"O","ClubType":"2"},
        {"ClubID":"8","ClubName":"Y"}],"Other":true})");
    RDN_ContainerView::saveContainerBarTitlesArr({"P", "Q"}, QStringList{"X", "O", "Y"});

    // The old name O leaves the later list and the new name N is appended at its end (X,O,Y
    // becomes X,Y,N). The bar stays P,Q.
    RDN_ContainerView::updateClubNameAndID("7", "N");

    QCOMPARE(shown(RDN_ContainerView::readContainerBarLaterTitlesArr()), QStringLiteral("X,Y,N"));
    QCOMPARE(shown(RDN_ContainerView::readContainerBarTitlesArr()), QStringLiteral("P,Q"));
    QCOMPARE(shown(RDN_ContainerView::getClubIDWithClubName("N")), QStringLiteral("7"));
    // The renamed entry keeps its ID and type, no entry is added, and O can no longer be found by
    // name.
    QCOMPARE(shown(RDN_ContainerView::getClubTypeWithClubName("N")), QStringLiteral("2"));
    QVERIFY(!RDN_ContainerView::getClubIDWithClubName("O"));
    QCOMPARE(RDN_ContainerView::readClubList().size(), 3);
}

void TestContainerStore::recordingANewCircle()
{
    cacheClubs(R"({"ClubList":[{"ClubID":"3","ClubName":"X"}]})");
    RDN_ContainerView::saveContainerBarTitlesArr({"X"}, QStringList{"F"});
    // ID 9 is not in the cache, so the circle is added to it. F is already in the later list and
    // is not added a second time.
    RDN_ContainerView::updateClubNameAndID("9", "F");
    QCOMPARE(shown(RDN_ContainerView::readContainerBarTitlesArr()), QStringLiteral("X"));
    QCOMPARE(shown(RDN_ContainerView::readContainerBarLaterTitlesArr()), QStringLiteral("F"));
    QCOMPARE(shown(RDN_ContainerView::getClubIDWithClubName("F")), QStringLiteral("9"));

    // Without any cache the file then holds that circle only.
    QVERIFY(PlistIO::remove(RDN_ContainerView::clubCacheFilePath()));
    // With the cache file gone, the update writes a new cache whose ClubList holds only this
    // entry, with ID and name but no type.
    RDN_ContainerView::updateClubNameAndID("11", "G");
    const QVariantMap file = PlistIO::readDictionary(m_home->documents() + "/biaoqianpro.plist");
    QCOMPARE(
        QJsonDocument::fromJson(file.value("clubdic").toString().toUtf8()).toVariant(),
        QVariant(QVariantMap{{"ClubList", QVariantList{QVariantMap{{"ClubID", "11"}, {"ClubName", "G"}}}}}));
}

void TestContainerStore::refreshFlag()
{
    // The flag reads false in a fresh home, before anything is stored.
    QVERIFY(!RDN_ContainerView::needsRefresh());
    RDN_ContainerView::setNeedsRefresh(true);
    // The flag is stored as the text "1" or "0" under needRefreshEditView.
    QCOMPARE(UserDefaults::standard().stringValue("needRefreshEditView"), QStringLiteral("1"));
    QVERIFY(RDN_ContainerView::needsRefresh());
    RDN_ContainerView::setNeedsRefresh(false);
    QCOMPARE(UserDefaults::standard().stringValue("needRefreshEditView"), QStringLiteral("0"));
}

QTEST_MAIN(TestContainerStore)
#include "tst_rdn_containerviewstore.moc"
