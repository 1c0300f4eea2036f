/*
 * Drives the teaching tab's search screen, presented from the teaching page's search glyph,
 * against the local server. Each test opens the teaching tab and presents the search screen. It
 * then types into the field, searches by the glyph or the return key, and pulls the grid up or
 * down. Checks are on the list's count, its empty tip, and the parameters the server recorded for
 * search and filter requests.
 */
#include "TeachingTestKit.h"
#include "VideoTestKit.h"

#include "kit/list/NoContentTipsView.h"
#include "platform/ui/Animations.h"
#include "platform/ui/BoxView.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"
#include "videos/InstructionalSearchController.h"

#include "Shots.h"
#include "Waits.h"

#include <QApplication>
#include <QLineEdit>

using namespace ShellTestKit;
using namespace DrawerFixture;
using namespace TeachingTestKit;

namespace {
// The page index is sent as text, and the page size is fixed at 20, matching the first page count
// the tests wait for.
QVariantMap searchParam(const QString &word, int page = 1)
{
    return {{QStringLiteral("SearchKey"), word},
            {QStringLiteral("PageIndex"), QString::number(page)},
            {QStringLiteral("ShowIndexNum"), QStringLiteral("20")}};
}
} // namespace

class TestInstructionalSearchController : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Animations::setEnabled(false); }
    void init()
    {
        m_scope = std::make_unique<Scope>();
        m_scope->server().setMediaFolder(QFINDTESTDATA("../../testserver/samples/files/media"));
    }
    void cleanup() { m_scope.reset(); }

    void searchesTheWordAsTyped_data();
    void searchesTheWordAsTyped();
    void emptyFieldClearsAndAPullRepeatsTheLastWord();
    void pullBeforeAnySearchLoadsEveryTeachingVideo();
    void backGlyphCloses();

private:
    // The search screen presented from the teaching page's search glyph.
    InstructionalSearchController *openSearch(const TabShell &tabs)
    {
        InstructionalVideoView *teaching = showTeaching(tabs);
        if (!teaching)
            return nullptr;
        // Each step returns null on timeout, so the caller's QVERIFY fails instead of using a
        // missing screen.
        tapBar(teaching, InstrictionalTopTypeView::sousuoTag);
        if (!QTest::qWaitFor([&] { return tabs.shell->presentedViewController() != nullptr; }))
            return nullptr;
        auto *nav = qobject_cast<NavigationController *>(tabs.shell->presentedViewController());
        // The search screen is the root of a navigation stack presented over the shell.
        auto *search =
            nav ? qobject_cast<InstructionalSearchController *>(nav->viewControllers().first()) : nullptr;
        if (search && !QTest::qWaitFor([&] { return search->view()->isVisible(); }))
            return nullptr;
        return search;
    }
    LocalServer &server() { return m_scope->server(); }
    std::unique_ptr<Scope> m_scope;
};

void TestInstructionalSearchController::searchesTheWordAsTyped_data()
{
    QTest::addColumn<QSizeF>("screen");
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("byReturnKey");
    QTest::newRow("375, glyph") << ScreenMetrics::defaultSize << QStringLiteral("素描") << false;
    QTest::newRow("320, return key") << ScreenMetrics::narrowSize << QStringLiteral("素描") << true;
    // Whitespace is searched as typed, not trimmed.
    QTest::newRow("spaces stay") << ScreenMetrics::defaultSize << QStringLiteral("   ") << false;
}

void TestInstructionalSearchController::searchesTheWordAsTyped()
{
    QFETCH(QSizeF, screen);
    QFETCH(QString, word);
    QFETCH(bool, byReturnKey);
    ScreenMetrics::setSize(screen);
    TabShell tabs = showTab(1);
    InstructionalSearchController *search = openSearch(tabs);
    QVERIFY(search);
    QCOMPARE(search->inputField()->placeholderText(), QStringLiteral("搜索教学视频"));
    InstructionalScrollerView *list = search->listScrollerView();
    // Nothing is asked before the first search; the tip shows.
    QVERIFY(list->instructionalNocontTips()->isVisible());
    QVERIFY(server().requestsFor(QStringLiteral("6208")).isEmpty());
    const QString width = QString::number(int(screen.width()));
    // This row runs at 375 too, so saving would overwrite the 375 screenshots, which are named
    // only by width.
    if (QTest::currentDataTag() != QByteArray("spaces stay"))
        Shots::save(tabs.window.get(), "videos", "teaching_search_empty_" + width);

    QVERIFY(Touch::commit(search->inputField(), word));
    if (byReturnKey)
        Touch::key(Qt::Key_Return);
    else
        Touch::tap(search->searchButton());
    QTRY_COMPARE(list->count(), 20);
    QCOMPARE(paramMaps(server(), QStringLiteral("6208")), QList<QVariantMap>{searchParam(word)});
    QVERIFY(!list->instructionalNocontTips()->isVisible());
    QTRY_VERIFY(!list->instructionalCollection()->visibleCells().isEmpty());
    if (QTest::currentDataTag() != QByteArray("spaces stay"))
        Shots::save(tabs.window.get(), "videos", "teaching_search_" + width);
    // The next page follows the same word.
    VideoTestKit::pullUp(list->instructionalCollection());
    // The pull loads page 2 of the same word, raising the count from 20 to 23.
    QTRY_COMPARE(list->count(), 23);
    QCOMPARE(paramMaps(server(), QStringLiteral("6208")).last(), searchParam(word, 2));
}

void TestInstructionalSearchController::emptyFieldClearsAndAPullRepeatsTheLastWord()
{
    TabShell tabs = showTab(1);
    InstructionalSearchController *search = openSearch(tabs);
    QVERIFY(search);
    InstructionalScrollerView *list = search->listScrollerView();
    QVERIFY(Touch::commit(search->inputField(), QStringLiteral("素描")));
    Touch::tap(search->searchButton());
    QTRY_COMPARE(list->count(), 20);

    // An empty field empties the list and shows the tip; nothing is asked.
    server().setSlowDelay(600);
    Touch::tap(search->inputField());
    // The cursor goes to the end, and two backspaces clear the two-character word.
    Touch::key(Qt::Key_End);
    Touch::key(Qt::Key_Backspace);
    Touch::key(Qt::Key_Backspace);
    QCOMPARE(search->inputField()->text(), QString());
    Touch::tap(search->searchButton());
    QTRY_COMPARE(list->count(), 0);
    QVERIFY(list->instructionalNocontTips()->isVisible());
    // Searching with an empty field sends nothing; the count stays at the first search's one
    // request.
    QCOMPARE(server().requestsFor(QStringLiteral("6208")).size(), 1);

    // A pull-down repeats the last word.
    VideoTestKit::pullDown(list->instructionalCollection());
    QTRY_COMPARE(list->count(), 20);
    QCOMPARE(paramMaps(server(), QStringLiteral("6208")).last(), searchParam(QStringLiteral("素描")));

    // A search still under way when the field is emptied never fills the list.
    server().setFault(QStringLiteral("6208"), LocalServer::Fault::Slow);
    VideoTestKit::pullDown(list->instructionalCollection());
    // The third request is held for 600 ms, and the field is still empty when the glyph is tapped.
    QTRY_COMPARE(server().requestsFor(QStringLiteral("6208")).size(), 3);
    Touch::tap(search->searchButton());
    QTRY_COMPARE(list->count(), 0);
    // 800 ms outlasts the 600 ms delay, so the late reply has arrived and must not refill the
    // list.
    QVERIFY(Waits::holdsFor(800, [&] { return list->count() == 0; }));
    QVERIFY(list->instructionalNocontTips()->isVisible());
}

void TestInstructionalSearchController::pullBeforeAnySearchLoadsEveryTeachingVideo()
{
    TabShell tabs = showTab(1);
    InstructionalSearchController *search = openSearch(tabs);
    QVERIFY(search);
    // The teaching page may already have sent filter requests, so only the rise in count is
    // checked.
    const qsizetype before = server().requestsFor(QStringLiteral("6210")).size();
    VideoTestKit::pullDown(search->listScrollerView()->instructionalCollection());
    QTRY_COMPARE(search->listScrollerView()->count(), 20);
    QCOMPARE(server().requestsFor(QStringLiteral("6210")).size(), before + 1);
    // With no word yet, a pull asks for the unfiltered teaching list and sends no search request.
    QCOMPARE(paramMaps(server(), QStringLiteral("6210")).last(), filterParam("0", 0, 0));
    QVERIFY(server().requestsFor(QStringLiteral("6208")).isEmpty());
}

void TestInstructionalSearchController::backGlyphCloses()
{
    TabShell tabs = showTab(1);
    InstructionalSearchController *search = openSearch(tabs);
    QVERIFY(search);
    QCOMPARE(search->leftBarButton()->title(), QStringLiteral("<"));
    Touch::tap(search->leftBarButton());
    // The glyph dismisses the whole presented stack.
    QTRY_VERIFY(!tabs.shell->presentedViewController());
}

QTEST_MAIN(TestInstructionalSearchController)
#include "tst_instructionalsearchcontroller.moc"
