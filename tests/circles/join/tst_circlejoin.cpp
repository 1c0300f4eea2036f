/*
 * Tests CircleJoin, which decides on a circle tap whether to ask for a password. Once the prompt's
 * fourth digit arrives, it sends the join request and calls back to open the circle. List plays a
 * circle list: it owns the CircleJoin as a QObject child and records each opened ID through the
 * callback it passes to tapped(). Each test first builds a JoinTest::Stage, which sets the
 * signed-in user. It then taps, types into the prompt, and checks the request sent under "2070",
 * the toasts and the list of opened circles. keepLog collects every message, so one test can scan
 * them for the typed password.
 */
#include "circles/join/CircleJoin.h"
#include "circles/join/passwordAlertView.h"

#include "circles/ArtCircleSearchCellModel.h"

#include "JoinStage.h"
#include "Touch.h"
#include "Waits.h"

#include "platform/ui/Animations.h"

#include <QtTest>

namespace {

// A circle list as far as joining goes: it owns the join helper and counts the circles it opened.
struct List : QObject
{
    // Parented to the list, so deleting the list deletes the helper too;
    // aListGoneMeanwhileSendsNothing relies on this.
    CircleJoin *join = new CircleJoin(this);
    QStringList opened;
    void tap(const CircleEntry &circle)
    {
        // The callback captures the circle's ID by value, so opened gets the ID of the circle
        // tapped even after the entry passed in is gone.
        join->tapped(circle, [this, id = circle.clubID] { opened << id; });
    }
};

CircleEntry privateCircle(const QString &id = QStringLiteral("31"))
{
    // A private circle made by user "20001" and not joined. The fields run ID, creator,
    // membership, privacy, as in the test rows below.
    return CircleEntry{id, QStringLiteral("20001"), 0, 1};
}

// Global so the plain function keepLog can reach it; each user clears it before installing the
// handler.
QStringList logged;
void keepLog(QtMsgType, const QMessageLogContext &, const QString &message)
{
    logged << message;
}

} // namespace

class TestCircleJoin : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Animations::setEnabled(false); }

    void promptOrOpen_data()
    {
        QTest::addColumn<QVariantMap>("record");
        QTest::addColumn<bool>("prompts");
        const auto row = [](const QString &creator, const QString &inClub, const QString &isPrivate) {
            return QVariantMap{{"ClubID", "31"},
                               {"CreateUserID", creator},
                               {"UserInClub", inClub},
                               {"IsPrivate", isPrivate}};
        };
        // The stage's user is "10086", so only a private circle made by someone else and not
        // joined asks for the password.
        QTest::newRow("private, somebody else's") << row("20001", "0", "1") << true;
        QTest::newRow("private, created by the user") << row("10086", "0", "1") << false;
        QTest::newRow("private, a member") << row("20001", "1", "1") << false;
        // A UserInClub of "233" opens the circle directly, just as a member's "1" does.
        QTest::newRow("private, the creator mark") << row("20001", "233", "1") << false;
        QTest::newRow("public, not a member") << row("20001", "0", "0") << false;
        // An empty creator never matches the user, so the prompt still shows.
        QTest::newRow("private, no creator known") << row("", "0", "1") << true;
    }
    void promptOrOpen()
    {
        QFETCH(QVariantMap, record);
        QFETCH(bool, prompts);
        JoinTest::Stage stage(QStringLiteral("10086"));
        List list;
        const auto circle = ArtCircleSearchCellModel::ArtCircleSearchCellModelWithDict(record);
        list.tap(CircleEntry::from(*circle));
        // prompt() is null when no prompt was made, so it is tested before isVisible is called.
        QCOMPARE(list.join->prompt() != nullptr && list.join->prompt()->isVisible(), prompts);
        QCOMPARE(list.opened, prompts ? QStringList() : QStringList{"31"});
        // A tap alone never sends the join request within 200 ms, whether it prompted or not.
        QVERIFY(stage.fixture.nothingSentFor(RequestMatch::action("2070"), 200));
    }

    void anUnknownUserIsNobodysCreator()
    {
        JoinTest::Stage stage(QString());
        // With an empty user the empty creator still asks for a password, so an unknown user is
        // never taken as the creator; membership 1 opens the circle all the same.
        QVERIFY(CircleJoin::asksPassword(CircleEntry{"31", QString(), 0, 1}, QString()));
        QVERIFY(!CircleJoin::asksPassword(CircleEntry{"31", QString(), 1, 1}, QString()));
    }

    void theFourthDigitJoins_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QByteArray>("reply"); // empty: the sample
        // transportFails: the server closes the connection without replying to "2070".
        QTest::addColumn<bool>("transportFails");
        QTest::addColumn<QStringList>("opened");
        QTest::addColumn<QStringList>("toasts");
        QTest::newRow("right password")
            << "10086"
            << "1234" << QByteArray() << false << QStringList{"31"} << QStringList();
        QTest::newRow("wrong password")
            << "10086"
            << "9999" << QByteArray() << false << QStringList() << QStringList{"密码错误"};
        QTest::newRow("another code") << "10086"
                                      << "1234" << QByteArray(R"({"Code":"10001","Value":""})") << false
                                      << QStringList() << QStringList();
        QTest::newRow("no reply") << "10086"
                                  << "1234" << QByteArray() << true << QStringList() << QStringList();
        // With nobody signed in, the join is still sent, only without UserID, and the circle
        // opens.
        QTest::newRow("signed out") << ""
                                    << "1234" << QByteArray() << false << QStringList{"31"} << QStringList();
        // "-": signed out, while the user object still holds the last user's ID.
        QTest::newRow("signed out, the last profile still loaded")
            << "-10086"
            << "1234" << QByteArray() << false << QStringList{"31"} << QStringList();
    }
    void theFourthDigitJoins()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QByteArray, reply);
        QFETCH(bool, transportFails);
        QFETCH(QStringList, opened);
        QFETCH(QStringList, toasts);

        // A leading "-" marks the stale case. The stage starts signed out, then the user object
        // alone gets the ID after the dash. user is cleared, so the expected parameters hold no
        // UserID.
        const bool stale = user.startsWith('-');
        JoinTest::Stage stage(stale ? QString() : user);
        if (stale) {
            MyMessageObject::MySelfInfoUser()->setMySelfUserID(user.mid(1));
            user.clear();
        }
        if (!reply.isEmpty())
            stage.fixture.server().setReply("2070", reply);
        if (transportFails)
            stage.fixture.server().setFault("2070", LocalServer::Fault::CloseWithoutReply);
        List list;
        list.tap(privateCircle());
        Touch::type(list.join->prompt()->codeField(), password);
        // The join leaves a tenth of a second after the fourth digit.
        QVERIFY(stage.sent("2070").isEmpty());
        QTRY_COMPARE(stage.sent("2070").size(), 1);
        // Club and password are always expected, and UserID only when a user is stored, so an ID
        // left only in the user object is never sent.
        QVariantMap expected{{"ClubID", "31"}, {"Password", password}};
        if (!user.isEmpty())
            expected.insert("UserID", user);
        QCOMPARE(stage.sent("2070").first().param(), expected);
        QTRY_VERIFY(Waits::repliesHandled());
        QTRY_COMPARE(list.opened, opened);
        QCOMPARE(stage.toasts(), toasts);
        // The prompt is gone after the join, whatever the reply was.
        QVERIFY(!list.join->prompt());
        // No second join follows within 200 ms, not even after a failure.
        QVERIFY(stage.fixture.nothingSentFor(RequestMatch::action("2070"), 200));
    }

    void thePromptKeepsItsOwnCircle()
    {
        JoinTest::Stage stage(QStringLiteral("10086"));
        List list;
        list.tap(privateCircle("31"));
        // The QPointer turns null once the prompt is deleted, which the next check waits for.
        QPointer<passwordAlertView> first = list.join->prompt();
        // Closed without a password, then another circle is tapped.
        Touch::tapAt(stage.window.get(), QPoint(10, 10));
        QTRY_VERIFY(!first);
        QVERIFY(stage.fixture.nothingSentFor(RequestMatch::action("2070"), 200));
        list.tap(privateCircle("32"));
        Touch::type(list.join->prompt()->codeField(), "1234");
        QTRY_COMPARE(stage.sent("2070").size(), 1);
        // The join carries the second circle's ID, not that of the prompt closed before.
        QCOMPARE(stage.sent("2070").first().param().value("ClubID").toString(), QStringLiteral("32"));
        QTRY_COMPARE(list.opened, QStringList{"32"});
    }

    void aListGoneMeanwhileSendsNothing()
    {
        JoinTest::Stage stage(QStringLiteral("10086"));
        auto *list = new List;
        list->tap(privateCircle());
        QPointer<passwordAlertView> prompt = list->join->prompt();
        // The list is deleted while its prompt is still up. The prompt outlives it, closes after
        // the fourth digit, and no join is sent.
        delete list;
        Touch::type(prompt->codeField(), "1234");
        QTRY_VERIFY(!prompt);
        QVERIFY(stage.fixture.nothingSentFor(RequestMatch::action("2070"), 300));
    }

    void thePasswordIsNeverLogged()
    {
        JoinTest::Stage stage(QStringLiteral("10086"));
        logged.clear();
        // The previous handler is kept and restored before the scan, so output after the test goes
        // to the usual handler again.
        const QtMessageHandler previous = qInstallMessageHandler(keepLog);
        List list;
        list.tap(privateCircle());
        Touch::type(list.join->prompt()->codeField(), "8642");
        QTRY_COMPARE(stage.sent("2070").size(), 1);
        QTRY_VERIFY(Waits::repliesHandled());
        qInstallMessageHandler(previous);
        // Each collected line is checked, and a failing line is printed as the failure message.
        for (const QString &line : std::as_const(logged))
            QVERIFY2(!line.contains("8642"), qPrintable(line));
    }
};

QTEST_MAIN(TestCircleJoin)
#include "tst_circlejoin.moc"
