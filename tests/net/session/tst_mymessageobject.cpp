/*
 * Tests MyMessageObject, whose shared in-memory user MySelfInfoUser hands out as one shared
 * pointer. MySelfInfoUserID refills that instance from the profile plist that WriteHelper wrote
 * under the given ID, or under the signed-in ID when none is given. While filling, it turns the
 * sex and user-type codes into display text and numbers. MySelfInfoType fills only on its first
 * call, and ClearMySelfInfo swaps in a fresh instance only on its first call. The instance
 * outlives each TestHome, so every test writes the files it reads before it reads them.
 */
#include "net/session/MyMessageObject.h"
#include "net/session/WriteHelper.h"

#include "TestHome.h"

#include <QTest>
#include <QtConcurrent>

namespace {
// QVERIFY here returns only from this helper, but the failure is still recorded against the
// running test.
void storeProfile(const QVariantMap &profile)
{
    QVERIFY(WriteHelper::writeUserInfosToFileWithDictionary(profile));
}

// Every value is text; UserType "2" and Sex "2" are the codes whose conversions fillFromProfile
// checks.
QVariantMap fullProfile()
{
    return {{QStringLiteral("UserID"), QStringLiteral("9009")},
            {QStringLiteral("Name"), QStringLiteral("小红")},
            {QStringLiteral("UserType"), QStringLiteral("2")},
            {QStringLiteral("SubjectID"), QStringLiteral("6")},
            {QStringLiteral("LastLoginDate"), QStringLiteral("2024-01-02 03:04:05")},
            {QStringLiteral("Grade"), QStringLiteral("10")},
            {QStringLiteral("HeadImagePath"), QStringLiteral("h.jpg")},
            {QStringLiteral("Sex"), QStringLiteral("2")},
            {QStringLiteral("UUID"), QStringLiteral("U-1")}};
}
} // namespace

class TestMyMessageObject : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sharedInstanceIsCreatedOnceFromAnyThread();
    void fillFromProfile();
    void sexAndIdentity_data();
    void sexAndIdentity();
    void userWithoutProfileIsEmpty();
    void fillByIdentityHappensOnFirstCallOnly();
    void clearReplacesTheInstanceOnFirstCallOnly();
};

void TestMyMessageObject::sharedInstanceIsCreatedOnceFromAnyThread()
{
    // Sixteen calls run at once on pool threads, and each must return the same object as a later
    // call, so the instance is created once even when the first calls race.
    QList<MyMessageObject::Ptr> seen = QtConcurrent::blockingMapped(
        QList<int>(16, 0), [](int) { return MyMessageObject::MySelfInfoUser(); });
    for (const MyMessageObject::Ptr &user : seen)
        QCOMPARE(user.get(), MyMessageObject::MySelfInfoUser().get());
}

void TestMyMessageObject::fillFromProfile()
{
    TestHome home;
    storeProfile(fullProfile());
    // The returned pointer is the shared instance itself, not a separate object.
    const MyMessageObject::Ptr user = MyMessageObject::MySelfInfoUserID(QStringLiteral("9009"));
    QCOMPARE(user.get(), MyMessageObject::MySelfInfoUser().get());
    QCOMPARE(user->MySelfName(), QStringLiteral("小红"));
    QCOMPARE(user->MySelfUserID(), QStringLiteral("9009"));
    // A fill from a found profile sets the signed-in flag to 1, turns UserType "2" into the number
    // 2 and the identity text, and takes MySelfProfessional from SubjectID.
    QCOMPARE(user->MySelfIsSignIn(), 1);
    QCOMPARE(user->MySelfUserType(), 2);
    QCOMPARE(user->MySelfIdentityType(), QStringLiteral("老师"));
    QCOMPARE(user->MySelfProfessional(), QStringLiteral("6"));
    QCOMPARE(user->MySelfLastLoginDate(), QStringLiteral("2024-01-02 03:04:05"));
    QCOMPARE(user->MySelfGrade(), QStringLiteral("10"));
    QCOMPARE(user->MySelfHeadImagePath(), QStringLiteral("h.jpg"));
    // Sex "2" gives the same text as the female row in sexAndIdentity.
    QCOMPARE(user->MySelfSex(), QStringLiteral("女"));
    QCOMPARE(user->MySelfUUID(), QStringLiteral("U-1"));

    // Every call refills from the file as it is now.
    QVariantMap renamed = fullProfile();
    renamed.insert(QStringLiteral("Name"), QStringLiteral("新名"));
    storeProfile(renamed);
    // The same call now returns the new name, so nothing is cached between calls.
    QCOMPARE(MyMessageObject::MySelfInfoUserID(QStringLiteral("9009"))->MySelfName(), QStringLiteral("新名"));

    // No ID: the signed-in user.
    WriteHelper::writeUserIDToFile(QStringLiteral("9009"), QStringLiteral("1"));
    // The name is blanked in memory first, so getting it back proves that the nullopt call really
    // read the signed-in user's file.
    user->setMySelfName(QString());
    QCOMPARE(MyMessageObject::MySelfInfoUserID(std::nullopt)->MySelfName(), QStringLiteral("新名"));
}

void TestMyMessageObject::sexAndIdentity_data()
{
    QTest::addColumn<QVariant>("sex"); // invalid: missing
    QTest::addColumn<QVariant>("userType");
    QTest::addColumn<QString>("expectedSex");
    QTest::addColumn<qlonglong>("expectedType");
    QTest::addColumn<QString>("expectedIdentity");
    // Sex and UserType arrive both as text and as numbers ("1", 2.0, "3"). An empty or missing sex
    // gives the not-filled text, type 7 keeps the number 7 but has no identity name, and a missing
    // type gives 0.
    QTest::newRow("male student") << QVariant(QStringLiteral("1")) << QVariant(1) << QStringLiteral("男")
                                  << 1LL << QStringLiteral("学生");
    QTest::newRow("female institution") << QVariant(2.0) << QVariant(QStringLiteral("3"))
                                        << QStringLiteral("女") << 3LL << QStringLiteral("机构");
    QTest::newRow("empty sex, type 7")
        << QVariant(QString(QLatin1String(""))) << QVariant(QStringLiteral("7")) << QStringLiteral("未填写")
        << 7LL << QString();
    QTest::newRow("no sex, no type") << QVariant() << QVariant() << QStringLiteral("未填写") << 0LL
                                     << QString();
}

void TestMyMessageObject::sexAndIdentity()
{
    QFETCH(QVariant, sex);
    QFETCH(QVariant, userType);
    QFETCH(QString, expectedSex);
    QFETCH(qlonglong, expectedType);
    QFETCH(QString, expectedIdentity);
    TestHome home;
    QVariantMap profile{{QStringLiteral("UserID"), QStringLiteral("9009")}};
    if (sex.isValid())
        profile.insert(QStringLiteral("Sex"), sex);
    if (userType.isValid())
        profile.insert(QStringLiteral("UserType"), userType);
    storeProfile(profile);

    const MyMessageObject::Ptr user = MyMessageObject::MySelfInfoUserID(QStringLiteral("9009"));
    QCOMPARE(user->MySelfSex(), expectedSex);
    QCOMPARE(user->MySelfUserType(), expectedType);
    QCOMPARE(user->MySelfIdentityType(), expectedIdentity);
    // QCOMPARE treats a null QString and an empty QString as equal, so isNull is checked
    // separately to require a null identity for unknown types.
    QCOMPARE(user->MySelfIdentityType().isNull(), expectedIdentity.isNull());
}

void TestMyMessageObject::userWithoutProfileIsEmpty()
{
    TestHome home;
    storeProfile(fullProfile());
    // The instance is filled first, so the next call must actively empty every field rather than
    // just leave them unset.
    MyMessageObject::MySelfInfoUserID(QStringLiteral("9009"));

    const MyMessageObject::Ptr user = MyMessageObject::MySelfInfoUserID(QStringLiteral("1234"));
    for (const QString &text : {user->MySelfName(), user->MySelfUserID(), user->MySelfIdentityType(),
                                user->MySelfProfessional(), user->MySelfLastLoginDate(), user->MySelfGrade(),
                                user->MySelfHeadImagePath(), user->MySelfSex(), user->MySelfUUID()})
        QVERIFY(text.isEmpty());
    // Without a profile the signed-in flag and the user type are both 0.
    QCOMPARE(user->MySelfIsSignIn(), 0);
    QCOMPARE(user->MySelfUserType(), 0);
}

void TestMyMessageObject::fillByIdentityHappensOnFirstCallOnly()
{
    TestHome home;
    storeProfile(fullProfile());
    WriteHelper::writeUserIDToFile(QStringLiteral("9009"), QStringLiteral("1"));
    const MyMessageObject::Ptr user = MyMessageObject::MySelfInfoUser();
    // The UUID is set by hand so the test can see whether the next fill touches it.
    user->setMySelfUUID(QStringLiteral("kept"));

    // MySelfInfoType fills from the signed-in user's profile but leaves the UUID as it was.
    QCOMPARE(MyMessageObject::MySelfInfoType(QStringLiteral("0"))->MySelfName(), QStringLiteral("小红"));
    QCOMPARE(user->MySelfUUID(), QStringLiteral("kept")); // this fill leaves the UUID alone

    QVariantMap renamed = fullProfile();
    renamed.insert(QStringLiteral("Name"), QStringLiteral("新名"));
    storeProfile(renamed);
    // After the file is renamed, a second MySelfInfoType call still shows the old name, while
    // MySelfInfoUserID shows the new one, so the file did change.
    QCOMPARE(MyMessageObject::MySelfInfoType(QStringLiteral("0"))->MySelfName(), QStringLiteral("小红"));
    QCOMPARE(MyMessageObject::MySelfInfoUserID(QStringLiteral("9009"))->MySelfName(), QStringLiteral("新名"));
}

void TestMyMessageObject::clearReplacesTheInstanceOnFirstCallOnly()
{
    TestHome home;
    storeProfile(fullProfile());
    const MyMessageObject::Ptr old = MyMessageObject::MySelfInfoUserID(QStringLiteral("9009"));

    // Clearing returns a new, empty instance that becomes the shared one, while the old pointer
    // keeps its values.
    const MyMessageObject::Ptr cleared = MyMessageObject::ClearMySelfInfo();
    QVERIFY(cleared != old);
    QCOMPARE(MyMessageObject::MySelfInfoUser(), cleared);
    QVERIFY(cleared->MySelfUserID().isEmpty());
    QCOMPARE(old->MySelfUserID(), QStringLiteral("9009")); // holders keep the old object

    MyMessageObject::MySelfInfoUserID(QStringLiteral("9009"));
    // After a refill, a second ClearMySelfInfo returns the same instance and does not empty it.
    QCOMPARE(MyMessageObject::ClearMySelfInfo(), cleared);
    QCOMPARE(cleared->MySelfUserID(), QStringLiteral("9009"));
}

QTEST_GUILESS_MAIN(TestMyMessageObject)
#include "tst_mymessageobject.moc"
