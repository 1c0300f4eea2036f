/*
 * Tests WriteHelper, which keeps the session on disk: a login file with UserID, islogined,
 * UserType and writeFileDate, one profile plist per user ID, and a token file, each readable by
 * the owner only. Readers find the signed-in ID through an identity rule, then read that user's
 * profile for the name, phone, head image and subject. Any missing, corrupt or wrongly typed file
 * reads as nothing. The same binary doubles as a child writer process when main sees kWriterArg,
 * so one test can kill it mid-write and then check that the profile is still whole.
 */
#include "net/session/CacheController.h"
#include "net/session/WriteHelper.h"
#include "platform/services/AppPaths.h"
#include "platform/services/PlistIO.h"

#include "StorageData.h"
#include "TestHome.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>
#include <QThread>

#include <cstdio>

namespace {
using OptText = std::optional<QString>;

// main and killedWriterLeavesAWholeFile both use this flag, so they stay in step.
const QString kWriterArg = QStringLiteral("--profile-writer-loop");
// At 400 KiB each profile write is large, which makes it likely that a kill lands during a write,
// and a file over this size cannot be a truncated one.
constexpr qsizetype kBioSize = 400 * 1024;

// Bio repeats one letter picked by version % 26; for example, version 27 gives 'b'. A file that
// mixed two writes would therefore have a Bio that does not match its own Version.
QVariantMap writerProfile(int version)
{
    return {{QStringLiteral("UserID"), QStringLiteral("u1")},
            {QStringLiteral("Version"), version},
            {QStringLiteral("Bio"), QString(kBioSize, QChar(u'a' + version % 26))}};
}

// Child process: rewrites one profile file until it is killed, saying "ready" after the first write.
int runWriterLoop(const QString &home)
{
    // Pointing AppPaths at the parent's test home makes the child write the very file the parent
    // reads.
    AppPaths::setHome(home);
    for (int version = 0;; ++version) {
        // A failed write ends the child with code 2, a normal exit, which fails the parent's check
        // for a crash exit.
        if (!WriteHelper::writeUserInfosToFileWithDictionary(writerProfile(version)))
            return 2;
        // "ready" is printed once, after the first complete write, so the parent never kills the
        // child before a whole file exists. The flush pushes it through the pipe, where stdout is
        // buffered.
        if (version == 0) {
            std::fputs("ready\n", stdout);
            std::fflush(stdout);
        }
    }
}

// These are all six group and other bits; any one of them set fails the owner-only check.
QFileDevice::Permissions groupOrOtherBits()
{
    return QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
           QFileDevice::WriteOther | QFileDevice::ExeOther;
}

// The login map is written as given, so rows can leave out UserType or store it as a number.
void writeLoginFile(const QVariantMap &login)
{
    QVERIFY(PlistIO::write(WriteHelper::loginUserFilePath(), login));
}

// The login file is written before the profile, and the profile's own UserID names both.
void signIn(const QVariantMap &profile)
{
    WriteHelper::writeUserIDToFile(profile.value(QStringLiteral("UserID")).toString(), QStringLiteral("1"));
    QVERIFY(WriteHelper::writeUserInfosToFileWithDictionary(profile));
}
} // namespace

class TestWriteHelper : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void loginFileHoldsTheFourKeys();
    void identityRule_data();
    void identityRule();
    void profileIsStoredWithNullsEmptiedUnderItsOwnID();
    void unsafeUserIDsAreRefused_data();
    void unsafeUserIDsAreRefused();
    void sessionFilesAreOwnerOnly();
    void displayName_data();
    void displayName();
    void phoneHeadAndSubject();
    void corruptOrMissingFilesReadAsNothing_data();
    void corruptOrMissingFilesReadAsNothing();
    void tokenFileRoundTrip();
    void killedWriterLeavesAWholeFile();
    void textWithNulIsStoredWhole();
};

void TestWriteHelper::loginFileHoldsTheFourKeys()
{
    TestHome home;
    // The window runs from one second before the write to one second after it.
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
    QVERIFY(WriteHelper::writeUserIDToFile(QStringLiteral("1001"), QStringLiteral("1")));
    QVERIFY(home.exists(QStringLiteral("Documents/tmvLoginUser.plist")));

    const QVariantMap login =
        PlistIO::readDictionary(home.path() + QStringLiteral("/Documents/tmvLoginUser.plist"));
    QCOMPARE(login.value(QStringLiteral("UserID")).toString(), QStringLiteral("1001"));
    QCOMPARE(login.value(QStringLiteral("islogined")).toString(), QStringLiteral("1"));
    QCOMPARE(login.value(QStringLiteral("UserType")).toString(), QStringLiteral("1"));
    const QDateTime written = login.value(QStringLiteral("writeFileDate")).toDateTime();
    QVERIFY(written >= before && written <= QDateTime::currentDateTimeUtc().addSecs(1));
    // The login file holds exactly these four keys and nothing else.
    QCOMPARE(login.size(), 4);
    // getUserFromFile returns the whole login map.
    QCOMPARE(WriteHelper::getUserFromFile(), std::optional<QVariantMap>(login));
}

void TestWriteHelper::identityRule_data()
{
    QTest::addColumn<QVariant>("storedUserType"); // invalid: the key is missing
    QTest::addColumn<OptText>("identity");
    QTest::addColumn<OptText>("expected");

    // Without an identity the ID is always returned. With one, it is returned only when the
    // identity equals the stored UserType minus 1, and a missing UserType counts as 0. So type 2
    // with identity "1" answers, while type 1 with "1" or "2" does not.
    const OptText id = QStringLiteral("1001");
    QTest::newRow("type 1, no identity") << QVariant(QStringLiteral("1")) << OptText() << id;
    QTest::newRow("type 1, identity 0")
        << QVariant(QStringLiteral("1")) << OptText(QStringLiteral("0")) << id;
    QTest::newRow("type 1, identity 1")
        << QVariant(QStringLiteral("1")) << OptText(QStringLiteral("1")) << OptText();
    QTest::newRow("type 1, identity 2")
        << QVariant(QStringLiteral("1")) << OptText(QStringLiteral("2")) << OptText();
    QTest::newRow("type 2 as number, identity 1") << QVariant(2) << OptText(QStringLiteral("1")) << id;
    QTest::newRow("no type, no identity") << QVariant() << OptText() << id;
    QTest::newRow("no type, identity 0") << QVariant() << OptText(QStringLiteral("0")) << OptText();
    QTest::newRow("no type, identity -1") << QVariant() << OptText(QStringLiteral("-1")) << id;
    // -2147483648 - 1 is outside the int range, yet it still matches, so the subtraction does not
    // wrap.
    QTest::newRow("lowest int type, identity one below")
        << QVariant(QStringLiteral("-2147483648")) << OptText(QStringLiteral("-2147483649")) << id;
}

void TestWriteHelper::identityRule()
{
    QFETCH(QVariant, storedUserType);
    QFETCH(OptText, identity);
    QFETCH(OptText, expected);
    TestHome home;
    // Before any login file exists, every identity gets no answer.
    QCOMPARE(WriteHelper::getUserIDWithCurrentLoginer(identity), OptText());

    QVariantMap login{{QStringLiteral("UserID"), QStringLiteral("1001")}, {QStringLiteral("islogined"), "1"}};
    if (storedUserType.isValid())
        login.insert(QStringLiteral("UserType"), storedUserType);
    writeLoginFile(login);
    QCOMPARE(WriteHelper::getUserIDWithCurrentLoginer(identity), expected);
}

void TestWriteHelper::profileIsStoredWithNullsEmptiedUnderItsOwnID()
{
    TestHome home;
    const QVariantMap reply{{QStringLiteral("UserID"), 2002.0}, // JSON numbers arrive as reals
                            {QStringLiteral("Name"), QVariant::fromValue(nullptr)},
                            {QStringLiteral("Phone"), QStringLiteral("13812345678")},
                            {QStringLiteral("UUID"), QStringLiteral("5C1E-UUID")},
                            {QStringLiteral("islogined"), QStringLiteral("0")}};
    // The real 2002.0 names the file "2002.plist", without a decimal part.
    QVERIFY(WriteHelper::writeUserInfosToFileWithDictionary(reply));
    QVERIFY(home.exists(QStringLiteral("Documents/2002.plist")));

    const std::optional<QVariantMap> stored =
        WriteHelper::getUserInfosFromFileWithUserID(QStringLiteral("2002"));
    QVERIFY(stored);
    // A null Name is stored as empty text.
    QCOMPARE(stored->value(QStringLiteral("Name")), QVariant(QString(QLatin1String(""))));
    QCOMPARE(stored->value(QStringLiteral("Phone")).toString(), QStringLiteral("13812345678"));
    QCOMPARE(stored->value(QStringLiteral("UUID")).toString(), QStringLiteral("5C1E-UUID"));
    // The reply's islogined "0" is stored as "1", and writeFileDate is added.
    QCOMPARE(stored->value(QStringLiteral("islogined")).toString(), QStringLiteral("1"));
    QVERIFY(stored->value(QStringLiteral("writeFileDate")).toDateTime().isValid());

    // A later write replaces the whole file.
    QVERIFY(WriteHelper::writeUserInfosToFileWithDictionary(
        {{QStringLiteral("UserID"), QStringLiteral("2002")}}));
    // The UUID from the earlier write is not carried over.
    QVERIFY(!WriteHelper::getUserInfosFromFileWithUserID(QStringLiteral("2002"))
                 ->contains(QStringLiteral("UUID")));

    // Without an ID the signed-in user's profile is read.
    QCOMPARE(WriteHelper::getUserInfosFromFileWithUserID(), std::nullopt);
    WriteHelper::writeUserIDToFile(QStringLiteral("2002"), QStringLiteral("1"));
    // Once 2002 is signed in, a call without an ID finds its profile.
    QVERIFY(WriteHelper::getUserInfosFromFileWithUserID());
}

void TestWriteHelper::unsafeUserIDsAreRefused_data()
{
    QTest::addColumn<QVariant>("userId");
    // The rows refuse path separators, dots, spaces, non-ASCII letters, and empty or missing IDs.
    QTest::newRow("parent folder") << QVariant(QStringLiteral("../escaped"));
    QTest::newRow("sub-folder") << QVariant(QStringLiteral("a/b"));
    QTest::newRow("absolute") << QVariant(QStringLiteral("/tmp/x"));
    QTest::newRow("dot-dot") << QVariant(QStringLiteral(".."));
    QTest::newRow("dot") << QVariant(QStringLiteral("a.b"));
    QTest::newRow("space") << QVariant(QStringLiteral("a b"));
    QTest::newRow("non-ASCII letters") << QVariant(QStringLiteral("用户"));
    QTest::newRow("empty") << QVariant(QString());
    QTest::newRow("missing") << QVariant();
}

void TestWriteHelper::unsafeUserIDsAreRefused()
{
    QFETCH(QVariant, userId);
    TestHome home;
    // A profile-shaped file just outside the documents folder must stay out of reach.
    home.writeFile(QStringLiteral("escaped.plist"),
                   PlistIO::toXml(QVariantMap{{QStringLiteral("Name"), "x"}}));
    // A snapshot of the home root lets the test show that nothing was created beside Documents.
    const QStringList homeBefore = QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    QVariantMap profile{{QStringLiteral("Name"), QStringLiteral("mallory")}};
    if (userId.isValid())
        profile.insert(QStringLiteral("UserID"), userId);
    QVERIFY(!WriteHelper::writeUserInfosToFileWithDictionary(profile));

    // Documents stays empty, the home root is unchanged, and a read with the same ID finds
    // nothing, so "../escaped" never reaches escaped.plist. For the missing row the ID reads as
    // empty text.
    QVERIFY(QDir(home.documents()).isEmpty());
    QCOMPARE(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), homeBefore);
    QCOMPARE(WriteHelper::getUserInfosFromFileWithUserID(userId.toString()), std::nullopt);
}

void TestWriteHelper::sessionFilesAreOwnerOnly()
{
    TestHome home;
    // An older, world-readable profile must not keep its permissions when replaced.
    home.writeFile(QStringLiteral("Documents/3003.plist"),
                   PlistIO::toXml(QVariantMap{{QStringLiteral("a"), "b"}}));
    // The old file is readable by group and others before it is replaced.
    QFile::setPermissions(home.documents() + QStringLiteral("/3003.plist"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                              QFileDevice::ReadOther);

    QVERIFY(WriteHelper::writeUserIDToFile(QStringLiteral("3003"), QStringLiteral("1")));
    QVERIFY(WriteHelper::writeUserInfosToFileWithDictionary(
        {{QStringLiteral("UserID"), QStringLiteral("3003")},
         {QStringLiteral("UUID"), QStringLiteral("secret")}}));
    QVERIFY(WriteHelper::writeUserTokenIDAndOpenID(QStringLiteral("token"), QStringLiteral("openid")));
    QVERIFY(CacheController::MySaveUserStatusAndProfessional({{QStringLiteral("status"), "0"}}));

    // All four files, including the replaced 3003.plist, must be owner-readable with no group or
    // other bit set.
    for (const QString &name :
         {QStringLiteral("tmvLoginUser.plist"), QStringLiteral("3003.plist"),
          QStringLiteral("tmvLoginQQUser.plist"), QStringLiteral("StatusAndProfessionalDic.plist")}) {
        const QFileDevice::Permissions perms = QFile::permissions(home.documents() + QLatin1Char('/') + name);
        QVERIFY2(perms & QFileDevice::ReadOwner, qPrintable(name));
        QVERIFY2(!(perms & groupOrOtherBits()), qPrintable(name));
    }
}

void TestWriteHelper::displayName_data()
{
    QTest::addColumn<QVariantMap>("profile");
    QTest::addColumn<OptText>("expected");

    // Every row gets UserID 4004, so signIn has an ID to file the profile under.
    const auto with = [](std::initializer_list<std::pair<const QString, QVariant>> pairs) {
        QVariantMap profile(pairs);
        profile.insert(QStringLiteral("UserID"), QStringLiteral("4004"));
        return profile;
    };
    const QString empty = QString(QLatin1String(""));
    QTest::newRow("name") << with({{QStringLiteral("Name"), QStringLiteral("小明")}})
                          << OptText(QStringLiteral("小明"));
    // An 11-character phone keeps its first three and last three characters and masks the middle
    // five: "13812345678" becomes "138*****678".
    QTest::newRow("11-character phone masked")
        << with({{QStringLiteral("Name"), empty}, {QStringLiteral("Phone"), QStringLiteral("13812345678")}})
        << OptText(QStringLiteral("138*****678"));
    QTest::newRow("5-character phone unchanged")
        << with({{QStringLiteral("Name"), empty}, {QStringLiteral("Phone"), QStringLiteral("12345")}})
        << OptText(QStringLiteral("12345"));
    // Null Name and Phone give empty text, not no value.
    QTest::newRow("name null, phone null") << with({{QStringLiteral("Name"), QVariant::fromValue(nullptr)},
                                                    {QStringLiteral("Phone"), QVariant::fromValue(nullptr)}})
                                           << OptText(empty);
    // With no Name key the phone is not used, and the answer is empty text.
    QTest::newRow("no name key") << with({{QStringLiteral("Phone"), QStringLiteral("13812345678")}})
                                 << OptText(empty);
    // An empty Name with no Phone key gives no value at all, which is distinct from empty text.
    QTest::newRow("empty name, no phone key") << with({{QStringLiteral("Name"), empty}}) << OptText();
}

void TestWriteHelper::displayName()
{
    QFETCH(QVariantMap, profile);
    QFETCH(OptText, expected);
    TestHome home;
    // When nobody is signed in, the name reader answers with empty text rather than no value.
    QCOMPARE(WriteHelper::getUserNameWithCurrentLoginer(QStringLiteral("0")),
             OptText(QString(QLatin1String(""))));

    signIn(profile);
    const OptText name = WriteHelper::getUserNameWithCurrentLoginer(QStringLiteral("0"));
    QCOMPARE(name, expected);
    // The masked phone keeps its 11-character length.
    if (expected == QStringLiteral("138*****678"))
        QCOMPARE(name->size(), 11);
    // Under another identity nobody is signed in.
    QCOMPARE(WriteHelper::getUserNameWithCurrentLoginer(QStringLiteral("1")),
             OptText(QString(QLatin1String(""))));
}

void TestWriteHelper::phoneHeadAndSubject()
{
    TestHome home;
    // With no login file, all three readers give no value.
    QCOMPARE(WriteHelper::getUserPhoneWithCurrentLoginer(), OptText());
    QCOMPARE(WriteHelper::getUserHeadImgWithCurrentLoginer(), OptText());
    QCOMPARE(WriteHelper::getUserProfessionalWithCurrentLoginer(std::nullopt), OptText());

    signIn({{QStringLiteral("UserID"), QStringLiteral("5005")},
            {QStringLiteral("HeadImagePath"), QString(QLatin1String(""))},
            {QStringLiteral("SubjectID"), QString(QLatin1String(""))},
            {QStringLiteral("State"), QStringLiteral("1")}});
    // Without a Phone key, identity "0" gives empty text, while identity "2" gives no value.
    QCOMPARE(WriteHelper::getUserPhoneWithCurrentLoginer(QStringLiteral("0")),
             OptText(QString(QLatin1String(""))));
    QCOMPARE(WriteHelper::getUserPhoneWithCurrentLoginer(QStringLiteral("2")), OptText());
    // An empty HeadImagePath gives no value rather than empty text.
    QCOMPARE(WriteHelper::getUserHeadImgWithCurrentLoginer(QStringLiteral("0")), OptText());
    // With an empty SubjectID and State "1", the answer here is "1".
    QCOMPARE(WriteHelper::getUserProfessionalWithCurrentLoginer(QStringLiteral("5005")),
             OptText(QStringLiteral("1")));
    // State "1" as text counts as verified, while State 2 as a number does not.
    QVERIFY(WriteHelper::getUserIsVerfied(QStringLiteral("5005")));

    signIn({{QStringLiteral("UserID"), QStringLiteral("5005")},
            {QStringLiteral("Phone"), QStringLiteral("13900001111")},
            {QStringLiteral("HeadImagePath"), QStringLiteral("http://img/h.jpg")},
            {QStringLiteral("SubjectID"), 6},
            {QStringLiteral("State"), 2}});
    QCOMPARE(WriteHelper::getUserPhoneWithCurrentLoginer(QStringLiteral("0")),
             OptText(QStringLiteral("13900001111")));
    QCOMPARE(WriteHelper::getUserHeadImgWithCurrentLoginer(QStringLiteral("0")),
             OptText(QStringLiteral("http://img/h.jpg")));
    // The numeric SubjectID 6 comes back as the text "6".
    QCOMPARE(WriteHelper::getUserProfessionalWithCurrentLoginer(QStringLiteral("5005")),
             OptText(QStringLiteral("6")));
    QVERIFY(!WriteHelper::getUserIsVerfied(QStringLiteral("5005")));
}

void TestWriteHelper::corruptOrMissingFilesReadAsNothing_data()
{
    QTest::addColumn<QByteArray>("bytes"); // null: no file at all
    QTest::newRow("missing") << QByteArray();
    // An empty literal is not null, so this row writes a zero-byte file.
    QTest::newRow("empty file") << QByteArray("");
    QTest::newRow("garbage") << QByteArray("\x01\x02not a property list<<<");
    // Keeping only the first 120 bytes leaves the XML incomplete.
    QTest::newRow("truncated XML") << PlistIO::toXml(QVariantMap{{QStringLiteral("UserID"), "1"}}).left(120);
    // This is a valid plist, but its top level is a list, not a dictionary.
    QTest::newRow("a list, not a dictionary") << PlistIO::toXml(QVariantList{QStringLiteral("UserID")});
    // The system libplist aborted the app on these.
    for (const char *name :
         {"login-nul-in-string.plist", "nul-in-string.plist", "binary-key-not-text.plist"}) {
        const QByteArray bytes = storageData(QString::fromLatin1(name));
        // A fixture that fails to load would turn its row into the "missing" case, so an empty
        // load fails here.
        QVERIFY2(!bytes.isEmpty(), name);
        QTest::newRow(name) << bytes;
    }
}

void TestWriteHelper::corruptOrMissingFilesReadAsNothing()
{
    QFETCH(QByteArray, bytes);
    TestHome home;
    // The same bytes go into both the login file and profile 6006.
    if (!bytes.isNull()) {
        home.writeFile(QStringLiteral("Documents/tmvLoginUser.plist"), bytes);
        home.writeFile(QStringLiteral("Documents/6006.plist"), bytes);
    }
    QCOMPARE(WriteHelper::getUserFromFile(), std::nullopt);
    QCOMPARE(WriteHelper::getUserIDWithCurrentLoginer(), OptText());
    QCOMPARE(WriteHelper::getUserInfosFromFileWithUserID(QStringLiteral("6006")), std::nullopt);
    // The name reader alone answers empty text instead of no value when nothing can be read.
    QCOMPARE(WriteHelper::getUserNameWithCurrentLoginer(), OptText(QString(QLatin1String(""))));
    QCOMPARE(WriteHelper::getUserTokenAndOpenID(), std::nullopt);
}

void TestWriteHelper::tokenFileRoundTrip()
{
    TestHome home;
    QVERIFY(WriteHelper::writeUserTokenIDAndOpenID(QStringLiteral("tok"), QStringLiteral("oid")));
    const QVariantMap expected{{QStringLiteral("token"), QStringLiteral("tok")},
                               {QStringLiteral("openid"), QStringLiteral("oid")}};
    // The token file holds exactly the two keys.
    QCOMPARE(WriteHelper::getUserTokenAndOpenID(), std::optional<QVariantMap>(expected));
}

void TestWriteHelper::killedWriterLeavesAWholeFile()
{
    TestHome home;
    const QString profilePath = home.documents() + QStringLiteral("/u1.plist");
    // Each of 25 rounds kills the child at a random delay of 1 to 20000 microseconds after
    // "ready".
    for (int round = 0; round < 25; ++round) {
        QProcess writer;
        writer.start(QCoreApplication::applicationFilePath(), {kWriterArg, home.path()});
        QVERIFY(writer.waitForStarted());
        // Waiting for "ready" guarantees that at least one whole file exists before the kill.
        QVERIFY(writer.waitForReadyRead(10000));
        QThread::usleep(QRandomGenerator::global()->bounded(1, 20000));
        writer.kill();
        QVERIFY(writer.waitForFinished(10000));
        // CrashExit confirms the child was killed, not stopped by a failed write.
        QCOMPARE(writer.exitStatus(), QProcess::CrashExit);

        const std::optional<QVariantMap> stored =
            WriteHelper::getUserInfosFromFileWithUserID(QStringLiteral("u1"));
        QVERIFY2(stored, qPrintable(QStringLiteral("round %1: the profile does not parse").arg(round)));
        // Bio must match the Version inside the same file, so the file holds one write's content
        // and never a mix.
        const int version = stored->value(QStringLiteral("Version")).toInt();
        QCOMPARE(stored->value(QStringLiteral("Bio")).toString(),
                 writerProfile(version).value(QStringLiteral("Bio")).toString());
        // A size over kBioSize also rules out a cut-off file.
        QVERIFY(QFileInfo(profilePath).size() > kBioSize);
    }
}

void TestWriteHelper::textWithNulIsStoredWhole()
{
    // A key "UserID" + U+0000 + "x" is a key of its own: it neither replaces "UserID" nor is cut.
    TestHome home;
    // QString keeps an embedded NUL as an ordinary character.
    const QString nul(QChar(u'\0'));
    const QString oddKey = QStringLiteral("UserID") + nul + QStringLiteral("x");
    const QString name = QStringLiteral("塔墨") + nul + QStringLiteral("同学");
    signIn({{QStringLiteral("UserID"), QStringLiteral("10086")},
            {oddKey, QStringLiteral("20000")},
            {QStringLiteral("Name"), name}});
    const std::optional<QVariantMap> stored = WriteHelper::getUserInfosFromFileWithUserID();
    QVERIFY(stored);
    // Both keys are stored separately with their own values.
    QCOMPARE(stored->value(QStringLiteral("UserID")), QVariant(QStringLiteral("10086")));
    QCOMPARE(stored->value(oddKey), QVariant(QStringLiteral("20000")));
    QCOMPARE(WriteHelper::getUserNameWithCurrentLoginer(), OptText(name));
    // Five characters (two, then NUL, then two) show the name was not cut at the NUL.
    QCOMPARE(WriteHelper::getUserNameWithCurrentLoginer()->size(), 5);
}

// The writer flag is checked before QCoreApplication and the test runner start, so the child loop
// runs bare. That branch is why main calls QTest::qExec itself instead of using a QTest main
// macro.
int main(int argc, char **argv)
{
    // The three arguments are the program path, the flag and the home folder passed by the parent.
    if (argc == 3 && QString::fromLocal8Bit(argv[1]) == kWriterArg)
        return runWriterLoop(QString::fromLocal8Bit(argv[2]));
    // The test process needs QCoreApplication for applicationFilePath and QProcess.
    QCoreApplication app(argc, argv);
    TestWriteHelper test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_writehelper.moc"
