/*
 * Drives MyMessageViewController inside a ScreenStage for a given user and width, with the local
 * server answering "1300". Each test builds its own stage, directly or through open, so m_stage
 * and m_hub belong to the current test and cleanup drops them; after the push the stage's
 * navigation controller holds the hub. The checks cover the two rows' texts, the "new" badges set
 * from NewThemeDynamic and NewSystemInfo in the reply, a new request on every return to the
 * screen, and the signed-out case.
 */
#include "../SignInPresented.h"
#include "ScreenStage.h"
#include "Shots.h"
#include "Touch.h"
#include "TouchChecks.h"
#include "Waits.h"

#include "personal/messages/MyMessageCell.h"
#include "personal/messages/MyMessageViewController.h"
#include "personal/messages/RelatedToMeViewController.h"
#include "personal/messages/SystemMessageController.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Label.h"

#include <QTest>

// The messages hub against the local server: its "1300" and the badges it draws from the reply.
class TestMyMessageViewController : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Animations::setEnabled(false); }
    void cleanup() { m_stage.reset(); }

    void badgesFollowTheReply_data();
    void badgesFollowTheReply();
    void rowsShowTheirTexts();
    void signedOutAsksNothingAndRelatedAsksForSignIn();
    void rowsOpenTheListsAndReturningAsksAgain();
    void grabs_data();
    void grabs();

private:
    // Width defaults to 375; an empty user gives a signed-out stage.
    MyMessageViewController *open(const QString &user, qreal width = 375);
    MyMessageCell *cell(int section) const;

    std::unique_ptr<ScreenStage> m_stage;
    MyMessageViewController *m_hub = nullptr;
};

// Replaces any earlier stage, so each call starts from a new window and server.
MyMessageViewController *TestMyMessageViewController::open(const QString &user, qreal width)
{
    m_stage = std::make_unique<ScreenStage>(user, width);
    m_hub = new MyMessageViewController;
    m_stage->nav->pushViewController(m_hub, false);
    return m_hub;
}

// Each section holds one row, row 0; the cast gives null until that row has a MyMessageCell, so
// callers wrap it in QTRY.
MyMessageCell *TestMyMessageViewController::cell(int section) const
{
    return qobject_cast<MyMessageCell *>(m_hub->myMessageTable()->cellForRow(IndexPath{section, 0}));
}

// The related badge follows NewThemeDynamic and the system badge NewSystemInfo; a string "1"
// counts like a number, and a reply without either key shows neither badge.
void TestMyMessageViewController::badgesFollowTheReply_data()
{
    QTest::addColumn<QVariantMap>("value");
    QTest::addColumn<bool>("relatedBadge");
    QTest::addColumn<bool>("systemBadge");
    QTest::newRow("related only") << QVariantMap{{"NewSystemInfo", 0}, {"NewThemeDynamic", 3}} << true
                                  << false;
    QTest::newRow("system only") << QVariantMap{{"NewSystemInfo", "1"}, {"NewThemeDynamic", 0}} << false
                                 << true;
    QTest::newRow("both") << QVariantMap{{"NewSystemInfo", 2}, {"NewThemeDynamic", 1}} << true << true;
    QTest::newRow("keys missing count as 0") << QVariantMap{{"CollCount", 5}} << false << false;
}

void TestMyMessageViewController::badgesFollowTheReply()
{
    QFETCH(QVariantMap, value);
    QFETCH(bool, relatedBadge);
    QFETCH(bool, systemBadge);
    // The stage is made here, not through open, so the reply is set before the push, because the
    // hub asks as soon as it is shown.
    m_stage = std::make_unique<ScreenStage>(QStringLiteral("10086"));
    m_stage->fixture.server().setReply(QStringLiteral("1300"), LocalServer::successReply(value));
    m_hub = new MyMessageViewController;
    m_stage->nav->pushViewController(m_hub, false);
    // The first showing sends exactly one request, carrying the signed-in user.
    QTRY_COMPARE(m_stage->sent(QStringLiteral("1300")).size(), 1);
    QCOMPARE(m_stage->sent(QStringLiteral("1300")).first().param(), (QVariantMap{{"UserID", "10086"}}));
    // Badges are read only after the reply has been handled.
    QTRY_VERIFY(Waits::repliesHandled());
    QTRY_COMPARE(cell(0)->myMessage_newLabel()->isVisible(), relatedBadge);
    QCOMPARE(cell(1)->myMessage_newLabel()->isVisible(), systemBadge);
    // A refusal later changes nothing.
    m_stage->fixture.server().setReply(QStringLiteral("1300"),
                                       QByteArray("{\"Code\":\"10001\",\"Value\":\"\"}"));
    // Pushing a host and popping back shows the hub again, which sends a second "1300" that now
    // meets the refusal.
    m_stage->nav->pushViewController(new ScreenStageHost, false);
    m_stage->nav->popViewController(false);
    QTRY_COMPARE(m_stage->sent(QStringLiteral("1300")).size(), 2);
    // For 200 ms after that second request, the badge keeps the state the earlier reply gave it.
    QVERIFY(Waits::holdsFor(200, [&] { return cell(0)->myMessage_newLabel()->isVisible() == relatedBadge; }));
}

void TestMyMessageViewController::rowsShowTheirTexts()
{
    // No reply is set, so the server answers with its sample.
    open(QStringLiteral("10086"));
    QTRY_VERIFY(cell(1));
    // Row 0 shows its subtitle and no icon title; row 1 shows the reverse, with an empty icon
    // text.
    QCOMPARE(cell(0)->myMessage_titleName()->text(), QStringLiteral("与我相关"));
    QVERIFY(cell(0)->myMessage_text()->isVisible());
    QCOMPARE(cell(0)->myMessage_text()->text(), QStringLiteral("与我相关消息提示"));
    QVERIFY(!cell(0)->myMessage_iconTitle()->isVisible());
    QCOMPARE(cell(1)->myMessage_titleName()->text(), QStringLiteral("系统提示"));
    QVERIFY(!cell(1)->myMessage_text()->isVisible());
    QVERIFY(cell(1)->myMessage_iconTitle()->isVisible());
    QCOMPARE(cell(1)->myMessage_iconTitle()->text(), QStringLiteral("官方"));
    QCOMPARE(cell(1)->myMessage_iconText()->text(), QString());
}

void TestMyMessageViewController::signedOutAsksNothingAndRelatedAsksForSignIn()
{
    // An empty user: nothing may be sent for "1300" within 300 ms, and both badges stay hidden.
    open(QString());
    QTRY_VERIFY(cell(0));
    QVERIFY(m_stage->fixture.nothingSentFor(RequestMatch::action("1300"), 300));
    QVERIFY(!cell(0)->myMessage_newLabel()->isVisible());
    QVERIFY(!cell(1)->myMessage_newLabel()->isVisible());
    // Row 0 presents sign-in rather than pushing, so the hub remains the top of the stack.
    TouchChecks::tap(cell(0));
    QTRY_VERIFY(signInPresented(m_hub));
    QCOMPARE(m_stage->nav->topViewController(), m_hub);
    m_stage->nav->dismissViewController(false);
    m_hub->dismissViewController(false);
    // Once sign-in is gone, row 1 still opens the system messages while signed out.
    QTRY_VERIFY(!signInPresented(m_hub));
    TouchChecks::tap(cell(1));
    QTRY_VERIFY(qobject_cast<SystemMessageController *>(m_stage->nav->topViewController()));
}

// Each return from a pushed list adds one request: 1 on showing, 2 after the related list, 3 after
// the system list.
void TestMyMessageViewController::rowsOpenTheListsAndReturningAsksAgain()
{
    open(QStringLiteral("10086"));
    QTRY_COMPARE(m_stage->sent(QStringLiteral("1300")).size(), 1);
    QTRY_VERIFY(cell(0));
    TouchChecks::tap(cell(0));
    QTRY_VERIFY(qobject_cast<RelatedToMeViewController *>(m_stage->nav->topViewController()));
    m_stage->nav->popViewController(false);
    QTRY_COMPARE(m_stage->sent(QStringLiteral("1300")).size(), 2);
    TouchChecks::tap(cell(1));
    QTRY_VERIFY(qobject_cast<SystemMessageController *>(m_stage->nav->topViewController()));
    m_stage->nav->popViewController(false);
    QTRY_COMPARE(m_stage->sent(QStringLiteral("1300")).size(), 3);
    // The sample reports both kinds.
    QTRY_VERIFY(cell(0)->myMessage_newLabel()->isVisible());
    QVERIFY(cell(1)->myMessage_newLabel()->isVisible());
}

void TestMyMessageViewController::grabs_data()
{
    QTest::addColumn<qreal>("width");
    QTest::newRow("375") << qreal(375);
    QTest::newRow("320") << qreal(320);
}

void TestMyMessageViewController::grabs()
{
    QFETCH(qreal, width);
    if (qEnvironmentVariableIsEmpty("TAMOR_SHOTS"))
        QSKIP("TAMOR_SHOTS not set");
    open(QStringLiteral("10086"), width);
    // Waits for row 1's badge so the picture shows the hub after the sample reply.
    QTRY_VERIFY(cell(1) && cell(1)->myMessage_newLabel()->isVisible());
    Shots::save(m_stage->window.get(), QStringLiteral("messages"), QStringLiteral("hub-%1").arg(int(width)));
}

QTEST_MAIN(TestMyMessageViewController)
#include "tst_mymessageviewcontroller.moc"
