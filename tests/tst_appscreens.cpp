/*
 * Tests AppScreens' start-up check of the screen makers. After install, every maker is set and
 * checkMakers passes. Clearing one maker, or all of them, through unsetMakerCases must make
 * unsetMakers name exactly those and make checkMakers fail with a critical message. cleanup
 * reinstalls after each test, so a cleared maker never carries into the next one.
 */
#include "AppScreens.h"

#include "circles/ArtCirclePageVC.h"
#include "circles/CirclePages.h"
#include "composer/ComposerParts.h"
#include "core/shell/DiscoverPages.h"
#include "core/shell/DrawerScreens.h"
#include "core/shell/HomeEntryScreens.h"
#include "core/shell/PictureGridScreens.h"
#include "core/shell/ShellScreens.h"
#include "personal/PersonalPages.h"
#include "videos/TeachingVideoScreens.h"

#include <QTest>

#include <functional>

namespace {

// One maker of the wiring and how a faulty start-up would leave it unset.
struct UnsetMaker
{
    // The name unsetMakers reports for this maker, also used as the data row name.
    QString name;
    // Empties this maker, either on its shared object or through ArtCirclePageVC's static setter.
    std::function<void()> clear;
};

const QList<UnsetMaker> &unsetMakerCases()
{
    // Built once, so the indices stored by the data function point to the same cases in the test
    // function.
    static const QList<UnsetMaker> cases{
        {"ShellScreens::login", [] { ShellScreens::shared().login = {}; }},
        {"DrawerScreens::integralMall", [] { DrawerScreens::shared().integralMall = {}; }},
        {"HomeEntryScreens::exams", [] { HomeEntryScreens::shared().exams = {}; }},
        {"DiscoverPages::carouselAdvert", [] { DiscoverPages::shared().carouselAdvert = {}; }},
        {"PictureGridScreens::setPresenter", [] { PictureGridScreens::shared().setPresenter = {}; }},
        {"CirclePages::creation", [] { CirclePages::shared().creation = {}; }},
        {"ComposerParts::labelPanel", [] { ComposerParts::shared().labelPanel = {}; }},
        {"PersonalPages::accountSafety", [] { PersonalPages::shared().accountSafety = {}; }},
        {"TeachingVideoScreens::collectionPage", [] { TeachingVideoScreens::shared().collectionPage = {}; }},
        {"ArtCirclePageVC::channelPage", [] { ArtCirclePageVC::setChannelPageMaker({}); }},
    };
    return cases;
}

} // namespace

// The start-up check over the makers: the wiring as main sets it passes; a maker left unset is
// named and stops the start.
class TestAppScreens : public QObject
{
    Q_OBJECT
private slots:
    // Reinstalls the whole wiring after every test function, whatever it cleared.
    void cleanup() { AppScreens::install(); }
    void startUpSetsEveryMaker();
    void anUnsetMakerIsNamedAndStopsTheStart_data();
    void anUnsetMakerIsNamedAndStopsTheStart();
    void everyUnsetMakerIsNamed();
};

void TestAppScreens::startUpSetsEveryMaker()
{
    // Every test program is wired as main wires the application.
    QCOMPARE(AppScreens::unsetMakers(), QStringList());
    QVERIFY(AppScreens::checkMakers());
}

void TestAppScreens::anUnsetMakerIsNamedAndStopsTheStart_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < unsetMakerCases().size(); ++i)
        QTest::newRow(qPrintable(unsetMakerCases().at(i).name)) << i;
}

void TestAppScreens::anUnsetMakerIsNamedAndStopsTheStart()
{
    QFETCH(int, index);
    const UnsetMaker &maker = unsetMakerCases().at(index);
    maker.clear();
    QCOMPARE(AppScreens::unsetMakers(), QStringList{maker.name});
    // The expected critical message must be declared before checkMakers runs, and its text must
    // match exactly, or QTest reports a failure.
    QTest::ignoreMessage(QtCriticalMsg, qPrintable("start-up: no maker set for " + maker.name));
    QVERIFY(!AppScreens::checkMakers());
    // Wiring again sets it.
    AppScreens::install();
    QVERIFY(AppScreens::checkMakers());
}

void TestAppScreens::everyUnsetMakerIsNamed()
{
    for (const UnsetMaker &maker : unsetMakerCases())
        maker.clear();
    QStringList expected;
    for (const UnsetMaker &maker : unsetMakerCases())
        expected << maker.name;
    QStringList unset = AppScreens::unsetMakers();
    // Both lists are sorted because the test does not rely on the order unsetMakers returns.
    unset.sort();
    expected.sort();
    QCOMPARE(unset, expected);
}

QTEST_MAIN(TestAppScreens)
#include "tst_appscreens.moc"
