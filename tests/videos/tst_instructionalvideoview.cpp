/*
 * Drives the teaching-video page against a local test server and checks what the page asks for and
 * what it shows. Each test opens tab 1 with showTab and finds the page with showTeaching. It then
 * taps the top bar's buttons and the rows of the drop-downs, and reads back the parameters sent
 * for actions 6210 and 6203 through paramMaps and requestsFor. init builds a fresh Scope, whose
 * server serves the media samples, and saves the shared TeachingVideoScreens. cleanup puts those
 * page makers back before the Scope is dropped. Animations stay off except where a test times the
 * panels.
 */
#include "TeachingTestKit.h"
#include "VideoTestKit.h"

#include "core/app/StartupExchanges.h"
#include "kit/list/NoContentTipsView.h"
#include "platform/services/AppPaths.h"
#include "platform/services/PlistIO.h"
#include "platform/ui/Animations.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/Window.h"
#include "videos/InstructionalChooseView.h"
#include "videos/InstructionalCollectionCell.h"
#include "videos/InstructionalSearchController.h"
#include "videos/InstructionalShaiXuanView.h"
#include "videos/TeachingVideoScreens.h"

#include "HostileCovers.h"
#include "Shots.h"
#include "Waits.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>

using namespace ShellTestKit;
using namespace DrawerFixture;
using namespace TeachingTestKit;

namespace {
// The date written to both the settings file and the label cache; labelCache also expects the
// refreshed cache to carry this date.
const QString kTeachingDate = QStringLiteral("2016-05-10 08:00:00");

// Stores the settings plist with a "Value" of compact JSON text that holds only the label update
// date, which labelCache's rows compare against the cache's date.
void storeTeachingSettingsDate(const QString &date)
{
    const QJsonObject value{{QStringLiteral("EduVideoLabelUpdateDate"), date}};
    PlistIO::write(StartupExchanges::settingsFilePath(),
                   QVariantMap{{QStringLiteral("Value"),
                                QString::fromUtf8(QJsonDocument(value).toJson(QJsonDocument::Compact))}});
}

// Path of the label cache plist among the app's documents; the cache writer and labelCache's
// read-back both use it.
QString teachingCachePath()
{
    return AppPaths::documentFile(QStringLiteral("/Jiaoxueshipin.plist"));
}

// The kept labels "旧一", "旧二" under the date, as a dictionary or as JSON text under "Value".
void storeTeachingCache(const QString &date, bool asText)
{
    const QJsonArray groups{
        QJsonObject{{QStringLiteral("ID"), 91}, {QStringLiteral("Name"), QStringLiteral("旧一")}},
        QJsonObject{{QStringLiteral("ID"), 92}, {QStringLiteral("Name"), QStringLiteral("旧二")}}};
    const QJsonObject value{{QStringLiteral("EduVideoLabelUpdateDate"), date},
                            {QStringLiteral("ALLLabel"), groups}};
    // With asText the same object is stored as a compact JSON string, otherwise as a nested plist
    // dictionary, so both forms the page may meet are covered.
    const QVariant stored =
        asText ? QVariant(QString::fromUtf8(QJsonDocument(value).toJson(QJsonDocument::Compact)))
               : QVariant(value.toVariantMap());
    PlistIO::write(teachingCachePath(), QVariantMap{{QStringLiteral("Value"), stored}});
}

// Keeps row order and includes the leading "全部" row, so the comparisons below list it first.
QStringList rowTexts(RenQunRows *rows)
{
    QStringList texts;
    for (const RenQunTableViewFrame &frame : rows->rows())
        texts << frame.qdRenQimModel().RenQunM_Content;
    return texts;
}

// Every cell in view shows its cover, not the placeholder.
bool teachingCoversShown(InstructionalScrollerView *list)
{
    // An empty list counts as not shown, so QTRY_VERIFY keeps polling until cells exist and every
    // one has a picture.
    const QList<CollectionViewCell *> cells = list->instructionalCollection()->visibleCells();
    return !cells.isEmpty() && std::all_of(cells.begin(), cells.end(), [](CollectionViewCell *cell) {
        return !static_cast<InstructionalCollectionCell *>(cell)->instructional_Picture()->image().isNull();
    });
}

// The drop-downs open and close by changing height, so being visible alone does not make a panel
// open; its height must also be above zero.
bool panelOpen(QWidget *panel)
{
    return panel->isVisible() && panel->height() > 0;
}
} // namespace

class TestInstructionalVideoView : public QObject
{
    Q_OBJECT
private slots:
    // Off for the whole run so panels reach their final height at once and tests can poll sizes.
    void initTestCase() { Animations::setEnabled(false); }
    void init()
    {
        // Built for each test and reset in cleanup, so replies, faults and request logs set on the
        // server never carry into the next test.
        m_scope = std::make_unique<Scope>();
        m_scope->server().setMediaFolder(QFINDTESTDATA("../../testserver/samples/files/media"));
        // A copy of the page makers taken before the test body can replace one, as
        // tappedVideoOpensItsPage does.
        m_videoScreens = TeachingVideoScreens::shared();
    }
    void cleanup()
    {
        // Restored while the test's objects are still being torn down, so a replaced
        // collectionPage, whose lambda refers to a local of the finished test, is not called
        // later.
        TeachingVideoScreens::shared() = m_videoScreens;
        // Switched off again because panelsOpenAndCloseOverTheirTime enables animations, and a
        // failing check there returns before that test turns them off.
        Animations::setEnabled(false);
        m_scope.reset();
    }

    void choicesReloadWithAllThreeValues_data();
    void choicesReloadWithAllThreeValues();
    void catcherAndTickedRowSendNothing();
    void panelsOpenAndCloseOverTheirTime_data();
    void panelsOpenAndCloseOverTheirTime();
    void searchButtonOpensNoPanel();
    void labelCache_data();
    void labelCache();
    void labelsWithoutGroupsAreAskedAgainOnOpening_data();
    void labelsWithoutGroupsAreAskedAgainOnOpening();
    void lateReplyOfAnEarlierFilterLeavesTheNewRows();
    void pagingAndAFailedFurtherPage_data();
    void pagingAndAFailedFurtherPage();
    void tappedVideoOpensItsPage();
    void anUnbelievableCoverKeepsTheGridInReach_data();
    void anUnbelievableCoverKeepsTheGridInReach();

private:
    LocalServer &server() { return m_scope->server(); }
    std::unique_ptr<Scope> m_scope;
    // The video pages' makers as start-up set them, back after each test.
    TeachingVideoScreens m_videoScreens;
};

void TestInstructionalVideoView::choicesReloadWithAllThreeValues_data()
{
    QTest::addColumn<QSizeF>("screen");
    // Each row runs the whole flow on one screen size; the width also goes into the screenshot
    // names.
    QTest::newRow("375") << ScreenMetrics::defaultSize;
    QTest::newRow("320") << ScreenMetrics::narrowSize;
}

void TestInstructionalVideoView::choicesReloadWithAllThreeValues()
{
    QFETCH(QSizeF, screen);
    ScreenMetrics::setSize(screen);
    const QString width = QString::number(int(screen.width()));
    TabShell tabs = showTab(1);
    InstructionalVideoView *teaching = showTeaching(tabs);
    QVERIFY(teaching);
    // Opening the page sends exactly one list request, carrying label "0" and the first audience
    // and order values.
    QCOMPARE(paramMaps(server(), QStringLiteral("6210")), QList<QVariantMap>{filterParam("0", 0, 0)});
    // The first page of the sample reply holds 20 videos.
    QCOMPARE(teaching->listScrollerView()->count(), 20);
    QCOMPARE(labelButtonText(teaching), QStringLiteral("筛选/全部"));
    // Covers come from the server.
    QTRY_VERIFY(teachingCoversShown(teaching->listScrollerView()));
    Shots::save(tabs.window.get(), "videos", "teaching_list_" + width);

    // Audience 进阶.
    tapBar(teaching, InstrictionalTopTypeView::renqunTag);
    QTRY_VERIFY(panelOpen(teaching->renQunChooseView()));
    QCOMPARE(teaching->renQunChooseView()->height(), 160);
    QCOMPARE(glyphs(teaching).at(1), QStringLiteral("?"));
    Shots::save(tabs.window.get(), "videos", "teaching_audience_" + width);
    tapRow(teaching->renQunChooseView()->rows(), 2);
    // Only the audience value moves to 2; label and order keep their earlier values.
    QTRY_COMPARE(paramMaps(server(), QStringLiteral("6210")).last(), filterParam("0", 2, 0));
    QTRY_VERIFY(!teaching->chooseBackView()->isVisible());
    // The choice closes the panel, and all three bar glyphs return to the en dash with no button
    // left selected.
    QCOMPARE(glyphs(teaching), QStringList(3, QStringLiteral("\u2013")));
    QVERIFY(!anySelected(teaching));

    // Order 热度: the audience stays.
    tapBar(teaching, InstrictionalTopTypeView::paixuTag);
    QTRY_VERIFY(panelOpen(teaching->paiXuChooseView()));
    QCOMPARE(teaching->paiXuChooseView()->height(), 80);
    Shots::save(tabs.window.get(), "videos", "teaching_order_" + width);
    tapRow(teaching->paiXuChooseView()->rows(), 1);
    // Order becomes 1 while audience 2 from the last choice is still sent.
    QTRY_COMPARE(paramMaps(server(), QStringLiteral("6210")).last(), filterParam("0", 2, 1));
    QCOMPARE(glyphs(teaching), QStringList(3, QStringLiteral("\u2013")));

    // A label keeps both codes and names itself on the bar.
    tapBar(teaching, InstrictionalTopTypeView::typeTag);
    InstructionalShaiXuanView *labels = teaching->shaiXuanLieBiaoViewOne();
    QTRY_VERIFY(panelOpen(labels));
    // Seven rows, "全部" plus the six fetched labels; QTRY because the labels may still be arriving
    // when the panel opens.
    QTRY_COMPARE(rowTexts(labels->rows()).size(), 7);
    // The label panel is half the window's height, allowing half a pixel for rounding.
    QVERIFY(qAbs(labels->height() - tabs.window->height() / 2.0) <= 0.5);
    Shots::save(tabs.window.get(), "videos", "teaching_labels_" + width);
    tapRow(labels->rows(), 3);
    // Row 3 sends label code 603, and audience 2 and order 1 from the earlier choices still go
    // with it.
    QTRY_COMPARE(paramMaps(server(), QStringLiteral("6210")).last(), filterParam("603", 2, 1));
    QCOMPARE(labelButtonText(teaching), QStringLiteral("筛选/速写"));
    // The filtered reply has 6 videos, which replace the previous 20.
    QTRY_COMPARE(teaching->listScrollerView()->count(), 6);

    // "全部" again.
    tapBar(teaching, InstrictionalTopTypeView::typeTag);
    QTRY_VERIFY(panelOpen(labels));
    // Row 0 is "全部", so label "0" is sent again while the other two values stay.
    tapRow(labels->rows(), 0);
    QTRY_COMPARE(paramMaps(server(), QStringLiteral("6210")).last(), filterParam("0", 2, 1));
    QCOMPARE(labelButtonText(teaching), QStringLiteral("筛选/全部"));
    QCOMPARE(glyphs(teaching), QStringList(3, QStringLiteral("\u2013")));
    QVERIFY(!anySelected(teaching));
    // The other two buttons keep their texts.
    QCOMPARE(teaching->instrictionalTopTypeView()
                 ->button(InstrictionalTopTypeView::renqunTag)
                 ->leftLable()
                 ->text(),
             QStringLiteral("适合人群"));
}

void TestInstructionalVideoView::catcherAndTickedRowSendNothing()
{
    TabShell tabs = showTab(1);
    InstructionalVideoView *teaching = showTeaching(tabs);
    QVERIFY(teaching);
    // Waits for the start-up replies, so the page's own first load cannot reach the request log
    // that is cleared below.
    QTRY_VERIFY(Waits::repliesHandled());
    InstructionalChooseView *audience = teaching->renQunChooseView();

    // A tap beside the open drop-down closes it and sends nothing.
    tapBar(teaching, InstrictionalTopTypeView::renqunTag);
    QTRY_VERIFY(panelOpen(audience));
    QVERIFY(teaching->chooseBackView()->isVisible());
    // Clears the log so that only requests caused by the tap outside would count.
    server().clearRequests();
    // The point lies well below the audience panel, which ends 108 + 160 = 268 px down, so the tap
    // lands on the back view behind it.
    Touch::tapAt(tabs.window.get(), QPoint(tabs.window->width() / 2, tabs.window->height() - 80));
    QTRY_VERIFY(!teaching->chooseBackView()->isVisible());
    QVERIFY(!panelOpen(audience));
    QVERIFY(!anySelected(teaching));
    QVERIFY(m_scope->server().requestsFor(QStringLiteral("6210")).isEmpty());

    // The ticked row sends nothing and the drop-down stays open.
    tapBar(teaching, InstrictionalTopTypeView::renqunTag);
    QTRY_VERIFY(panelOpen(audience));
    // Row 1 is not the ticked row yet, so exactly one list request goes out and the panel closes.
    tapRow(audience->rows(), 1);
    QTRY_COMPARE(server().requestsFor(QStringLiteral("6210")).size(), 1);
    QTRY_VERIFY(!panelOpen(audience));
    tapBar(teaching, InstrictionalTopTypeView::renqunTag);
    QTRY_VERIFY(panelOpen(audience));
    QCOMPARE(audience->rows()->tickedRow(), 1);
    tapRow(audience->rows(), 1);
    // holdsFor requires the count to stay at 1 for the full 150 ms, because a request could still
    // arrive some time after the tap.
    QVERIFY(Waits::holdsFor(150, [&] { return server().requestsFor(QStringLiteral("6210")).size() == 1; }));
    QVERIFY(panelOpen(audience));
    QVERIFY(teaching->chooseBackView()->isVisible());
}

void TestInstructionalVideoView::panelsOpenAndCloseOverTheirTime_data()
{
    QTest::addColumn<int>("tag");
    QTest::addColumn<int>("height"); // 0: half the window's
    QTest::newRow("label") << int(InstrictionalTopTypeView::typeTag) << 0;
    QTest::newRow("audience") << int(InstrictionalTopTypeView::renqunTag) << 160;
    QTest::newRow("order") << int(InstrictionalTopTypeView::paixuTag) << 80;
}

void TestInstructionalVideoView::panelsOpenAndCloseOverTheirTime()
{
    QFETCH(int, tag);
    QFETCH(int, height);
    TabShell tabs = showTab(1);
    InstructionalVideoView *teaching = showTeaching(tabs);
    QVERIFY(teaching);
    // Maps the bar tag to the drop-down that this tag opens.
    QWidget *panel = tag == InstrictionalTopTypeView::typeTag
                         ? static_cast<QWidget *>(teaching->shaiXuanLieBiaoViewOne())
                     : tag == InstrictionalTopTypeView::renqunTag ? teaching->renQunChooseView()
                                                                  : teaching->paiXuChooseView();
    // A height of 0 in the data means half the window, for example a window 667 high gives
    // qRound(333.5) = 334.
    const int open = height > 0 ? height : qRound(tabs.window->height() / 2.0);
    // Enabled only here, so that opening and closing take time the clock can measure.
    Animations::setEnabled(true);
    QElapsedTimer clock;
    clock.start();
    tapBar(teaching, tag);
    QTRY_COMPARE(panel->height(), open);
    // Time from the tap until the panel reaches its full height.
    const qint64 opening = clock.elapsed();
    // Under the bar, across the window.
    QCOMPARE(panel->geometry().topLeft(), QPoint(0, 108));
    QCOMPARE(panel->width(), tabs.window->width());
    clock.restart();
    // 20 px above the bottom is below every panel, so the tap lands on the back view.
    Touch::tapAt(tabs.window.get(), QPoint(tabs.window->width() / 2, tabs.window->height() - 20));
    QVERIFY(teaching->chooseBackView()->isVisible()); // until the drop-down is closed
    QTRY_VERIFY(!teaching->chooseBackView()->isVisible());
    const qint64 closing = clock.elapsed();
    Animations::setEnabled(false);
    // Once closing is done the panel keeps no height.
    QCOMPARE(panel->height(), 0);
    // Both stages must take at least 150 ms; on failure the message prints both times.
    QVERIFY2(opening >= 150 && closing >= 150, qPrintable(QStringLiteral("%1 %2").arg(opening).arg(closing)));
}

void TestInstructionalVideoView::searchButtonOpensNoPanel()
{
    TabShell tabs = showTab(1);
    InstructionalVideoView *teaching = showTeaching(tabs);
    QVERIFY(teaching);
    // The search tag presents a navigation controller whose root is the search screen, instead of
    // opening a drop-down.
    tapBar(teaching, InstrictionalTopTypeView::sousuoTag);
    QTRY_VERIFY(tabs.shell->presentedViewController());
    auto *nav = qobject_cast<NavigationController *>(tabs.shell->presentedViewController());
    QVERIFY(nav);
    QVERIFY(qobject_cast<InstructionalSearchController *>(nav->viewControllers().first()));
    QVERIFY(!teaching->chooseBackView()->isVisible());
    QVERIFY(!anySelected(teaching));
    for (QWidget *panel : {static_cast<QWidget *>(teaching->shaiXuanLieBiaoViewOne()),
                           static_cast<QWidget *>(teaching->renQunChooseView()),
                           static_cast<QWidget *>(teaching->paiXuChooseView())})
        QVERIFY(!panelOpen(panel));
}

void TestInstructionalVideoView::labelCache_data()
{
    QTest::addColumn<QString>("settingsDate"); // "" stores no settings file
    QTest::addColumn<QString>("cacheDate");    // "" stores no cache
    QTest::addColumn<bool>("cacheAsText");
    QTest::addColumn<bool>("asks");
    // Only when both dates exist and match is the cache used without asking the server, and both
    // stored forms of "Value" count.
    QTest::newRow("equal, dictionary") << kTeachingDate << kTeachingDate << false << false;
    QTest::newRow("equal, JSON text") << kTeachingDate << kTeachingDate << true << false;
    QTest::newRow("differ") << kTeachingDate << "2016-04-01 08:00:00" << false << true;
    QTest::newRow("no settings") << "" << kTeachingDate << false << true;
    QTest::newRow("no cache") << kTeachingDate << "" << false << true;
}

void TestInstructionalVideoView::labelCache()
{
    QFETCH(QString, settingsDate);
    QFETCH(QString, cacheDate);
    QFETCH(bool, cacheAsText);
    QFETCH(bool, asks);
    // An empty date means the file is never written, so the page finds none.
    if (!settingsDate.isEmpty())
        storeTeachingSettingsDate(settingsDate);
    if (!cacheDate.isEmpty())
        storeTeachingCache(cacheDate, cacheAsText);
    TabShell tabs = showTab(1);
    InstructionalVideoView *teaching = showTeaching(tabs);
    QVERIFY(teaching);
    RenQunRows *rows = teaching->shaiXuanLieBiaoViewOne()->rows();
    // More than the "全部" row means the labels have arrived, either from the cache or from the
    // server.
    QTRY_VERIFY(rows->rows().size() > 1);
    // The label request goes out once when the cache is stale or missing, and never when it is
    // current.
    QCOMPARE(server().requestsFor(QStringLiteral("6203")).size(), asks ? 1 : 0);
    if (asks) {
        // The label request is sent with no parameters.
        QCOMPARE(paramMaps(server(), QStringLiteral("6203")).first(), QVariantMap());
        QCOMPARE(rowTexts(rows), (QStringList{"全部", "素描", "色彩", "速写", "声乐", "舞蹈", "书法"}));
        // The parsed "Value" is kept, a dictionary whose date the next start compares.
        const QVariant kept = PlistIO::readDictionary(teachingCachePath()).value(QStringLiteral("Value"));
        // After a fetch, the kept "Value" is a plist dictionary rather than JSON text, and it
        // carries the reply's date.
        QCOMPARE(kept.typeId(), QMetaType::QVariantMap);
        QCOMPARE(kept.toMap().value(QStringLiteral("EduVideoLabelUpdateDate")).toString(), kTeachingDate);
    } else {
        // The rows come from the cache: "全部" first, then the cached names in their order.
        QCOMPARE(rowTexts(rows), (QStringList{"全部", "旧一", "旧二"}));
    }
    // Whatever the rows came from, "全部" at row 0 starts ticked.
    QCOMPARE(rows->tickedRow(), 0);
}

void TestInstructionalVideoView::labelsWithoutGroupsAreAskedAgainOnOpening_data()
{
    QTest::addColumn<bool>("reset"); // the connection is reset, else the server answers body
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("toast"); // "" for none
    QTest::addColumn<QStringList>("rows");
    // An empty group list leaves only the "全部" row and shows no toast.
    QTest::newRow("no groups") << false
                               << LocalServer::successReply(QVariantMap{{"ALLLabel", QVariantList()}})
                               << QString() << QStringList{QStringLiteral("全部")};
    // A reset connection and a "null" Value each toast a failure and leave no rows at all, while
    // refusal code 10001 leaves no rows and shows no toast.
    QTest::newRow("no reply") << true << QByteArray() << QStringLiteral("操作失败，请在好网络环境下重试")
                              << QStringList();
    QTest::newRow("null value") << false << QByteArray(R"({"Code":"10000","Value":"null"})")
                                << QStringLiteral("加载失败，请在好网络环境下重试") << QStringList();
    QTest::newRow("refused") << false << QByteArray(R"({"Code":"10001","Value":""})") << QString()
                             << QStringList();
}

void TestInstructionalVideoView::labelsWithoutGroupsAreAskedAgainOnOpening()
{
    QFETCH(bool, reset);
    QFETCH(QByteArray, body);
    QFETCH(QString, toast);
    QFETCH(QStringList, rows);
    // Either the connection fails, or the given body comes back for the label request.
    if (reset)
        server().setFault(QStringLiteral("6203"), LocalServer::Fault::Reset);
    else
        server().setReply(QStringLiteral("6203"), body);
    TabShell tabs = showTab(1);
    InstructionalVideoView *teaching = showTeaching(tabs);
    QVERIFY(teaching);
    RenQunRows *labelRows = teaching->shaiXuanLieBiaoViewOne()->rows();
    QTRY_VERIFY(Waits::repliesHandled());
    QTRY_COMPARE(server().requestsFor(QStringLiteral("6203")).size(), 1);
    // Waits for the toast to show and then to leave, so it no longer lies over the page for the
    // taps below.
    if (!toast.isEmpty()) {
        QTRY_VERIFY(VideoTestKit::toastTexts(tabs.window.get()).contains(toast));
        QTRY_VERIFY(VideoTestKit::toastTexts(tabs.window.get()).isEmpty());
    }
    QCOMPARE(rowTexts(labelRows), rows);
    // When no rows came, no label cache file may have been written.
    QVERIFY(!QFile::exists(teachingCachePath()) || !rows.isEmpty());
    server().clearFaults();
    // Clearing the faults sends nothing by itself; only opening the panel asks again.
    QCOMPARE(server().requestsFor(QStringLiteral("6203")).size(), 1);
    // The server has labels again: opening the panel asks once more.
    QFile sample(QFINDTESTDATA("../../testserver/samples/6203.json"));
    QVERIFY(sample.open(QIODevice::ReadOnly));
    // From here on the label request is answered with the sample's labels.
    server().setReply(QStringLiteral("6203"), sample.readAll());
    tapBar(teaching, InstrictionalTopTypeView::typeTag);
    // Opening the panel while no groups are held sends a second label request and fills in seven
    // rows.
    QTRY_COMPARE(rowTexts(labelRows).size(), 7);
    QCOMPARE(server().requestsFor(QStringLiteral("6203")).size(), 2);
    // Once they came, opening again asks nothing.
    Touch::tapAt(tabs.window.get(), QPoint(tabs.window->width() / 2, tabs.window->height() - 40));
    QTRY_VERIFY(!teaching->chooseBackView()->isVisible());
    tapBar(teaching, InstrictionalTopTypeView::typeTag);
    // The groups are held now, so reopening the panel sends no third request within 100 ms.
    QVERIFY(Waits::holdsFor(100, [&] { return server().requestsFor(QStringLiteral("6203")).size() == 2; }));
}

void TestInstructionalVideoView::lateReplyOfAnEarlierFilterLeavesTheNewRows()
{
    // The first list request is answered only after the 700 ms slow delay.
    server().setSlowDelay(700);
    server().setFault(QStringLiteral("6210"), LocalServer::Fault::Slow);
    TabShell tabs = showTab(1);
    auto *videos = tabs.root<VideoPageVC>();
    InstructionalVideoView *teaching = videos->instructionalVideoView();
    // The fault is cleared once the first request is logged, so later list requests answer at once
    // while the first is still on its way.
    QTRY_COMPARE(server().requestsFor(QStringLiteral("6210")).size(), 1);
    server().clearFaults();
    SegmentedControl *segments = videos->segmentedControl();
    Touch::tap(segments, segments->segmentRect(1).center().toPoint());
    tapBar(teaching, InstrictionalTopTypeView::renqunTag);
    QTRY_VERIFY(panelOpen(teaching->renQunChooseView()));
    tapRow(teaching->renQunChooseView()->rows(), 2);
    InstructionalScrollerView *list = teaching->listScrollerView();
    // The 8 rows come from the quick reply to the audience-2 filter.
    QTRY_COMPARE(list->count(), 8);
    // The first filter's 20 rows would have come by now.
    QVERIFY(Waits::holdsFor(900, [&] { return list->count() == 8; }));
    // The first title starts with "进阶", which shows the new filter's rows were kept.
    QVERIFY(
        list->frameAt(0).qdInstructionalModel().InstructionalM_VideoTitle.startsWith(QStringLiteral("进阶")));
}

void TestInstructionalVideoView::pagingAndAFailedFurtherPage_data()
{
    QTest::addColumn<bool>("reset"); // the connection is reset, else the server answers body
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("toast");
    QTest::newRow("no reply") << true << QByteArray() << QStringLiteral("请求数据失败");
    QTest::newRow("refused") << false << QByteArray(R"({"Code":"10001","Value":""})")
                             << QStringLiteral("请求数据失败");
    QTest::newRow("null value") << false << QByteArray(R"({"Code":"10000","Value":"null"})")
                                << QStringLiteral("加载失败，请在好网络环境下重试");
}

void TestInstructionalVideoView::pagingAndAFailedFurtherPage()
{
    QFETCH(bool, reset);
    QFETCH(QByteArray, body);
    QFETCH(QString, toast);
    TabShell tabs = showTab(1);
    InstructionalVideoView *teaching = showTeaching(tabs);
    QVERIFY(teaching);
    InstructionalScrollerView *list = teaching->listScrollerView();
    // A failed page 2 shows the failure, keeps the rows and gives its number back.
    if (reset)
        server().setFault(QStringLiteral("6210"), LocalServer::Fault::Reset);
    else
        server().setReply(QStringLiteral("6210"), body);
    // Pulling up at the bottom asks for page 2, which fails in the way the row sets.
    VideoTestKit::pullUp(list->instructionalCollection());
    QTRY_VERIFY(VideoTestKit::toastTexts(tabs.window.get()).contains(toast));
    // The 20 rows of page 1 stay.
    QCOMPARE(list->count(), 20);
    server().clearFaults();
    QFile pageTwo(QFINDTESTDATA("../../testserver/samples/6210@PageIndex=2.json"));
    QVERIFY(pageTwo.open(QIODevice::ReadOnly));
    server().setReply(QStringLiteral("6210"), pageTwo.readAll());
    // Waits for the failure toast to leave before pulling again.
    QTRY_VERIFY(VideoTestKit::toastTexts(tabs.window.get()).isEmpty());
    VideoTestKit::pullUp(list->instructionalCollection());
    // Page 2 from the sample adds 5 rows: 20 + 5 = 25.
    QTRY_COMPARE(list->count(), 25);
    const QList<QVariantMap> sent = paramMaps(server(), QStringLiteral("6210"));
    // The last two requests, the failed one and the retry, both ask for page 2, so the failed
    // page's number was given back rather than skipped.
    QCOMPARE(sent.mid(sent.size() - 2), QList<QVariantMap>(2, filterParam("0", 0, 0, 2)));
    // 25 held: the last page was short, a pull-up asks nothing.
    const qsizetype asked = server().requestsFor(QStringLiteral("6210")).size();
    VideoTestKit::pullUp(list->instructionalCollection());
    QVERIFY(
        Waits::holdsFor(150, [&] { return server().requestsFor(QStringLiteral("6210")).size() == asked; }));
    // A filter change starts again from page 1 and replaces the rows.
    tapBar(teaching, InstrictionalTopTypeView::paixuTag);
    QTRY_VERIFY(panelOpen(teaching->paiXuChooseView()));
    tapRow(teaching->paiXuChooseView()->rows(), 0);
    // The request after the order change carries page 1 again.
    QTRY_COMPARE(paramMaps(server(), QStringLiteral("6210")).last(), filterParam("0", 0, 2, 1));
}

void TestInstructionalVideoView::tappedVideoOpensItsPage()
{
    // Receives the model that the replaced maker is handed.
    InstructionalCollectionModel opened;
    // Replaces the page maker, so the test sees which video was handed over and gets a plainly
    // titled page to find on the stack; cleanup restores the saved makers.
    TeachingVideoScreens::shared().collectionPage = [&opened](const InstructionalCollectionModel &video) {
        opened = video;
        auto *page = new PublicController;
        page->setTitle(QStringLiteral("teaching page"));
        return page;
    };
    TabShell tabs = showTab(1);
    InstructionalVideoView *teaching = showTeaching(tabs);
    QVERIFY(teaching);
    MyCollectionView *grid = teaching->listScrollerView()->instructionalCollection();
    QTRY_VERIFY(!grid->visibleCells().isEmpty());
    // The point (40, 40) falls inside the first cell, the sample's first video.
    Touch::tap(grid, QPoint(40, 40));
    // The page is pushed onto the tab's own navigation stack, above its root.
    QTRY_COMPARE(tabs.nav->viewControllers().size(), 2);
    QCOMPARE(tabs.nav->viewControllers().last()->title(), QStringLiteral("teaching page"));
    QCOMPARE(opened.InstructionalM_MsgID, QStringLiteral("3000"));
    QCOMPARE(opened.InstructionalM_VideoTitle, QStringLiteral("素描静物：陶罐与水果"));
}

void TestInstructionalVideoView::anUnbelievableCoverKeepsTheGridInReach_data()
{
    // Adds the width and height rows that the test reads as QJsonValue columns.
    HostileCovers::addRows();
}

void TestInstructionalVideoView::anUnbelievableCoverKeepsTheGridInReach()
{
    QFETCH(QJsonValue, width);
    QFETCH(QJsonValue, height);
    QFile pageOne(QFINDTESTDATA("../../testserver/samples/6210.json"));
    QVERIFY(pageOne.open(QIODevice::ReadOnly));
    // The sample's page 1, with the first video's cover size replaced by this row's values.
    server().setReply(
        QStringLiteral("6210"),
        HostileCovers::withFirstCover(pageOne.readAll(), QStringLiteral("VideoList"), width, height));
    TabShell tabs = showTab(1);
    InstructionalVideoView *teaching = showTeaching(tabs);
    QVERIFY(teaching);
    InstructionalScrollerView *list = teaching->listScrollerView();
    MyCollectionView *grid = list->instructionalCollection();
    QCOMPARE(list->count(), 20);
    // Drawn 16:9 like a cover without a size: the grid stays a few screens tall.
    const InstructionalCollectionFrame &first = list->frameAt(0);
    // 0.5625 is 9/16, so a picture 160 wide is drawn 90 high.
    QCOMPARE(first.instructionalF_Picture().height(), first.instructionalF_Picture().width() * 0.5625);
    // The content must be less than ten grid heights tall; on failure the message prints the
    // height.
    QVERIFY2(grid->contentSize().height() < 10 * grid->height(),
             qPrintable(QString::number(grid->contentSize().height())));
    // The end is in reach, and a pull-up there brings the next page.
    QFile pageTwo(QFINDTESTDATA("../../testserver/samples/6210@PageIndex=2.json"));
    QVERIFY(pageTwo.open(QIODevice::ReadOnly));
    server().setReply(QStringLiteral("6210"), pageTwo.readAll());
    // A pull-up at the end brings page 2's 5 further rows.
    VideoTestKit::pullUp(grid);
    QTRY_COMPARE(list->count(), 25);
}

QTEST_MAIN(TestInstructionalVideoView)
#include "tst_instructionalvideoview.moc"
