#include "platform/kits/AnalyticsKit.h"
#include "platform/kits/KitCallLog.h"
#include "platform/kits/Kits.h"
#include "platform/kits/MediaKits.h"
#include "platform/kits/PushKit.h"
#include "platform/kits/ShareKit.h"

#include <QSignalSpy>
#include <QTest>

class TestKits : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { Kits::reset(); }
    void callsAreRecordedWithSecretsMasked();
    void shareStandInAnswersAsConfigured();
    void pushStandInDeliversOnlyThroughItsChannel();
    void recorderAndCloudAnswers();
};

void TestKits::callsAreRecordedWithSecretsMasked()
{
    // The 12-character key is logged as its first two characters plus ten stars, "SE**********",
    // which keeps its length.
    Kits::push().start(2200123456, QStringLiteral("SECRETKEY123"));
    // Only the part before the underscore, 42, reaches the log as the user.
    Kits::push().setAccount(QStringLiteral("42_UUID-SECRET"));
    // The analytics key must not appear anywhere in the log, and the call writes exactly one
    // analytics line.
    Kits::analytics().start(QStringLiteral("abcdef0123456789abcdef01"), 1, QString());
    const QString all = KitCallLog::shared().lines().join(QLatin1Char('\n'));
    QVERIFY(all.contains(QStringLiteral("push.start id=2200123456 key=SE**********")));
    QVERIFY(all.contains(QStringLiteral("push.setAccount user=42")));
    QVERIFY(!all.contains(QStringLiteral("SECRETKEY123")));
    QVERIFY(!all.contains(QStringLiteral("UUID-SECRET")));
    QVERIFY(!all.contains(QStringLiteral("abcdef0123456789abcdef01")));
    QCOMPARE(KitCallLog::shared().linesStartingWith(QStringLiteral("analytics.")).size(), 1);
}

void TestKits::shareStandInAnswersAsConfigured()
{
    ShareKitStandIn &kit = Kits::shareStandIn();
    // Clients count as installed unless marked otherwise. Turning one platform off therefore
    // leaves another still reported as installed.
    kit.setClientInstalled(SharePlatform::QQ, false);
    QVERIFY(!Kits::share().isClientInstalled(SharePlatform::QQ));
    QVERIFY(Kits::share().isClientInstalled(SharePlatform::WeChat));

    // A configured failure reaches the callback with its state and text, and the platform stays
    // unauthorized afterwards.
    kit.setUserAnswer(SharePlatform::WeChat, ShareState::Fail, {}, QStringLiteral("denied"));
    ShareState seen = ShareState::Begin;
    QString error;
    Kits::share().getUserInfo(SharePlatform::WeChat, [&](ShareState s, const ShareUser &, const QString &e) {
        seen = s;
        error = e;
    });
    // The macro keeps processing events until the value matches or time runs out, so an answer
    // that comes after getUserInfo returns still passes.
    QTRY_COMPARE(seen, ShareState::Fail);
    QCOMPARE(error, QStringLiteral("denied"));
    QVERIFY(!Kits::share().hasAuthorized(SharePlatform::WeChat));

    ShareUser user;
    // A platform with no configured answer hands back a user with a uid. It then counts as
    // authorized until cancelAuthorize is called.
    Kits::share().getUserInfo(SharePlatform::SinaWeibo,
                              [&](ShareState, const ShareUser &u, const QString &) { user = u; });
    QTRY_VERIFY(!user.uid.isEmpty());
    QVERIFY(Kits::share().hasAuthorized(SharePlatform::SinaWeibo));
    Kits::share().cancelAuthorize(SharePlatform::SinaWeibo);
    QVERIFY(!Kits::share().hasAuthorized(SharePlatform::SinaWeibo));

    ShareState shared = ShareState::Begin;
    Kits::share().share(
        SharePlatform::QQFriend,
        ShareContent{QStringLiteral("t"), {}, QStringLiteral("http://x"), QStringLiteral("塔墨维")},
        [&](ShareState s, const QString &) { shared = s; });
    QTRY_COMPARE(shared, ShareState::Success);
    QCOMPARE(kit.lastPlatform(), SharePlatform::QQFriend);
    QCOMPARE(kit.lastContent().title, QStringLiteral("塔墨维"));
}

void TestKits::pushStandInDeliversOnlyThroughItsChannel()
{
    QSignalSpy spy(&Kits::push(), &PushKit::received);
    // A delivery through pushStandIn emits received on the kit at once, since the spy count is
    // checked without waiting.
    Kits::pushStandIn().deliver(
        {{QStringLiteral("customContent"), QVariantMap{{QStringLiteral("ActionCode"), 101}}}});
    QCOMPARE(spy.count(), 1);
    QVERIFY(!Kits::push().isUnregistered());
    Kits::push().unregisterDevice();
    QVERIFY(Kits::push().isUnregistered());
    Kits::push().setTag(QStringLiteral("UserType_1"));
    Kits::push().deleteTag(QStringLiteral("UserType_1"));
    QVERIFY(Kits::pushStandIn().tags().isEmpty());
}

void TestKits::recorderAndCloudAnswers()
{
    QString token;
    // The token is kept only when ok is true, so a failed registration leaves the wait below
    // unmet.
    Kits::videoRecorder().registerApp(
        QStringLiteral("0123456789abcde"), QStringLiteral("s"), QStringLiteral("space"),
        [&](bool ok, const QString &t, const QString &) { token = ok ? t : QString(); });
    QTRY_VERIFY(!token.isEmpty());

    bool cancelled = false;
    // With no pack answer set, recording ends through the third callback, the cancel one.
    Kits::videoRecorder().record(
        {}, [](const QString &, const QString &) {}, [&] { cancelled = true; }, [](const QString &) {});
    QTRY_VERIFY(cancelled);

    // A kept pack ends the record screen with its name alone.
    Kits::videoRecorderStandIn().setPackAnswer(QStringLiteral("pack-1"));
    QString pack;
    bool other = false;
    // Only the fourth callback may run. The other two set other, which must stay false.
    Kits::videoRecorder().record(
        {}, [&](const QString &, const QString &) { other = true; }, [&] { other = true; },
        [&](const QString &name) { pack = name; });
    QTRY_COMPARE(pack, QStringLiteral("pack-1"));
    QVERIFY(!other);

    // The configured failure text reaches the failure callback unchanged. The progress callback
    // may be left empty.
    Kits::cloudMediaStandIn().setFailure(QStringLiteral("quota"));
    QString failure;
    Kits::cloudMedia().upload(
        "abc", QStringLiteral("space"), QStringLiteral("/video"), QStringLiteral("a.jpg"), {},
        [](const QString &) {}, [&](const QString &e) { failure = e; });
    QTRY_COMPARE(failure, QStringLiteral("quota"));
}

QTEST_GUILESS_MAIN(TestKits)
#include "tst_kits.moc"
