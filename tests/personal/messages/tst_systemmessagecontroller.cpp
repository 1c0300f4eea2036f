/*
 * Drives the system-notice list screen through the local test server and checks what it sends and
 * shows. Each test calls open() to build a fresh ScreenStage and push a SystemMessageController,
 * waits for the first list request ("1310") to fill the rows, then acts by touch. Deletion and
 * clearing go out as "1313" requests; after an accepted one the list is requested again. The sent
 * requests, the controller's row data, its cells and the empty-list tip are the checks. cleanup()
 * tears the stage down, so no state passes between tests except the animation switch set once in
 * initTestCase().
 */
#include "Ink.h"
#include "ScreenStage.h"
#include "Shots.h"
#include "Touch.h"
#include "TouchChecks.h"
#include "Waits.h"

#include "core/web/SystemMessageWebView.h"
#include "personal/messages/SystemMessageCell.h"
#include "personal/messages/SystemMessageController.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Label.h"
#include "platform/ui/scroll/RowSwipe.h"

#include <QLabel>
#include <QTest>

namespace {
// Sent as "UserID" on list requests and on clear-all, so the sample server answers with its four
// notices.
const QString kNoticeUser = QStringLiteral("10086");
}

// The system notices against the local server's sample "1310" (four notices, one without a title).
class TestSystemMessageController : public QObject
{
    Q_OBJECT
private slots:
    // With animations off, pushes, swipes and alerts reach their end state without waiting for
    // transitions.
    void initTestCase() { Animations::setEnabled(false); }
    void cleanup() { m_stage.reset(); }

    void listShowsTheNoticesAsSent();
    void signedOutAsksNothingAndOffersNoClearing();
    void swipeDeletesOneNoticeOfTheUser();
    void refusedDeletionKeepsTheNotice();
    void clearAllAsksFirst_data();
    void clearAllAsksFirst();
    void emptyOrUnreadableListShowsTheTip_data();
    void emptyOrUnreadableListShowsTheTip();
    void rowOpensTheNoticePage_data();
    void rowOpensTheNoticePage();
    void grabs_data();
    void grabs();
    void swipedNoticeSlidesAsideShowingItsDate_data();
    void swipedNoticeSlidesAsideShowingItsDate();

private:
    // listReply: the server's answer to the list in place of the sample one.
    SystemMessageController *open(const QString &user, qreal width = 375, const QByteArray &listReply = {});
    SystemMessageCell *cell(int section) const;
    void swipe(QWidget *row);
    bool tipShown() const;

    std::unique_ptr<ScreenStage> m_stage;
    SystemMessageController *m_list = nullptr;
};

// Any earlier stage is replaced, so each call starts from a new server, window and navigation
// stack.
SystemMessageController *TestSystemMessageController::open(const QString &user, qreal width,
                                                           const QByteArray &listReply)
{
    m_stage = std::make_unique<ScreenStage>(user, width);
    if (!listReply.isEmpty()) {
        QByteArray body = listReply;
        // "{{server}}" in a reply body becomes the local server's URL, so notice pages open
        // against the test server.
        body.replace("{{server}}", m_stage->fixture.server().serverUrl().toUtf8());
        // Set before the controller exists, so its first list request already gets this reply.
        m_stage->fixture.server().setReply(QStringLiteral("1310"), body);
    }
    m_list = new SystemMessageController;
    m_stage->nav->pushViewController(m_list, false);
    return m_list;
}

SystemMessageCell *TestSystemMessageController::cell(int section) const
{
    // Each notice sits in its own section at row 0; rowOpensTheNoticePage scrolls and waits for
    // this to be non-null before using it.
    return qobject_cast<SystemMessageCell *>(m_list->systemMessageTable()->cellForRow(IndexPath{section, 0}));
}

void TestSystemMessageController::swipe(QWidget *row)
{
    // The drag starts 40 px inside the row's right edge at half height and moves 160 px left,
    // enough to reveal the row's confirm button.
    const QPoint from = Touch::windowPoint(row, QPoint(row->width() - 40, row->height() / 2));
    Touch::drag(m_stage->window.get(), from, from - QPoint(160, 0), 10, 16);
}

bool TestSystemMessageController::tipShown() const
{
    // All three must hold: the tip view exists, is visible and shows "暂无系统消息".
    return m_list->nocontTipsView() && m_list->nocontTipsView()->isVisible() &&
           m_list->nocontTipsView()->tipsLabel()->text() == QStringLiteral("暂无系统消息");
}

void TestSystemMessageController::listShowsTheNoticesAsSent()
{
    open(kNoticeUser);
    QTRY_COMPARE(m_list->systemDataOperationArrs().size(), 4);
    // The first list request carries only the user's ID.
    QCOMPARE(m_stage->sent(QStringLiteral("1310")).first().param(), (QVariantMap{{"UserID", kNoticeUser}}));
    QCOMPARE(cell(0)->myMessage_text()->text(), QStringLiteral("2027年美术联考报名开始啦"));
    // The date as sent, not made relative.
    QCOMPARE(cell(0)->myMessage_time()->text(), QStringLiteral("2016-06-14 09:30:00"));
    QCOMPARE(cell(3)->myMessage_text()->text(), QStringLiteral("周末色彩静物线上点评开放报名"));
    QVERIFY(!tipShown());
    QCOMPARE(m_list->rightBarButton()->title(), QStringLiteral("清空"));
}

void TestSystemMessageController::signedOutAsksNothingAndOffersNoClearing()
{
    open(QString());
    QTRY_VERIFY(tipShown());
    // Neither the list nor the deletion request may go out during the 300 wait when no user is
    // signed in.
    QVERIFY(m_stage->fixture.nothingSentFor(RequestMatch::actions({"1310", "1313"}), 300));
    // Both a missing button and one with an empty title count as offering no clearing.
    QVERIFY(!m_list->rightBarButton() || m_list->rightBarButton()->title().isEmpty());
}

void TestSystemMessageController::swipeDeletesOneNoticeOfTheUser()
{
    open(kNoticeUser);
    QTRY_COMPARE(m_list->systemDataOperationArrs().size(), 4);
    // Row 1 holds notice "5002", the one named in the deletion request below.
    swipe(cell(1));
    RowSwipe *rowSwipe = m_list->systemMessageTable()->rowSwipe();
    QTRY_VERIFY(rowSwipe->confirmButton() && rowSwipe->confirmButton()->isVisible());
    QCOMPARE(rowSwipe->confirmButton()->title(), QStringLiteral("删除"));
    QVERIFY(Touch::tap(rowSwipe->confirmButton()));
    QTRY_COMPARE(m_stage->sent(QStringLiteral("1313")).size(), 1);
    // One notice is named by its ID alone: "UserID" goes empty, not as the signed-in user.
    QCOMPARE(m_stage->sent(QStringLiteral("1313")).first().param(),
             (QVariantMap{{"SetType", "1"}, {"UserID", ""}, {"MsgID", "5002"}}));
    // Deleted on the server: the list is asked for again and comes without it.
    QTRY_COMPARE(m_stage->sent(QStringLiteral("1310")).size(), 2);
    QTRY_COMPARE(m_list->systemDataOperationArrs().size(), 3);
    // Rows keep the server's order: once "5002" is gone, "5003" moves up to index 1.
    QCOMPARE(m_list->systemDataOperationArrs().at(1).sys_id(), QStringLiteral("5003"));
}

void TestSystemMessageController::refusedDeletionKeepsTheNotice()
{
    open(kNoticeUser);
    // A Code other than the "10000" the list replies carry, so the server refuses the deletion.
    m_stage->fixture.server().setReply(QStringLiteral("1313"),
                                       QByteArray("{\"Code\":\"10001\",\"Value\":\"\"}"));
    QTRY_COMPARE(m_list->systemDataOperationArrs().size(), 4);
    swipe(cell(0));
    RowSwipe *rowSwipe = m_list->systemMessageTable()->rowSwipe();
    QTRY_VERIFY(rowSwipe->confirmButton() && rowSwipe->confirmButton()->isVisible());
    QVERIFY(Touch::tap(rowSwipe->confirmButton()));
    QTRY_COMPARE(m_stage->sent(QStringLiteral("1313")).size(), 1);
    // Waiting until the refusal is handled keeps the row count check from passing early.
    QTRY_VERIFY(Waits::repliesHandled());
    QCOMPARE(m_list->systemDataOperationArrs().size(), 4);
    // A refused deletion does not ask for the list again.
    QCOMPARE(m_stage->sent(QStringLiteral("1310")).size(), 1);
}

void TestSystemMessageController::clearAllAsksFirst_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("sends");
    // Button 0 confirms the clearing and button 1 cancels it.
    QTest::newRow("确定") << 0 << true;
    QTest::newRow("取消") << 1 << false;
}

void TestSystemMessageController::clearAllAsksFirst()
{
    QFETCH(int, button);
    QFETCH(bool, sends);
    open(kNoticeUser);
    QTRY_COMPARE(m_list->systemDataOperationArrs().size(), 4);
    TouchChecks::tap(m_list->rightBarButton());
    AlertView *alert = nullptr;
    QTRY_VERIFY((alert = m_stage->alert(QStringLiteral("确定清空消息?"))));
    QCOMPARE(alert->buttonTitleAtIndex(0), QStringLiteral("确定"));
    QCOMPARE(alert->buttonTitleAtIndex(1), QStringLiteral("取消"));
    QVERIFY(Touch::tap(alert->buttonAtIndex(button)));
    if (!sends) {
        // Cancelling sends no deletion at all.
        QVERIFY(m_stage->fixture.nothingSentFor(RequestMatch::action("1313"), 300));
        return;
    }
    QTRY_COMPARE(m_stage->sent(QStringLiteral("1313")).size(), 1);
    // Clear-all uses SetType "2" with the user's ID and an empty MsgID, the opposite of the single
    // deletion's SetType "1".
    QCOMPARE(m_stage->sent(QStringLiteral("1313")).first().param(),
             (QVariantMap{{"SetType", "2"}, {"UserID", kNoticeUser}, {"MsgID", ""}}));
    QTRY_COMPARE(m_stage->sent(QStringLiteral("1310")).size(), 2);
    QTRY_VERIFY(tipShown());
    QCOMPARE(m_list->systemDataOperationArrs().size(), 0);
}

void TestSystemMessageController::emptyOrUnreadableListShowsTheTip_data()
{
    QTest::addColumn<QByteArray>("reply");
    // "Value" holds JSON text inside a JSON string, hence the doubled escaping.
    QTest::newRow("empty list") << QByteArray("{\"Code\":\"10000\",\"Value\":\"{\\\"MsgList\\\":[]}\"}");
    QTest::newRow("value not JSON") << QByteArray("{\"Code\":\"10000\",\"Value\":\"<html>\"}");
}

void TestSystemMessageController::emptyOrUnreadableListShowsTheTip()
{
    QFETCH(QByteArray, reply);
    open(kNoticeUser);
    QTRY_COMPARE(m_list->systemDataOperationArrs().size(), 4);
    // The list reply is swapped only after the first list has loaded, so the change shows up on
    // the next request.
    m_stage->fixture.server().setReply(QStringLiteral("1310"), reply);
    // Pushing and popping another screen makes the list reappear, and that is what triggers the
    // second list request counted below.
    m_stage->nav->pushViewController(new ScreenStageHost, false);
    m_stage->nav->popViewController(false);
    QTRY_COMPARE(m_stage->sent(QStringLiteral("1310")).size(), 2);
    QTRY_VERIFY(tipShown());
    // An unreadable list leaves the rows it had; an empty one replaces them.
    QCOMPARE(m_list->systemDataOperationArrs().size(),
             QTest::currentDataTag() == QByteArray("empty list") ? 0 : 4);
}

void TestSystemMessageController::rowOpensTheNoticePage_data()
{
    QTest::addColumn<QByteArray>("reply"); // empty: the sample list
    QTest::addColumn<int>("section");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("page");
    QTest::newRow("titled") << QByteArray() << 0 << "2027年美术联考报名开始啦"
                            << "/mobileweb/notice/notice-1.html";
    QTest::newRow("last") << QByteArray() << 3 << "周末色彩静物线上点评开放报名"
                          << "/mobileweb/notice/notice-4.html";
    // A notice without title, note or type: an empty row whose page is titled "系统消息".
    QTest::newRow("no title") << QByteArray(R"({"Code":"10000","Value":"{\"MsgList\":[{\"ID\":\"5009\",)"
                                            R"(\"Title\":null,\"Note\":null,\"Type\":null,)"
                                            R"(\"OpenUrl\":\"{{server}}/mobileweb/notice/notice-4.html\",)"
                                            R"(\"CreateDate\":\"2016-05-28 08:00:00\"}]}"})")
                              << 0 << "系统消息"
                              << "/mobileweb/notice/notice-4.html";
}

void TestSystemMessageController::rowOpensTheNoticePage()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, section);
    QFETCH(QString, title);
    QFETCH(QString, page);
    open(kNoticeUser, 375, reply);
    // An empty reply keeps the sample's four notices; the custom one gives a single notice.
    QTRY_COMPARE(m_list->systemDataOperationArrs().size(), reply.isEmpty() ? 4 : 1);
    if (!reply.isEmpty())
        QTRY_COMPARE(cell(section)->myMessage_text()->text(), QString());
    // Scrolling first lays out the target row so that cell() can return it.
    m_list->systemMessageTable()->scrollToRow(IndexPath{section, 0}, TableView::ScrollPosition::Middle,
                                              false);
    QTRY_VERIFY(cell(section));
    TouchChecks::tap(cell(section));
    SystemMessageWebView *web = nullptr;
    QTRY_VERIFY((web = qobject_cast<SystemMessageWebView *>(m_stage->nav->topViewController())));
    QCOMPARE(web->navTitle(), title);
    // Only the path is compared, because the host comes from the local server's URL.
    QCOMPARE(QUrl(web->webUrl()).path(), page);
}

void TestSystemMessageController::grabs_data()
{
    QTest::addColumn<qreal>("width");
    QTest::newRow("375") << qreal(375);
    QTest::newRow("320") << qreal(320);
}

void TestSystemMessageController::grabs()
{
    QFETCH(qreal, width);
    // Pictures are saved only when TAMOR_SHOTS is set; otherwise the test is skipped.
    if (qEnvironmentVariableIsEmpty("TAMOR_SHOTS"))
        QSKIP("TAMOR_SHOTS not set");
    open(kNoticeUser, width);
    QTRY_COMPARE(m_list->systemDataOperationArrs().size(), 4);
    // Waiting for all replies to be handled lets the picture show the settled screen.
    QTRY_VERIFY(Waits::repliesHandled());
    Shots::save(m_stage->window.get(), QStringLiteral("messages"),
                QStringLiteral("system-%1").arg(int(width)));
}

void TestSystemMessageController::swipedNoticeSlidesAsideShowingItsDate_data()
{
    // The same two widths, 375 and 320, as the saved pictures.
    grabs_data(); // the two screen widths
}

// Read from the window's picture: the swipe slides the notice to the left, its date whole beside
// the red button rather than under it.
void TestSystemMessageController::swipedNoticeSlidesAsideShowingItsDate()
{
    QFETCH(qreal, width);
    open(kNoticeUser, width);
    QTRY_COMPARE(m_list->systemDataOperationArrs().size(), 4);
    QTRY_VERIFY(Waits::repliesHandled());
    SystemMessageCell *row = cell(1);
    Label *date = row->myMessage_time();
    QCOMPARE(date->text(), QStringLiteral("2016-06-10 18:00:00"));
    // The date's rectangle in window coordinates, grabbed before the swipe to compare with later.
    const QRect dateArea(Touch::windowPoint(date, QPoint(0, 0)), date->size());
    const QImage dateAtRest = m_stage->window->grab(dateArea).toImage();

    swipe(row);
    RowSwipe *rowSwipe = m_list->systemMessageTable()->rowSwipe();
    QTRY_VERIFY(rowSwipe->confirmButton() && rowSwipe->confirmButton()->isVisible());
    // The swipe shifts the row's content by exactly the confirm button's width.
    QTRY_COMPARE(row->contentShift(), qreal(RowSwipe::buttonWidth));
    const QRect slid = dateArea.translated(-RowSwipe::buttonWidth, 0);
    // The label's own geometry moves left by that same width.
    QCOMPARE(QRect(Touch::windowPoint(date, QPoint(0, 0)), date->size()), slid);
    // The date's ink lies left of the button and is drawn as it was before the swipe.
    const int buttonLeft = Touch::windowPoint(rowSwipe->confirmButton(), QPoint(0, 0)).x();
    const QImage dateSlid = m_stage->window->grab(slid).toImage();
    // Ink::columns gives the span of columns that hold drawn pixels; an empty span would mean the
    // date was not drawn.
    const Ink::Span ink = Ink::columns(dateSlid);
    QVERIFY(!ink.empty());
    // Its last inked column must still lie left of the button's left edge.
    QVERIFY(slid.left() + ink.last < buttonLeft);
    // Identical pixels mean the date was neither clipped nor drawn over after sliding.
    QCOMPARE(dateSlid, dateAtRest);
    Shots::save(m_stage->window.get(), QStringLiteral("messages"),
                QStringLiteral("system-swiped-%1").arg(int(width)));
}

QTEST_MAIN(TestSystemMessageController)
#include "tst_systemmessagecontroller.moc"
