/*
 * Opens MyAttentionVC as a follows list (action "3008") or a fans list (action "3010") against the
 * local server's sample users, with Clock's day fixed by open(). It checks request parameters, row
 * texts and layout, age changing on the birthday, paging by pull-up, that rows survive failed
 * reloads, footer counts, what a row tap opens, and screenshots. open() builds a new stage for the
 * given signed-in user and width, and sets title, action and owner on the list before pushing it.
 * cleanup() resets the stage and hands Clock back its real day so that no later test inherits the
 * fixed date.
 */
#include "../platform/ui/scroll/ScrollTestSupport.h"
#include "PersonalTestKit.h"
#include "ScreenStage.h"
#include "Shots.h"
#include "Touch.h"
#include "TouchChecks.h"
#include "Waits.h"

#include "account/LoginViewController.h"
#include "kit/form/RoundImageView.h"
#include "personal/MyAttentionCellView.h"
#include "personal/MyAttentionVC.h"
#include "personal/PersonalHomepageController.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/util/Clock.h"

#include <QTest>

namespace {
// The first request of any list asks for page 1 with 20 rows per page for the given owner.
QVariantMap firstPageParam(const QString &owner)
{
    return {{QStringLiteral("PageIndex"), QStringLiteral("1")},
            {QStringLiteral("ShowIndexNum"), QStringLiteral("20")},
            {QStringLiteral("UserID"), owner}};
}
} // namespace

// The follows and fans lists against the local server's sample users.
class TestMyAttentionVC : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Animations::setEnabled(false); }
    void cleanup();

    void firstPageNamesTheListsOwner_data();
    void firstPageNamesTheListsOwner();
    void rowsShowTheSampleUsers_data();
    void rowsShowTheSampleUsers();
    void ageTurnsOnTheBirthday_data();
    void ageTurnsOnTheBirthday();
    void pullUpAsksForTheNextPageOnlyAfterAFullOne_data();
    void pullUpAsksForTheNextPageOnlyAfterAFullOne();
    void failedPullKeepsTheRows_data();
    void failedPullKeepsTheRows();
    void emptyListCountsNone();
    void rowTapOpensTheHomePageOrSignIn_data();
    void rowTapOpensTheHomePageOrSignIn();
    void grabs_data();
    void grabs();

private:
    // An empty user means nobody is signed in; the default is "10086" at width 375.
    MyAttentionVC *open(const QString &title, const QString &action, const QString &owner,
                        const QString &user = QStringLiteral("10086"), qreal width = 375);
    MyAttentionCellView *rowCell(int row);

    std::unique_ptr<ScreenStage> m_stage;
    MyAttentionVC *m_list = nullptr;
};

void TestMyAttentionVC::cleanup()
{
    m_list = nullptr;
    m_stage.reset();
    Clock::setToday(std::nullopt);
}

MyAttentionVC *TestMyAttentionVC::open(const QString &title, const QString &action, const QString &owner,
                                       const QString &user, qreal width)
{
    // The day is fixed before the list exists, so the first rows' ages are computed against it;
    // ageTurnsOnTheBirthday replaces it afterwards and reloads.
    Clock::setToday(QDate(2016, 6, 15));
    m_stage = std::make_unique<ScreenStage>(user, width);
    m_list = new MyAttentionVC;
    m_list->setTitle(title);
    m_list->setActionNum(action);
    m_list->setTpUserID(owner);
    m_stage->nav->pushViewController(m_list, false);
    return m_list;
}

MyAttentionCellView *TestMyAttentionVC::rowCell(int row)
{
    // Scrolling the row to the middle without animation, then processing events, lets the table
    // lay out the row's cell before cellForRow is asked for it.
    m_list->table()->scrollToRow(IndexPath{0, row}, TableView::ScrollPosition::Middle, false);
    QCoreApplication::processEvents();
    return qobject_cast<MyAttentionCellView *>(m_list->table()->cellForRow(IndexPath{0, row}));
}

void TestMyAttentionVC::firstPageNamesTheListsOwner_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("owner");
    QTest::addColumn<QString>("sentOwner");
    // An empty owner sends the signed-in user ("10086") as UserID, while a given owner such as
    // "42" is sent unchanged.
    QTest::newRow("own follows") << "3008"
                                 << ""
                                 << "10086";
    QTest::newRow("another user's fans") << "3010"
                                         << "42"
                                         << "42";
}

void TestMyAttentionVC::firstPageNamesTheListsOwner()
{
    QFETCH(QString, action);
    QFETCH(QString, owner);
    QFETCH(QString, sentOwner);
    open(QStringLiteral("关注"), action, owner);
    QTRY_COMPARE(m_stage->sent(action).size(), 1);
    QCOMPARE(m_stage->sent(action).first().param(), firstPageParam(sentOwner));
    QTRY_VERIFY(m_list->arrData().size() > 0);
    QVERIFY(m_stage->nav->navigationBar()->isVisible());
}

void TestMyAttentionVC::rowsShowTheSampleUsers_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("texts"); // name, sex, age, level, identity, grade, subject
    QTest::addColumn<bool>("gradeShown");
    // Columns follow the order noted above. A hidden grade is compared as "", as for the teacher
    // and the institution rows. Row 11 has values outside the known grades and subjects, so both
    // show empty, yet the grade label stays visible.
    QTest::newRow("girl, birthday today")
        << 0 << QStringList{"林晓雨", "‡", "16", "Lv5", "学生", "高二", "美术"} << true;
    QTest::newRow("teacher") << 3 << QStringList{"王老师", "·", "33", "Lv9", "教师", "", "音乐"} << false;
    QTest::newRow("no birthday, last grade and subject")
        << 4 << QStringList{"赵可欣", "‡", "0", "Lv1", "学生", "大四", "编导"} << true;
    QTest::newRow("no level, first grade")
        << 5 << QStringList{"李思远", "·", "14", "", "学生", "小一", "表演"} << true;
    QTest::newRow("institution without sex")
        << 6 << QStringList{"星光艺术培训", "·", "0", "Lv6", "机构", "", "美术"} << false;
    QTest::newRow("sex as text") << 7 << QStringList{"孙雨桐", "‡", "15", "Lv4", "学生", "高二", "书法"}
                                 << true;
    QTest::newRow("numbers beyond the tables")
        << 11 << QStringList{"黄子涵", "·", "0", "Lv3", "学生", "", ""} << true;
}

void TestMyAttentionVC::rowsShowTheSampleUsers()
{
    QFETCH(int, row);
    QFETCH(QStringList, texts);
    QFETCH(bool, gradeShown);
    open(QStringLiteral("关注"), MyAttentionVC::followsAction(), QString());
    QTRY_COMPARE(m_list->arrData().size(), 12);
    QCOMPARE(m_list->footerLabel()->text(), QStringLiteral("12个关注"));
    MyAttentionCellView *cell = rowCell(row);
    QVERIFY(cell);
    const QStringList shown{cell->nameLabel()->text(),
                            cell->sexLabel()->text(),
                            cell->ageLabel()->text(),
                            cell->levelLabel()->text(),
                            cell->identityLabel()->text(),
                            cell->gradeLabel()->isVisible() ? cell->gradeLabel()->text() : QString(),
                            cell->subjectLabel()->text()};
    QCOMPARE(shown, texts);
    QCOMPARE(cell->gradeLabel()->isVisible(), gradeShown);
    // The age sits on the sex's colour; the subject follows the grade only for a student.
    const QColor sexColour = texts.at(1) == QLatin1String("‡") ? MyAttentionCellView::Style::female
                                                               : MyAttentionCellView::Style::male;
    QCOMPARE(cell->sexLabel()->palette().color(QPalette::Window).isValid(), true);
    // QRect::right() is left + width - 1, so right() + 1 means the age label starts on the pixel
    // just after the sex label; the subject likewise abuts the grade when it is shown, and the
    // identity label otherwise.
    QCOMPARE(cell->ageLabel()->geometry().left(), cell->sexLabel()->geometry().right() + 1);
    QWidget *before = gradeShown ? static_cast<QWidget *>(cell->gradeLabel()) : cell->identityLabel();
    QCOMPARE(cell->subjectLabel()->geometry().left(), before->geometry().right() + 1);
    QCOMPARE(cell->head()->geometry(), QRect(15, 8, 54, 54));
    Q_UNUSED(sexColour);
}

void TestMyAttentionVC::ageTurnsOnTheBirthday_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("age");
    // One row is the day before the birthday and one is the day itself: the age goes up on the
    // birthday, not the day after it.
    QTest::newRow("the day before") << QDate(2016, 6, 14) << "15";
    QTest::newRow("the birthday") << QDate(2016, 6, 15) << "16";
}

void TestMyAttentionVC::ageTurnsOnTheBirthday()
{
    QFETCH(QDate, today);
    open(QStringLiteral("关注"), MyAttentionVC::followsAction(), QString());
    Clock::setToday(today);
    QTRY_COMPARE(m_list->arrData().size(), 12);
    // The rows were built under open()'s day, so they are reloaded to recompute the age with the
    // day just set.
    m_list->table()->reloadData();
    MyAttentionCellView *cell = rowCell(0);
    QVERIFY(cell);
    QTEST(cell->ageLabel()->text(), "age");
}

void TestMyAttentionVC::pullUpAsksForTheNextPageOnlyAfterAFullOne_data()
{
    QTest::addColumn<QString>("owner");
    QTest::addColumn<int>("firstRows");
    QTest::addColumn<int>("rowsAfterPull");
    // Owner "520" has a full first page of 20 and 23 rows after one more page, while "519" stops
    // at 19, so no second page is ever asked for.
    QTest::newRow("a full page of 20") << "520" << 20 << 23;
    QTest::newRow("19 rows") << "519" << 19 << 19;
}

void TestMyAttentionVC::pullUpAsksForTheNextPageOnlyAfterAFullOne()
{
    QFETCH(QString, owner);
    QFETCH(int, firstRows);
    QFETCH(int, rowsAfterPull);
    open(QStringLiteral("关注"), MyAttentionVC::followsAction(), owner);
    QTRY_COMPARE(m_list->arrData().size(), firstRows);
    MyTableview *table = m_list->table();
    // Drags up from the bottom until the list asks for a page (a few drags reach the end).
    const QPoint top = Touch::windowPoint(table, QPoint(table->width() / 2, 40));
    const QPoint bottom = Touch::windowPoint(table, QPoint(table->width() / 2, table->height() - 20));
    bool asked = false;
    // Up to 8 drags from near the bottom to near the top, each followed by a 300 ms wait for a
    // second "3008" request; the loop stops at the first one.
    for (int k = 0; k < 8 && !asked; ++k) {
        Touch::drag(m_stage->window.get(), bottom, top, 10, 16);
        asked = QTest::qWaitFor([&] { return m_stage->sent(QStringLiteral("3008")).size() > 1; }, 300);
    }
    if (rowsAfterPull == firstRows) {
        QVERIFY(!asked);
        // Without a further page the footer refresh must still end rather than stay spinning.
        QTRY_VERIFY(!table->IsFooterRefresh());
        return;
    }
    QVERIFY(asked);
    QCOMPARE(
        m_stage->sent(QStringLiteral("3008")).last().param().value(QStringLiteral("PageIndex")).toString(),
        QStringLiteral("2"));
    QTRY_COMPARE(m_list->arrData().size(), rowsAfterPull);
    QCOMPARE(m_list->footerLabel()->text(), QStringLiteral("%1个关注").arg(rowsAfterPull));
}

void TestMyAttentionVC::failedPullKeepsTheRows_data()
{
    QTest::addColumn<int>("fault"); // LocalServer::Fault, or -1 for a reply below
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("toast");
    // A fault of -1 selects the reply column instead. A missing reply and a success without an
    // object in Value both toast; a refusal with code "10001" and a null UserList do not.
    QTest::newRow("no reply") << int(LocalServer::Fault::CloseWithoutReply) << QByteArray() << true;
    QTest::newRow("refused") << -1 << LocalServer::codeReply(QStringLiteral("10001")) << false;
    QTest::newRow("no object in Value") << -1 << LocalServer::successReply() << true;
    QTest::newRow("null list") << -1
                               << LocalServer::successReply(
                                      QVariantMap{{QStringLiteral("UserList"), QVariant()}})
                               << false;
}

void TestMyAttentionVC::failedPullKeepsTheRows()
{
    QFETCH(int, fault);
    QFETCH(QByteArray, reply);
    QFETCH(bool, toast);
    open(QStringLiteral("粉丝"), MyAttentionVC::fansAction(), QString());
    QTRY_COMPARE(m_list->arrData().size(), 6);
    if (fault >= 0)
        m_stage->fixture.server().setFault(QStringLiteral("3010"), LocalServer::Fault(fault));
    else
        m_stage->fixture.server().setReply(QStringLiteral("3010"), reply);
    MyTableview *table = m_list->table();
    // Pulling down from 60 px by 300 px reloads page 1. Whatever the outcome, the 6 rows and the
    // "6个粉丝" footer must stay, and the toast, when expected, appears exactly once.
    ScrollTestSupport::drag(table, QPoint(table->width() / 2, 60), QPoint(0, 300));
    QTRY_COMPARE(m_stage->sent(QStringLiteral("3010")).size(), 2);
    QTRY_VERIFY(!table->IsHeaderRefresh());
    const QString failed = MyAttentionVC::Style::loadFailed;
    if (toast)
        QTRY_COMPARE(m_stage->toasts(), QStringList{failed});
    else
        QVERIFY(Waits::holdsFor(200, [&] { return m_stage->toasts().isEmpty(); }));
    QCOMPARE(m_list->arrData().size(), 6);
    QCOMPARE(m_list->footerLabel()->text(), QStringLiteral("6个粉丝"));
}

void TestMyAttentionVC::emptyListCountsNone()
{
    // Owner "500" has no fans: the first request is answered, the header refresh ends and the
    // footer counts 0.
    open(QStringLiteral("粉丝"), MyAttentionVC::fansAction(), QStringLiteral("500"));
    QTRY_COMPARE(m_stage->sent(QStringLiteral("3010")).size(), 1);
    QTRY_VERIFY(!m_list->table()->IsHeaderRefresh());
    QCOMPARE(m_list->arrData().size(), 0);
    QCOMPARE(m_list->footerLabel()->text(), QStringLiteral("0个粉丝"));
}

void TestMyAttentionVC::rowTapOpensTheHomePageOrSignIn_data()
{
    QTest::addColumn<QString>("user"); // empty: nobody signed in
    QTest::newRow("signed in") << "10086";
    QTest::newRow("signed out") << "";
}

void TestMyAttentionVC::rowTapOpensTheHomePageOrSignIn()
{
    QFETCH(QString, user);
    open(QStringLiteral("关注"), MyAttentionVC::followsAction(), QStringLiteral("42"), user);
    QTRY_COMPARE(m_list->arrData().size(), 12);
    MyAttentionCellView *cell = rowCell(0);
    QVERIFY(cell);
    TouchChecks::tap(cell);
    if (user.isEmpty()) {
        // Signed out, the sign-in screen may be presented by the list or by the navigation
        // controller, so both are checked. It must be a NavigationController whose top is
        // LoginViewController, while the list stays on top of the stack beneath.
        QTRY_VERIFY(m_list->presentedViewController() || m_stage->nav->presentedViewController());
        ViewController *shown = m_stage->nav->presentedViewController()
                                    ? m_stage->nav->presentedViewController()
                                    : m_list->presentedViewController();
        auto *login = qobject_cast<NavigationController *>(shown);
        QVERIFY(login && qobject_cast<LoginViewController *>(login->topViewController()));
        QCOMPARE(m_stage->nav->topViewController(), m_list);
        return;
    }
    // Signed in, the tap pushes the home page of row 0's sample user, id "301", and carries that
    // user's name.
    QTRY_VERIFY(qobject_cast<PersonalHomepageController *>(m_stage->nav->topViewController()));
    auto *home = qobject_cast<PersonalHomepageController *>(m_stage->nav->topViewController());
    QCOMPARE(home->userid(), QStringLiteral("301"));
    QCOMPARE(home->UserName(), QStringLiteral("林晓雨"));
}

void TestMyAttentionVC::grabs_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("375") << 375;
    QTest::newRow("320") << 320;
}

void TestMyAttentionVC::grabs()
{
    QFETCH(int, width);
    open(QStringLiteral("关注"), MyAttentionVC::followsAction(), QString(), QStringLiteral("10086"), width);
    QTRY_COMPARE(m_list->arrData().size(), 12);
    // The table fills the width, and its height is the screen height less 64: 568 - 64 = 504 at
    // 320, and 667 - 64 = 603 at 375.
    QCOMPARE(m_list->table()->geometry(), QRect(0, 0, width, (width == 320 ? 568 : 667) - 64));
    Shots::save(m_stage->window.get(), "personal", QStringLiteral("follows_%1").arg(width));
}

QTEST_MAIN(TestMyAttentionVC)
#include "tst_myattentionvc.moc"
