/*
 * Tests for the label filter panel and the host that shows it from a filter bar. One group of
 * tests covers how the panel gets its label tree: it reads a kept plist file while that file's
 * update stamp matches the one in the settings file, and otherwise fetches from the local server.
 * A failed load changes neither the kept file nor the lists. The other group taps the group and
 * label tables and checks the list the host emits through labelListChosen, the bar's caption, and
 * the three-label limit of composer mode. Each test gets a fresh ServerFixture with reachability
 * forced on, and both are undone in cleanup.
 */
#include "themes/ThemeRequests.h"
#include "themes/labels/ShaiXuanLieBiaoView.h"
#include "themes/labels/ShaiXuanPanelHost.h"
#include "themes/labels/ShaiXuanShiTu.h"
#include "themes/labels/ShaiXuanTableCell.h"

#include "core/app/StartupExchanges.h"
#include "kit/ui/PubIconButton.h"
#include "kit/ui/QDAlerterView.h"
#include "net/request/postRequest.h"
#include "platform/services/AppPaths.h"
#include "platform/services/PlistIO.h"
#include "platform/services/Reachability.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include "ServerFixture.h"
#include "Shots.h"
#include "Touch.h"
#include "Waits.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Writing the same stamp into the settings and the kept tree makes the kept tree count as current.
const QString kStamp = QStringLiteral("2016-05-18 10:00:00");

// Builds a one-group tree, group ID 7 with one label ID 70, and adds the stamp under dateKey. This
// is the same shape the panel reads from a kept file. The JSON is compact so it can be stored as a
// string.
QByteArray treeValue(const QString &dateKey, const QString &date, const QString &groupName)
{
    // The whole tree goes under "ALLLabel", with the stamp as a sibling key, just as the tests
    // later compare it.
    const QVariantMap tree{
        {QStringLiteral("ALLLabel"),
         QVariantList{QVariantMap{
             {"ID", 7},
             {"Name", groupName},
             {"ParentLabelType", "3"},
             {"ThemeLabelList", QVariantList{QVariantMap{{"LabelID", 70}, {"LabelName", "甲"}}}}}}},
        {dateKey, date}};
    return QJsonDocument::fromVariant(tree).toJson(QJsonDocument::Compact);
}

// The settings map is turned into one JSON string under "Value" in shareAndUpdate.plist, the file
// the panel's stamp checks read.
void writeSettings(const QVariantMap &settings)
{
    PlistIO::write(AppPaths::documentFile("shareAndUpdate.plist"),
                   QVariantMap{{"Value", QString::fromUtf8(QJsonDocument::fromVariant(settings).toJson(
                                             QJsonDocument::Compact))}});
}

// Kept trees use the same wrapper: the JSON text under "Value" in the named documents file.
void writeCache(const QString &file, const QByteArray &value)
{
    PlistIO::write(AppPaths::documentFile(file), QVariantMap{{"Value", QString::fromUtf8(value)}});
}

// The majors of the sample question label tree ("2000").
constexpr int kSampleGroups = 8;

// A row whose cell is missing or is not a ShaiXuanTableCell shows as "?", so a comparison of texts
// fails visibly instead of crashing.
QStringList rowTexts(TableView *table)
{
    QStringList texts;
    for (int row = 0; row < table->numberOfRows(0); ++row) {
        auto *cell = qobject_cast<ShaiXuanTableCell *>(table->cellForRow({0, row}));
        texts << (cell ? cell->textLabels()->text() : QStringLiteral("?"));
    }
    return texts;
}

ShaiXuanTableCell *cellAt(TableView *table, int row)
{
    // qobject_cast gives nullptr when the row's cell is missing or of another type.
    return qobject_cast<ShaiXuanTableCell *>(table->cellForRow({0, row}));
}

QStringList toasts(QWidget *window)
{
    // Every toast view still under the window is collected in findChildren order. A toast stays in
    // the list until it is deleted.
    QStringList texts;
    for (QDAlerterView *tip : window->findChildren<QDAlerterView *>())
        texts << tip->lableMessage()->text();
    return texts;
}

// A phone window whose screen holds a filter bar under the navigation bar, as a labelled list does.
struct ScreenSize
{
    explicit ScreenSize(int width)
    {
        // Only 320 picks the narrow size; any other width falls back to the default size.
        ScreenMetrics::setSize(width == 320 ? ScreenMetrics::narrowSize : ScreenMetrics::defaultSize);
    }
    // Resetting in the destructor means the next test starts from the default metrics whatever
    // this one set.
    ~ScreenSize() { ScreenMetrics::reset(); }
};

struct Phone
{
    // screenSize is declared first, so the metrics are already set when the body sizes the window
    // from ScreenMetrics::size().
    explicit Phone(int width = 375) : screenSize(width)
    {
        window.resize(ScreenMetrics::size().toSize());
        screen = new ViewController;
        window.setRootViewController(screen);
        window.makeKeyAndVisible();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    ShaiXuanShiTu *addBar()
    {
        // The bar is 40 high and moved to y 64, so it spans 64 to 104. That is why the open panel
        // is expected at y 104.
        auto *bar = new ShaiXuanShiTu(QRect(0, 0, window.width(), 40));
        bar->setParent(screen->view());
        bar->move(0, 64);
        bar->show();
        return bar;
    }
    ScreenSize screenSize;
    Window window;
    ViewController *screen = nullptr;
};

// A labelled list's screen: the filter bar under the navigation bar and its panel on the window.
struct FilterScreen
{
    // Members are built in declaration order: the phone, then the bar placed on it, then the host
    // on that bar, then the spy on the host. Reordering the declarations would hand a member an
    // unbuilt one.
    explicit FilterScreen(int width = 375)
        : phone(width), bar(phone.addBar()), host(bar, true),
          chosen(&host, &ShaiXuanPanelHost::labelListChosen)
    {
    }
    ShaiXuanLieBiaoView *panel() const { return host.shaiXuanLieBiaoView(); }
    // Opens the panel and taps a group, then (unless labelRow is negative) one of its labels.
    bool choose(int groupRow, int labelRow)
    {
        // The tap fails and returns false when the toggle or the group cell is missing or cannot
        // be tapped.
        if (!Touch::tap(bar->rightButton()) || !Touch::tap(cellAt(panel()->zhuanYeTable(), groupRow)))
            return false;
        // A negative labelRow stops after the group, for choices that a group alone completes.
        return labelRow < 0 || Touch::tap(cellAt(panel()->xiangXiTable(), labelRow));
    }
    Phone phone;
    ShaiXuanShiTu *bar;
    ShaiXuanPanelHost host;
    QSignalSpy chosen;
};

} // namespace

class TestShaiXuanLieBiaoView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { Animations::setEnabled(false); }
    void init()
    {
        // Reachability is forced to report a connection, so the panels always try the network when
        // their trees are stale.
        Reachability::shared().setOverride(true);
        // A fresh fixture per test means the request counts and replies set in one test never leak
        // into the next.
        m_fixture = std::make_unique<ServerFixture>(3000);
        m_fixture->server().setSamplesFolder(ServerFixture::samplesFolder());
    }
    void cleanup()
    {
        // The server is stopped before reachability goes back to its own answer.
        m_fixture.reset();
        Reachability::shared().setOverride(std::nullopt);
    }

    void keptTreeIsUsedOnlyWhileItsStampIsCurrent_data();
    void keptTreeIsUsedOnlyWhileItsStampIsCurrent();
    void settingsFromStartUpDecideTheFetch();
    void panelOfNoKindAlwaysFetchesAndKeepsNothing();
    void videoTreeKeptAsAnObjectIsRead();
    void panelGoneBeforeTheReplyTakesNothing();
    void failedLoadsChangeNothing_data();
    void failedLoadsChangeNothing();
    void filterChoiceThroughTheWindow();
    void groupAllAndLabelAllChoices();
    void tapBesideThePanelClosesWithoutAChoice();
    void listMadeBeforeTheWindowOpensOnIt();
    void chosenLabelTravelsWithTheServersTypes();
    void composerChoosesAtMostThreeLabelsOfOneGroup();
    void composerClearDataReadsItsKindsFile_data();
    void composerClearDataReadsItsKindsFile();
    void clearingTheFilterNamesAllAgain();
    void grab_data();
    void grab();

private:
    // Created in init and released in cleanup, so it is null between tests.
    std::unique_ptr<ServerFixture> m_fixture;
};

void TestShaiXuanLieBiaoView::keptTreeIsUsedOnlyWhileItsStampIsCurrent_data()
{
    QTest::addColumn<bool>("isWenDa");
    QTest::addColumn<QString>("settingsStamp");
    QTest::addColumn<QString>("keptStamp");
    QTest::addColumn<bool>("withSettings");
    QTest::addColumn<bool>("withCache");
    QTest::addColumn<bool>("fetches");
    // A fetch is expected unless both files exist and both stamps are equal. The "both empty" row
    // shows that matching empty stamps still fetch.
    QTest::newRow("questions, equal") << true << kStamp << kStamp << true << true << false;
    QTest::newRow("ratings, equal") << false << kStamp << kStamp << true << true << false;
    QTest::newRow("questions, different") << true << kStamp << "2016-01-01 00:00:00" << true << true << true;
    QTest::newRow("ratings, different") << false << "2017-01-01 00:00:00" << kStamp << true << true << true;
    QTest::newRow("both empty") << true << QString() << QString() << true << true << true;
    QTest::newRow("no kept file") << true << kStamp << kStamp << true << false << true;
    QTest::newRow("no settings file") << false << kStamp << kStamp << false << true << true;
}

void TestShaiXuanLieBiaoView::keptTreeIsUsedOnlyWhileItsStampIsCurrent()
{
    QFETCH(bool, isWenDa);
    QFETCH(QString, settingsStamp);
    QFETCH(QString, keptStamp);
    QFETCH(bool, withSettings);
    QFETCH(bool, withCache);
    QFETCH(bool, fetches);
    // Each kind has its own stamp key, kept file and fetch action.
    const QString key = isWenDa ? "QAThemeLabelUpdateDate" : "ScoringThemeLabelUpdateDate";
    const QString file = isWenDa ? "/wenDaZhuanYe.plist" : "/daZhongZhuanYe.plist";
    const QString action = isWenDa ? "2000" : "2001";
    if (withSettings)
        writeSettings({{key, settingsStamp}, {"Agreement", "x"}});
    if (withCache)
        writeCache(file, treeValue(key, keptStamp, "旧组"));

    Phone phone;
    // Composer mode of public-rating labels is the only panel of that kind.
    ShaiXuanLieBiaoView panel(QRect(0, 0, 375, 300), !isWenDa, isWenDa, false);
    // The panel is laid over the window, so any toasts it raises have a window to appear on.
    phone.window.addOverlay(&panel, false);
    panel.show();

    if (fetches) {
        // Exactly one request for the kind's action, and the table fills from the sample reply,
        // not from the old group.
        QTRY_COMPARE(m_fixture->server().requestsFor(action).size(), 1);
        QTRY_VERIFY(Waits::repliesHandled());
        const QStringList groups = rowTexts(panel.zhuanYeTable());
        QVERIFY2(groups.contains("美术") && groups.contains("舞蹈"), qPrintable(groups.join(',')));
        // The reply's "Value" is kept exactly as it came.
        QFile sample(ServerFixture::samplesFolder() + "/" + action + ".json");
        QVERIFY(sample.open(QIODevice::ReadOnly));
        // The sample's "Value" string is read back from the sample file itself and must be what
        // the kept file now holds.
        const QString value = QJsonDocument::fromJson(sample.readAll()).object().value("Value").toString();
        QCOMPARE(PlistIO::readDictionary(AppPaths::documentFile(file)), (QVariantMap{{"Value", value}}));
    } else {
        // The kept tree is used, so no request for the kind's action goes out within 100 ms.
        QVERIFY(m_fixture->nothingSentFor(RequestMatch::action(action), 100));
        // The question filter leads with its "全部" group; the rating composer has none.
        QCOMPARE(rowTexts(panel.zhuanYeTable()),
                 (isWenDa ? QStringList{"全部", "旧组"} : QStringList{"旧组"}));
    }
    panel.setParent(nullptr);
}

void TestShaiXuanLieBiaoView::settingsFromStartUpDecideTheFetch()
{
    Phone phone;
    // A real start-up exchange writes the settings file, so the panels below compare against
    // stamps that the start-up stored.
    StartupExchanges startup(nullptr);
    startup.sendVersionRequest();
    QTRY_VERIFY(QFile::exists(StartupExchanges::settingsFilePath()));
    // No kept tree yet: fetched and kept.
    {
        ShaiXuanLieBiaoView panel(QRect(0, 0, 375, 300), false, true, false);
        QTRY_COMPARE(m_fixture->server().requestsFor("2000").size(), 1);
        // Eight sample majors plus the leading "全部" row make nine entries.
        QTRY_COMPARE(panel.shaiXuanList().size(), kSampleGroups + 1);
    }
    // The kept tree carries the stamp the start-up stored: the next panel asks nothing.
    {
        ShaiXuanLieBiaoView panel(QRect(0, 0, 375, 300), false, true, false);
        // Not retried: a current kept tree is read while the panel is built, so the list is full
        // at once.
        QCOMPARE(panel.shaiXuanList().size(), kSampleGroups + 1);
        // Neither the question action nor the video action may be sent.
        QVERIFY(m_fixture->nothingSentFor(RequestMatch::actions({"2000", "6203"}), 100));
    }
    // The server changed its labels: the next start-up's settings make the next panel fetch again.
    m_fixture->server().setReply(
        "8900", LocalServer::successReply(QVariantMap{{"QAThemeLabelUpdateDate", "2016-06-01 09:00:00"}}));
    startup.sendVersionRequest();
    // value_or gives an empty map while no settings can be read, so the comparison simply retries.
    QTRY_COMPARE(StartupExchanges::settings().value_or(QVariantMap()).value("QAThemeLabelUpdateDate"),
                 QVariant("2016-06-01 09:00:00"));
    ShaiXuanLieBiaoView panel(QRect(0, 0, 375, 300), false, true, false);
    // The stale stamp makes the third panel ask again, for a total of two requests.
    QTRY_COMPARE(m_fixture->server().requestsFor("2000").size(), 2);
}

void TestShaiXuanLieBiaoView::panelOfNoKindAlwaysFetchesAndKeepsNothing()
{
    // A current question stamp and tree are set up, to show that a panel of no kind ignores them.
    writeSettings({{"QAThemeLabelUpdateDate", kStamp}});
    writeCache("/wenDaZhuanYe.plist", treeValue("QAThemeLabelUpdateDate", kStamp, "旧组"));
    // The kept file's bytes are taken so that the end of the test can prove it was never
    // rewritten.
    const QByteArray kept = PlistIO::toData(PlistIO::read(AppPaths::documentFile("/wenDaZhuanYe.plist")));
    Phone phone;
    for (int round = 1; round <= 2; ++round) {
        // The three false flags make a panel of no kind. It asks again on each of the two rounds,
        // and its count climbs to match the round.
        ShaiXuanLieBiaoView panel(QRect(0, 0, 375, 300), false, false, false);
        QTRY_COMPARE(m_fixture->server().requestsFor("2000").size(), round);
        QTRY_COMPARE(panel.shaiXuanList().size(), kSampleGroups + 1);
        QCOMPARE(panel.shaiXuanList().first().SXCM_Name(), QStringLiteral("全部"));
    }
    // Nothing is kept for this panel: the rating file is never created and the question file stays
    // byte for byte as it was.
    QVERIFY(!QFile::exists(AppPaths::documentFile("/daZhongZhuanYe.plist")));
    QCOMPARE(PlistIO::toData(PlistIO::read(AppPaths::documentFile("/wenDaZhuanYe.plist"))), kept);
}

void TestShaiXuanLieBiaoView::videoTreeKeptAsAnObjectIsRead()
{
    // The videos' own filter keeps the parsed tree rather than the reply's text.
    writeSettings({{"EduVideoLabelUpdateDate", "2016-05-10 08:00:00"}});
    // Parsed into a QVariant, the tree is stored as a map under "Value" rather than as JSON text.
    const QVariant tree =
        QJsonDocument::fromJson(treeValue("EduVideoLabelUpdateDate", "2016-05-10 08:00:00", "视频组"))
            .toVariant();
    PlistIO::write(AppPaths::documentFile("/Jiaoxueshipin.plist"), QVariantMap{{"Value", tree}});
    Phone phone;
    // The last flag selects the videos' filter, which reads its stamp from
    // "EduVideoLabelUpdateDate".
    ShaiXuanLieBiaoView panel(QRect(0, 0, 375, 300), false, false, true);
    QVERIFY(m_fixture->nothingSentFor(RequestMatch::actions({"2000", "6203"}), 100));
    // Two entries: a first row and then the kept group "视频组".
    QCOMPARE(panel.shaiXuanList().size(), 2);
    QCOMPARE(panel.shaiXuanList().at(1).SXCM_Name(), QStringLiteral("视频组"));
    // A stale one is fetched with the videos' Action.
    writeSettings({{"EduVideoLabelUpdateDate", "2016-06-01 08:00:00"}});
    // A newer stamp in the settings makes the kept video tree stale, so this panel fetches with
    // action 6203.
    ShaiXuanLieBiaoView stale(QRect(0, 0, 375, 300), false, false, true);
    QTRY_COMPARE(m_fixture->server().requestsFor("6203").size(), 1);
}

void TestShaiXuanLieBiaoView::panelGoneBeforeTheReplyTakesNothing()
{
    // The reply for 2000 is held back, so the panel can be destroyed while its request is still
    // out.
    m_fixture->server().setFault("2000", LocalServer::Fault::Slow);
    Phone phone;
    {
        ShaiXuanLieBiaoView panel(QRect(0, 0, 375, 300), false, true, false);
        QTRY_COMPARE(m_fixture->server().requestsFor("2000").size(), 1);
    }
    // Once the late reply has been handled, there must be no kept file and no toast, because its
    // panel is gone.
    QTRY_VERIFY(Waits::repliesHandled());
    QVERIFY(!QFile::exists(AppPaths::documentFile("/wenDaZhuanYe.plist")));
    QVERIFY(toasts(&phone.window).isEmpty());
}

void TestShaiXuanLieBiaoView::failedLoadsChangeNothing_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("transportFails");
    QTest::addColumn<QString>("toast");
    // The "refused" row uses a Code other than "10000"; the next two carry "10000" with a Value
    // that is malformed or null. Each expects the toast shown beside it. A closed connection
    // expects no toast at all.
    QTest::newRow("refused") << QByteArray(R"({"Code":"10001","Value":""})") << false
                             << QStringLiteral("请求错误");
    QTest::newRow("value not JSON") << QByteArray(R"({"Code":"10000","Value":"{oops"})") << false
                                    << QStringLiteral("返回数据错误");
    QTest::newRow("value null") << QByteArray(R"({"Code":"10000","Value":null})") << false
                                << QStringLiteral("返回数据错误");
    QTest::newRow("no connection") << QByteArray() << true << QString();
}

void TestShaiXuanLieBiaoView::failedLoadsChangeNothing()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, transportFails);
    QFETCH(QString, toast);
    // No settings are written, so the kept tree is stale and a fetch happens. The tree is read
    // back so it can be compared after the failure.
    writeCache("/wenDaZhuanYe.plist", treeValue("QAThemeLabelUpdateDate", "old", "旧组"));
    const QVariantMap kept = PlistIO::readDictionary(AppPaths::documentFile("/wenDaZhuanYe.plist"));
    if (transportFails)
        m_fixture->server().setFault("2000", LocalServer::Fault::CloseWithoutReply);
    else
        m_fixture->server().setReply("2000", body);
    Phone phone;
    ShaiXuanLieBiaoView panel(QRect(0, 0, 375, 300), false, true, false);
    QTRY_COMPARE(m_fixture->server().requestsFor("2000").size(), 1);
    QTRY_VERIFY(Waits::repliesHandled());
    QCOMPARE(toasts(&phone.window), toast.isEmpty() ? QStringList() : QStringList{toast});
    // Not even the "全部" group: no choice can be made.
    QCOMPARE(panel.shaiXuanList().size(), 0);
    QCOMPARE(panel.zhuanYeTable()->numberOfRows(0), 0);
    // The failed reply leaves the kept file exactly as it was.
    QCOMPARE(PlistIO::readDictionary(AppPaths::documentFile("/wenDaZhuanYe.plist")), kept);
}

void TestShaiXuanLieBiaoView::filterChoiceThroughTheWindow()
{
    FilterScreen screen;
    ShaiXuanShiTu *bar = screen.bar;
    QSignalSpy &chosen = screen.chosen;
    QTRY_VERIFY(Waits::repliesHandled());
    ShaiXuanLieBiaoView *panel = screen.panel();
    // The host builds the panel closed. It shows only after the bar's toggle is tapped.
    QVERIFY(!panel->isVisible());

    QVERIFY(Touch::tap(bar->rightButton()));
    QVERIFY(panel->isVisible());
    // The panel opens just under the bar at y 104, full width, half of 667 high, rounded by
    // toRect.
    QCOMPARE(panel->geometry(), QRectF(0, 104, 375, 667 / 2.0).toRect());
    // While the panel is open the toggle shows "?" and is selected; closing changes both.
    QCOMPARE(bar->rightButton()->iconText(), QStringLiteral("?"));
    QVERIFY(bar->rightButton()->isSelected());
    // The first rows on screen; the panel is too short for all of the sample's majors.
    QCOMPARE(panel->zhuanYeTable()->numberOfRows(0), kSampleGroups + 1);
    QCOMPARE(rowTexts(panel->zhuanYeTable()).mid(0, 5),
             (QStringList{"全部", "美术", "音乐", "播音", "舞蹈"}));
    // The label table stays empty until a group is tapped.
    QCOMPARE(panel->xiangXiTable()->numberOfRows(0), 0);

    // A group alone chooses nothing.
    QVERIFY(Touch::tap(cellAt(panel->zhuanYeTable(), 1)));
    QCOMPARE(chosen.size(), 0);
    QVERIFY(panel->isVisible());
    // Group row 1 fills the label table with its own "全部" row followed by three labels.
    QCOMPARE(rowTexts(panel->xiangXiTable()), (QStringList{"全部", "素描", "色彩", "速写"}));
    // The tapped group is drawn in the pink colour and the others in the grey one. The same pair
    // of colours marks the chosen label later on.
    QCOMPARE(cellAt(panel->zhuanYeTable(), 1)->textLabels()->textColor(), QColor(233, 112, 122));
    QCOMPARE(cellAt(panel->zhuanYeTable(), 2)->textLabels()->textColor(),
             QColor::fromRgbF(0.412f, 0.404f, 0.404f));

    QVERIFY(Touch::tap(cellAt(panel->xiangXiTable(), 2)));
    // Label row 2 of group 1 emits one map: group ID 11, ParentType "1", LabelItem "102".
    QCOMPARE(chosen.size(), 1);
    const QVariantList listArr = chosen.first().first().toList();
    QCOMPARE(listArr.size(), 1);
    const QVariantMap dic = listArr.first().toMap();
    // QVariantMap keys come back sorted, so this also proves that exactly these three keys are
    // present.
    QCOMPARE(dic.keys(), (QStringList{"ID", "LabelItem", "ParentType"}));
    QCOMPARE(dic.value("ID").toInt(), 11);
    QCOMPARE(dic.value("ParentType"), QVariant("1"));
    QCOMPARE(dic.value("LabelItem"), QVariant("102"));
    // The bar shows the group and label names joined by a slash.
    QCOMPARE(bar->zhuanYeLable()->text(), QStringLiteral("美术/色彩"));
    QVERIFY(!panel->isVisible());
    QVERIFY(!screen.host.lieBiaoBGView()->isVisible());
    QVERIFY(!bar->rightButton()->isSelected());
    // When the panel closes, the toggle leaves "?" for another glyph and stays enabled for the
    // next opening.
    QCOMPARE(bar->rightButton()->iconText(), QString(QChar(0x2013)));
    QVERIFY(bar->rightButton()->isEnabled());

    // Open again: the chosen label is marked; the same label again sends the same once more.
    QVERIFY(Touch::tap(bar->rightButton()));
    QCOMPARE(cellAt(panel->xiangXiTable(), 2)->textLabels()->textColor(), QColor(233, 112, 122));
    QCOMPARE(cellAt(panel->xiangXiTable(), 0)->textLabels()->textColor(),
             QColor::fromRgbF(0.412f, 0.404f, 0.404f));
    // Nothing dedupes a repeated choice: the same label tapped again emits an equal list a second
    // time.
    QVERIFY(Touch::tap(cellAt(panel->xiangXiTable(), 2)));
    QCOMPARE(chosen.size(), 2);
    QCOMPARE(chosen.last().first(), chosen.first().first());
}

void TestShaiXuanLieBiaoView::groupAllAndLabelAllChoices()
{
    FilterScreen screen;
    ShaiXuanShiTu *bar = screen.bar;
    QSignalSpy &chosen = screen.chosen;
    QTRY_VERIFY(Waits::repliesHandled());
    ShaiXuanLieBiaoView *panel = screen.panel();

    // The group's own "全部" label.
    QVERIFY(screen.choose(2, 0));
    QCOMPARE(bar->zhuanYeLable()->text(), QStringLiteral("音乐/全部"));
    QCOMPARE(chosen.last().first().toList().first().toMap().value("LabelItem"), QVariant("0"));

    // The "全部" group: the whole list, once; a second tap on it does nothing.
    QVERIFY(screen.choose(0, -1));
    QCOMPARE(chosen.size(), 2);
    QCOMPARE(chosen.last().first().toList(), QVariantList());
    QCOMPARE(bar->zhuanYeLable()->text(), QStringLiteral("全部"));
    QVERIFY(!panel->isVisible());
    // With "全部" already in force, the same tap emits nothing and leaves the panel open.
    QVERIFY(screen.choose(0, -1));
    QCOMPARE(chosen.size(), 2);
    QVERIFY(panel->isVisible());
}

void TestShaiXuanLieBiaoView::tapBesideThePanelClosesWithoutAChoice()
{
    FilterScreen screen;
    ShaiXuanShiTu *bar = screen.bar;
    QSignalSpy &chosen = screen.chosen;
    QTRY_VERIFY(Waits::repliesHandled());
    QVERIFY(Touch::tap(bar->rightButton()));
    // The toggle lies under the catcher while the panel is open: the tap closes the panel.
    Touch::tapAt(&screen.phone.window, Touch::windowPoint(bar->rightButton()));
    QVERIFY(!screen.host.isOpen());
    QVERIFY(!bar->rightButton()->isSelected());
    QVERIFY(Touch::tap(bar->rightButton()));
    // y 600 is below the open panel, which ends near 104 + 333. The tap lands beside the panel and
    // closes it with no choice.
    Touch::tapAt(&screen.phone.window, QPoint(100, 600));
    QVERIFY(!screen.host.isOpen());
    QCOMPARE(chosen.size(), 0);
    QCOMPARE(bar->zhuanYeLable()->text(), QStringLiteral("全部"));
    // Closing without a choice must not reload the tree.
    QVERIFY(m_fixture->nothingSentFor(RequestMatch::actions({"2000", "6203"}), 50));
}

void TestShaiXuanLieBiaoView::listMadeBeforeTheWindowOpensOnIt()
{
    // No window is key yet, so the host and its panel are made with no window to attach to.
    QVERIFY(!Window::keyWindow());
    auto *bar = new ShaiXuanShiTu(QRect(0, 0, 375, 40));
    ShaiXuanPanelHost host(bar, true);
    // The tree loads while no window exists; the toggle is tapped only after a window has opened.
    QTRY_VERIFY(Waits::repliesHandled());
    Phone phone;
    bar->setParent(phone.screen->view());
    bar->move(0, 64);
    bar->show();
    QVERIFY(Touch::tap(bar->rightButton()));
    QVERIFY(host.isOpen());
    // The panel ends up on the window that opened after it was made.
    QCOMPARE(host.shaiXuanLieBiaoView()->window(), &phone.window);
    QVERIFY(Touch::tap(cellAt(host.shaiXuanLieBiaoView()->zhuanYeTable(), 0)));
    QCOMPARE(bar->zhuanYeLable()->text(), QStringLiteral("全部"));
    QVERIFY(!host.isOpen());
}

void TestShaiXuanLieBiaoView::chosenLabelTravelsWithTheServersTypes()
{
    FilterScreen screen;
    QTRY_VERIFY(Waits::repliesHandled());
    // Group row 4, label row 1 yields group ID 14, ParentType "4" and LabelItem "108". These
    // values are checked below in the request body.
    QVERIFY(screen.choose(4, 1));
    const QVariantList listArr = screen.chosen.last().first().toList();
    // Requests are cleared, so the only one recorded next is the list request built from the
    // chosen label.
    m_fixture->server().clearRequests();
    QObject owner;
    ThemeRequests requests(&owner);
    QVERIFY(requests.getDatasMsgType("1", QString(), 1, 20, listArr, [](const auto &) {}));
    QTRY_COMPARE(m_fixture->server().requestCount(), 1);
    // "Param" carries the request's parameters as JSON text. It is parsed here to check each
    // value's JSON type.
    const QJsonObject param =
        QJsonDocument::fromJson(m_fixture->server().lastRequest().field("Param")).object();
    const QJsonObject label = param.value("LabelList").toArray().first().toObject();
    // The group's number stays a number; the label item and the parent type are text.
    QVERIFY(label.value("ID").isDouble());
    QCOMPARE(label.value("ID").toInt(), 14);
    QCOMPARE(label.value("ParentType"), QJsonValue("4"));
    QCOMPARE(label.value("LabelItem"), QJsonValue("108"));
    // Exactly three fields: nothing is added to the label on its way to the server.
    QCOMPARE(label.size(), 3);
}

void TestShaiXuanLieBiaoView::composerChoosesAtMostThreeLabelsOfOneGroup()
{
    // A group of five labels and a group of two.
    QVariantList five;
    for (int id = 1; id <= 5; ++id)
        five << QVariantMap{{"LabelID", id}, {"LabelName", QStringLiteral("标签%1").arg(id)}};
    const QVariantMap tree{
        {"ALLLabel",
         QVariantList{
             QVariantMap{{"ID", 1}, {"Name", "美术"}, {"ParentLabelType", 1}, {"ThemeLabelList", five}},
             QVariantMap{
                 {"ID", "2"},
                 {"Name", "音乐"},
                 {"ParentLabelType", "2"},
                 {"ThemeLabelList", QVariantList{QVariantMap{{"LabelID", "21"}, {"LabelName", "声乐"}},
                                                 QVariantMap{{"LabelID", "22"}, {"LabelName", "钢琴"}}}}}}},
        {"QAThemeLabelUpdateDate", kStamp}};
    // The question action gets this tree instead of the sample one.
    m_fixture->server().setReply("2000", LocalServer::successReply(tree));
    Phone phone;
    // The first flag turns on composer mode. This composer lists its groups with no leading "全部"
    // row.
    ShaiXuanLieBiaoView panel(QRect(0, 100, 375, 300), true, true, false);
    phone.window.addOverlay(&panel, false);
    panel.show();
    QTRY_VERIFY(Waits::repliesHandled());
    QCOMPARE(rowTexts(panel.zhuanYeTable()), (QStringList{"美术", "音乐"}));
    QCOMPARE(panel.xiangXiTable()->numberOfRows(0), 0);
    QVERIFY(Touch::tap(cellAt(panel.zhuanYeTable(), 0)));
    QCOMPARE(panel.xiangXiTable()->numberOfRows(0), 5);
    for (int row : {0, 2, 4})
        QVERIFY(Touch::tap(cellAt(panel.xiangXiTable(), row)));
    // Rows 0, 2 and 4 are labels 1, 3 and 5. The group's numeric ParentLabelType 1 is sent as text
    // "1", while its ID stays the number 1.
    QCOMPARE(panel.getSelectLableList(),
             (QVariantMap{{"ID", 1}, {"ParentType", "1"}, {"LabelItem", "1,3,5"}}));
    // Each chosen label shows its hook; unchosen ones do not.
    QVERIFY(cellAt(panel.xiangXiTable(), 2)->hookLabel()->isVisible());
    QVERIFY(!cellAt(panel.xiangXiTable(), 1)->hookLabel()->isVisible());

    // The fourth is refused and the three stay.
    QVERIFY(Touch::tap(cellAt(panel.xiangXiTable(), 1)));
    // A fourth choice is refused with one toast, and the three earlier labels are kept.
    QCOMPARE(toasts(&phone.window), QStringList{QStringLiteral("最多只能选择三个标签")});
    QCOMPARE(panel.getSelectLableList().value("LabelItem"), QVariant("1,3,5"));
    QVERIFY(!cellAt(panel.xiangXiTable(), 1)->hookLabel()->isVisible());
    // The toast is deleted, so the empty-toast check below sees only what the next taps raise.
    qDeleteAll(phone.window.findChildren<QDAlerterView *>());

    // Unchoosing one lets another in.
    QVERIFY(Touch::tap(cellAt(panel.xiangXiTable(), 2)));
    QVERIFY(Touch::tap(cellAt(panel.xiangXiTable(), 1)));
    // Row 2 (label 3) is dropped and row 1 (label 2) is added. The result reads "1,2,5", in row
    // order rather than tap order.
    QCOMPARE(panel.getSelectLableList().value("LabelItem"), QVariant("1,2,5"));
    QVERIFY(toasts(&phone.window).isEmpty());

    // Another group clears all three.
    QVERIFY(Touch::tap(cellAt(panel.zhuanYeTable(), 1)));
    // Tapping another group drops all earlier labels, so the count restarts at 0.
    QCOMPARE(panel.getFenLeiModelSelectCount(), 0);
    QVERIFY(Touch::tap(cellAt(panel.xiangXiTable(), 1)));
    // The second group's text ID "2" is passed through as text.
    QCOMPARE(panel.getSelectLableList(),
             (QVariantMap{{"ID", "2"}, {"ParentType", "2"}, {"LabelItem", "22"}}));
    panel.setParent(nullptr);
}

void TestShaiXuanLieBiaoView::composerClearDataReadsItsKindsFile_data()
{
    QTest::addColumn<bool>("isWenDa");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("groups");
    QTest::newRow("questions") << true << "/wenDaZhuanYe.plist" << kSampleGroups;
    // Composer panels have no "全部" row, so the counts are the sample trees' own: 8 question groups
    // and 4 rating groups.
    QTest::newRow("ratings") << false << "/daZhongZhuanYe.plist" << 4;
}

void TestShaiXuanLieBiaoView::composerClearDataReadsItsKindsFile()
{
    QFETCH(bool, isWenDa);
    QFETCH(QString, file);
    QFETCH(int, groups);
    Phone phone;
    ShaiXuanLieBiaoView panel(QRect(0, 100, 375, 300), true, isWenDa, false);
    QTRY_VERIFY(Waits::repliesHandled());
    QCOMPARE(panel.shaiXuanList().size(), groups);
    // Both kinds' files are overwritten, so the single group clearData reads back shows which file
    // it used.
    writeCache("/wenDaZhuanYe.plist", treeValue("QAThemeLabelUpdateDate", "x", "问答组"));
    writeCache("/daZhongZhuanYe.plist", treeValue("ScoringThemeLabelUpdateDate", "x", "评分组"));
    panel.clearData();
    // clearData also drops the chosen group (-1) and any chosen labels, without asking the server.
    QCOMPARE(panel.selectCell(), -1);
    QCOMPARE(panel.shaiXuanList().size(), 1);
    QCOMPARE(panel.shaiXuanList().first().SXCM_Name(),
             isWenDa ? QStringLiteral("问答组") : QStringLiteral("评分组"));
    QCOMPARE(panel.getFenLeiModelSelectCount(), 0);
    QVERIFY(m_fixture->nothingSentFor(RequestMatch::actions({"2000", "6203"}), 50));
    // Without a file only nothing is left.
    QFile::remove(AppPaths::documentFile(file));
    panel.clearData();
    QCOMPARE(panel.shaiXuanList().size(), 0);
}

void TestShaiXuanLieBiaoView::clearingTheFilterNamesAllAgain()
{
    FilterScreen screen;
    ShaiXuanShiTu *bar = screen.bar;
    ShaiXuanPanelHost &host = screen.host;
    QTRY_VERIFY(Waits::repliesHandled());
    // It returns false while no label is in force, since nothing needs to reload.
    QVERIFY(!host.clearShaiXuanViewData());
    QVERIFY(screen.choose(1, 1));
    // The host keeps the last chosen list, one label here, until the filter is cleared.
    QCOMPARE(host.listArr().size(), 1);
    // A label was in force: the list must reload to follow the bar.
    QVERIFY(host.clearShaiXuanViewData());
    // Clearing names the bar "全部" again and empties the host's list.
    QCOMPARE(bar->zhuanYeLable()->text(), QStringLiteral("全部"));
    QCOMPARE(host.listArr(), QVariantList());
    QVERIFY(Touch::tap(bar->rightButton()));
    // On reopening, nothing is marked: no group chosen, an empty label table and all nine group
    // rows.
    QCOMPARE(host.shaiXuanLieBiaoView()->selectCell(), -1);
    QCOMPARE(host.shaiXuanLieBiaoView()->xiangXiTable()->numberOfRows(0), 0);
    QCOMPARE(rowTexts(host.shaiXuanLieBiaoView()->zhuanYeTable()).size(), kSampleGroups + 1);
}

void TestShaiXuanLieBiaoView::grab_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("375") << 375;
    QTest::newRow("320") << 320;
}

void TestShaiXuanLieBiaoView::grab()
{
    QFETCH(int, width);
    FilterScreen screen(width);
    Phone &phone = screen.phone;
    QTRY_VERIFY(Waits::repliesHandled());
    // Shots are saved before and after each step, to a file named after the step and the width.
    Shots::save(&phone.window, "labels", QStringLiteral("bar-%1").arg(width));
    QVERIFY(screen.choose(1, -1));
    Shots::save(&phone.window, QStringLiteral("labels"), QStringLiteral("filter-open-%1").arg(width));
    QVERIFY(Touch::tap(cellAt(screen.panel()->xiangXiTable(), 2)));
    Shots::save(&phone.window, QStringLiteral("labels"), QStringLiteral("filter-chosen-%1").arg(width));

    // A composer panel is laid over the same window, just under the bar and half the window's
    // height, for its own shot.
    ShaiXuanLieBiaoView composer(QRect(0, 104, width, phone.window.height() / 2), true, true, false);
    phone.window.addOverlay(&composer, false);
    composer.show();
    QTRY_VERIFY(Waits::repliesHandled());
    QVERIFY(Touch::tap(cellAt(composer.zhuanYeTable(), 0)));
    // Label rows 0 and 2 of the first group are chosen, so the shot shows two hooks.
    QVERIFY(Touch::tap(cellAt(composer.xiangXiTable(), 0)));
    QVERIFY(Touch::tap(cellAt(composer.xiangXiTable(), 2)));
    Shots::save(&phone.window, QStringLiteral("labels"), QStringLiteral("composer-%1").arg(width));
    composer.setParent(nullptr);
}

QTEST_MAIN(TestShaiXuanLieBiaoView)
#include "tst_shaixuanliebiaoview.moc"
