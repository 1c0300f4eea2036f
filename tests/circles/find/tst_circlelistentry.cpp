/*
 * Checks that the two circle-list parsers turn entries into text in the same way.
 * `KHotCircleModel::hotCircleDict` and `KCircleModel::CircleDict` are each given one key at a
 * time, across nine keys. Each field read back must match the expected text for that row. It then
 * checks that both list loaders keep the input order and return nothing for an empty list.
 */
#include "circles/find/CircleListEntry.h"

#include <QtTest>

// The hot-circle list and the global circle search keep each "ClubList" entry as text.
class TestCircleListEntry : public QObject
{
    Q_OBJECT

private slots:
    void valuesAsText_data();
    void valuesAsText();
    void wholeListsKeepTheirOrder();
};

// Numbers become decimal text and non-blank strings keep their surrounding spaces. A null value,
// an all-blank string and a missing key all read back as an empty string.
void TestCircleListEntry::valuesAsText_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("number") << QVariant(35) << "35";
    QTest::newRow("text") << QVariant("12") << "12";
    QTest::newRow("ends kept") << QVariant(" 素描 ") << " 素描 ";
    QTest::newRow("null") << QVariant::fromValue(nullptr) << "";
    QTest::newRow("blank") << QVariant("   ") << "";
    QTest::newRow("missing") << QVariant() << "";
}

// Only one key is set in each pass, so every other field stays at its default. The two value lists
// are built in the same order as `keys`, which is what lets one index pick out the matching field
// in both.
void TestCircleListEntry::valuesAsText()
{
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    const QStringList keys{"ClubID",    "ClubName",     "ClubType",   "HeadPhotoUrl", "ThemeCount",
                           "UserCount", "CreateUserID", "UserInClub", "IsPrivate"};
    for (const QString &key : keys) {
        QVariantMap entry;
        // The "missing" row inserts nothing, so the parsers see an empty map and the key is absent
        // rather than null.
        if (value.isValid())
            entry.insert(key, value);
        const KHotCircleModel hot = KHotCircleModel::hotCircleDict(entry);
        const KCircleModel found = KCircleModel::CircleDict(entry);
        const QStringList hotValues{hot.ClubID,       hot.ClubName,   hot.ClubType,
                                    hot.HeadPhotoUrl, hot.ThemeCount, hot.UserCount,
                                    hot.CreateUserID, hot.UserInClub, hot.IsPrivate};
        const QStringList foundValues{found.ClubID,       found.ClubName,   found.ClubType,
                                      found.HeadPhotoUrl, found.ThemeCount, found.UserCount,
                                      found.CreateUserID, found.UserInClub, found.IsPrivate};
        // A key's position in `keys` is its field's position in both lists. For example,
        // "UserCount" is at index 5, which selects `hot.UserCount` and `found.UserCount`.
        const int at = int(keys.indexOf(key));
        QCOMPARE(hotValues.at(at), text);
        QCOMPARE(foundValues.at(at), text);
    }
}

// The third ClubID is the number 2, not text. Both loaders must still give "3", "1", "2" in input
// order, with the number turned into text.
void TestCircleListEntry::wholeListsKeepTheirOrder()
{
    const QVariantList list{QVariantMap{{"ClubID", "3"}}, QVariantMap{{"ClubID", "1"}},
                            QVariantMap{{"ClubID", 2}}};
    QStringList hot, found;
    for (const KHotCircleModel &m : KHotCircleModel::loadHotCircle(list))
        hot << m.ClubID;
    for (const KCircleModel &m : KCircleModel::loadCircleArray(list))
        found << m.ClubID;
    QCOMPARE(hot, (QStringList{"3", "1", "2"}));
    QCOMPARE(found, hot);
    QVERIFY(KHotCircleModel::loadHotCircle({}).isEmpty());
    QVERIFY(KCircleModel::loadCircleArray({}).isEmpty());
}

QTEST_MAIN(TestCircleListEntry)
#include "tst_circlelistentry.moc"
