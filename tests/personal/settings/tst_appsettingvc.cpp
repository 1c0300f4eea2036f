/*
 * Drives the settings screen in a ScreenStage whose home folder the test fills with files, and
 * checks its rows, the cache figure, the clearing and calling flows and the screens it opens.
 * init() installs a RecordingUrlOpener before every test and keeps a pointer to it, so the test
 * can see which URLs, such as tel: links, were opened; cleanup() drops the screen and the stage
 * before uninstalling it. open() writes the audio and cache files and sets the service number
 * before it creates AppSettingVC, so the first measurement already sees them. Most checks wait on
 * the figure shown on the clear-cache row, then act through alerts found by their text.
 */
#include "../SignInPresented.h"
#include "BusyCores.h"
#include "ScreenStage.h"
#include "Shots.h"
#include "Touch.h"
#include "TouchChecks.h"
#include "Waits.h"

#include "core/web/ProtocolWebVC.h"
#include "kit/ui/MyButton.h"
#include "personal/settings/AppSettingVC.h"
#include "personal/settings/FeedbackViewController.h"
#include "personal/settings/SettingsCache.h"
#include "platform/services/AppConfig.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/Animations.h"
#include "platform/ui/TouchLock.h"

#include <QDir>
#include <QScopeGuard>
#include <QTest>

namespace {
const QString kSettingsUser = QStringLiteral("10086");
}

// The settings screen on a home folder of the test's own, with the dialler recorded.
class TestAppSettingVC : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Animations::setEnabled(false); }
    void init()
    {
        // A new recorder for each test, so the URLs opened in one test never show up in the next.
        auto opener = std::make_unique<RecordingUrlOpener>();
        m_dialled = opener.get();
        UrlOpener::install(std::move(opener));
    }
    void cleanup()
    {
        m_settings = nullptr;
        m_stage.reset();
        UrlOpener::install(nullptr);
    }

    void rowsShowTheirValues();
    void smallCacheHasNothingToClear();
    void figureComesOnBusyCores();
    void clearingAsksThenEmptiesTheFolder_data();
    void clearingAsksThenEmptiesTheFolder();
    void doubleTappedConfirmClearsOnceAndOpensNothingUnder();
    void serviceCallAsksFirst_data();
    void serviceCallAsksFirst();
    void aboutOpensTheAgreement();
    void feedbackNeedsASignedInUser_data();
    void feedbackNeedsASignedInUser();
    void grabs_data();
    void grabs();

private:
    AppSettingVC *open(const QString &user = kSettingsUser, qreal width = 375,
                       const QByteArray &audioBytes = QByteArray(), const QString &servicePhone = QString(),
                       int cachedFiles = 0);
    void tapRow(ScrollerCell *row);
    QString shownFigure() const { return m_settings->clearHCCell()->messageLable()->text(); }

    std::unique_ptr<ScreenStage> m_stage;
    AppSettingVC *m_settings = nullptr;
    RecordingUrlOpener *m_dialled = nullptr;
};

AppSettingVC *TestAppSettingVC::open(const QString &user, qreal width, const QByteArray &audioBytes,
                                     const QString &servicePhone, int cachedFiles)
{
    m_stage = std::make_unique<ScreenStage>(user, width);
    if (!servicePhone.isEmpty())
        AppConfig::instance().setServicePhone(servicePhone);
    if (!audioBytes.isEmpty())
        m_stage->fixture.home().writeFile(QStringLiteral("Documents/Audio/theme-7.wav"), audioBytes);
    for (int i = 0; i < cachedFiles; ++i)
        m_stage->fixture.home().writeFile(QStringLiteral("Library/Caches/images/%1.bin").arg(i),
                                          QByteArray(100, 'c'));
    m_settings = new AppSettingVC;
    m_stage->nav->pushViewController(m_settings, false);
    return m_settings;
}

void TestAppSettingVC::tapRow(ScrollerCell *row)
{
    // The tap lands 40 px inside the row's button at half height, away from any value shown at the
    // right.
    TouchChecks::tap(row->mybutton(), QPoint(40, row->mybutton()->height() / 2));
}

void TestAppSettingVC::rowsShowTheirValues()
{
    open(kSettingsUser, 375, QByteArray(94372, 'a'), QStringLiteral("400-820-1234"));
    QCOMPARE(m_settings->yijianCell()->titleLable()->text(), QStringLiteral("意见反馈"));
    QCOMPARE(m_settings->clearHCCell()->titleLable()->text(), QStringLiteral("清除缓存"));
    QCOMPARE(m_settings->kefuCell()->titleLable()->text(), QStringLiteral("客服电话"));
    QCOMPARE(m_settings->kefuCell()->showMessageLable()->text(), QStringLiteral("400-820-1234"));
    QCOMPARE(m_settings->guanyuCell()->titleLable()->text(), QStringLiteral("关于软件"));
    QVERIFY(m_settings->banbenLable()->text().startsWith(QLatin1Char('V')));
    // Measured off the main thread, the same figure as measured here.
    QTRY_COMPARE(shownFigure(), QStringLiteral("0.09M"));
    // The size the screen measured must equal a fresh synchronous measure of the same folders.
    QCOMPARE(m_settings->cacheSize(), SettingsCache::current().measure());
}

void TestAppSettingVC::smallCacheHasNothingToClear()
{
    open(kSettingsUser, 375, QByteArray(94372, 'a'));
    QTRY_COMPARE(shownFigure(), QStringLiteral("0.09M"));
    tapRow(m_settings->clearHCCell());
    AlertView *alert = nullptr;
    // At 0.09M the tap only reports that there is nothing to clear.
    QTRY_VERIFY((alert = m_stage->alert(QStringLiteral("没有可清除缓存"))));
    QCOMPARE(alert->buttonTitleAtIndex(0), QStringLiteral("确定"));
    QVERIFY(Touch::tap(alert->buttonAtIndex(0)));
    // The audio file is still there after that alert.
    QVERIFY(m_stage->fixture.home().exists(QStringLiteral("Documents/Audio/theme-7.wav")));
}

// Every core busy, as on a phone under a steady load: the figure still comes within seconds, on the
// row and in the question a tap on the row asks. A walk that waits for an idle core never ends.
void TestAppSettingVC::figureComesOnBusyCores()
{
    BusyCores busy;
    // Twice as many busy threads as allowed cores keep every core loaded for the whole test.
    QCOMPARE(busy.running(), 2 * BusyCores::allowedCores());
    open(kSettingsUser, 375, QByteArray(), QString(), 3000);
    const QString figure = AppSettingVC::sizeText(SettingsCache::current().measure());
    // 3000 files × 100 bytes = 300000 bytes; 300000 / 1048576 ≈ 0.286, shown "0.29M".
    QCOMPARE(figure, QStringLiteral("0.29M"));
    // Up to 10000 ms for the figure to appear even with every core busy.
    QTRY_COMPARE_WITH_TIMEOUT(shownFigure(), figure, 10000);
    tapRow(m_settings->clearHCCell());
    // The question's text is "清除缓存" followed by the same figure.
    QTRY_VERIFY_WITH_TIMEOUT(m_stage->alert(QStringLiteral("清除缓存") + figure), 10000);
}

void TestAppSettingVC::clearingAsksThenEmptiesTheFolder_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("clears");
    QTest::newRow("确定") << 0 << true;
    QTest::newRow("取消") << 1 << false;
}

void TestAppSettingVC::clearingAsksThenEmptiesTheFolder()
{
    QFETCH(int, button);
    QFETCH(bool, clears);
    open(kSettingsUser, 375, QByteArray(104858, 'a'));
    // 104858 / 1048576 ≈ 0.1000, so the row shows "0.10M".
    QTRY_COMPARE(shownFigure(), QStringLiteral("0.10M"));
    tapRow(m_settings->clearHCCell());
    AlertView *alert = nullptr;
    QTRY_VERIFY((alert = m_stage->alert(QStringLiteral("清除缓存0.10M"))));
    QCOMPARE(alert->title(), QStringLiteral("清除缓存"));
    QCOMPARE(alert->buttonTitleAtIndex(0), QStringLiteral("确定"));
    QCOMPARE(alert->buttonTitleAtIndex(1), QStringLiteral("取消"));
    QVERIFY(Touch::tap(alert->buttonAtIndex(button)));
    if (!clears) {
        // After a cancel, no clearing may start during the next 200.
        QVERIFY(Waits::holdsFor(200, [&] { return !m_settings->isCacheBusy(); }));
        QVERIFY(m_stage->fixture.home().exists(QStringLiteral("Documents/Audio/theme-7.wav")));
        QCOMPARE(shownFigure(), QStringLiteral("0.10M"));
        return;
    }
    QTRY_COMPARE(shownFigure(), QStringLiteral("0.00M"));
    const QDir audio(m_stage->fixture.home().documents() + QStringLiteral("/Audio"));
    QVERIFY(audio.exists());
    // Clearing empties the Audio folder, hidden and system entries included, but keeps the folder
    // itself.
    QVERIFY(audio.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
}

// The second tap of "确定", 60 ms after the first, falls while the alert leaves: it is the alert's
// and reaches nothing under it (the 客服电话 row lies there).
void TestAppSettingVC::doubleTappedConfirmClearsOnceAndOpensNothingUnder()
{
    open(kSettingsUser, 375, QByteArray(104858, 'a'), QStringLiteral("400-820-1234"));
    QTRY_COMPARE(shownFigure(), QStringLiteral("0.10M"));
    // Animations stay on for this test so the alert takes time to leave; the guard switches them
    // off again even when a check fails and returns early.
    Animations::setEnabled(true);
    const auto instant = qScopeGuard([] { Animations::setEnabled(false); });
    tapRow(m_settings->clearHCCell());
    AlertView *alert = nullptr;
    // The double tap waits until the touch lock is released, so the first tap lands on the button.
    QTRY_VERIFY((alert = m_stage->alert(QStringLiteral("清除缓存0.10M"))) && !TouchLock::isHeld());
    QVERIFY(Touch::doubleTap(alert->buttonAtIndex(0)));
    QTRY_COMPARE(shownFigure(), QStringLiteral("0.00M"));
    QTRY_VERIFY(m_stage->window->findChildren<AlertView *>().isEmpty());
    // For 300 after the alert closes, no second alert appears and no second clearing runs.
    QVERIFY(Waits::holdsFor(300, [&] {
        return m_stage->window->findChildren<AlertView *>().isEmpty() && !m_settings->isCacheBusy();
    }));
    // Nothing was dialled, so the second tap never reached the 客服电话 row under the alert.
    QVERIFY(m_dialled->opened().isEmpty());
    QCOMPARE(m_stage->nav->topViewController(), m_settings);
}

void TestAppSettingVC::serviceCallAsksFirst_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("dialled");
    // In this alert the buttons are the other way round: index 0 is "取消" and index 1 dials.
    QTest::newRow("确定") << "400-820-1234" << 1 << "tel://400-820-1234";
    QTest::newRow("取消") << "400-820-1234" << 0 << "";
    // A number with characters a phone number does not have dials nothing, even when confirmed.
    QTest::newRow("not a number") << "400;rm -rf" << 1 << "";
}

void TestAppSettingVC::serviceCallAsksFirst()
{
    QFETCH(QString, number);
    QFETCH(int, button);
    QFETCH(QString, dialled);
    // Calling needs no signed-in user.
    open(QString());
    // The number is set after the screen opens and is still the one used when the row is tapped.
    AppConfig::instance().setServicePhone(number);
    tapRow(m_settings->kefuCell());
    AlertView *alert = nullptr;
    QTRY_VERIFY((alert = m_stage->alert(QStringLiteral("是否拨打客服电话"))));
    QCOMPARE(alert->title(), QStringLiteral("提示"));
    QCOMPARE(alert->buttonTitleAtIndex(0), QStringLiteral("取消"));
    QVERIFY(Touch::tap(alert->buttonAtIndex(button)));
    QTRY_VERIFY(!m_stage->alert(QStringLiteral("是否拨打客服电话")));
    QCOMPARE(m_dialled->opened(), dialled.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl(dialled)});
}

void TestAppSettingVC::aboutOpensTheAgreement()
{
    open();
    tapRow(m_settings->guanyuCell());
    ProtocolWebVC *page = nullptr;
    QTRY_VERIFY((page = qobject_cast<ProtocolWebVC *>(m_stage->nav->topViewController())));
    // The agreement page's address is built from the configured web base.
    QCOMPARE(page->url(),
             QUrl(AppConfig::instance().webBase() + QStringLiteral("/MobileWeb/Agreement/Agreement.html")));
}

void TestAppSettingVC::feedbackNeedsASignedInUser_data()
{
    QTest::addColumn<QString>("user");
    QTest::newRow("signed in") << kSettingsUser;
    QTest::newRow("signed out") << QString();
}

void TestAppSettingVC::feedbackNeedsASignedInUser()
{
    QFETCH(QString, user);
    open(user);
    tapRow(m_settings->yijianCell());
    if (user.isEmpty()) {
        // With no signed-in user, the tap brings up sign-in and the settings screen stays on top.
        QTRY_VERIFY(signInPresented(m_settings));
        QCOMPARE(m_stage->nav->topViewController(), m_settings);
        return;
    }
    QTRY_VERIFY(qobject_cast<FeedbackViewController *>(m_stage->nav->topViewController()));
}

void TestAppSettingVC::grabs_data()
{
    QTest::addColumn<qreal>("width");
    QTest::newRow("375") << qreal(375);
    QTest::newRow("320") << qreal(320);
}

void TestAppSettingVC::grabs()
{
    QFETCH(qreal, width);
    if (qEnvironmentVariableIsEmpty("TAMOR_SHOTS"))
        QSKIP("TAMOR_SHOTS not set");
    // 3 × 1048576 + 250000 = 3395728 bytes; 3395728 / 1048576 ≈ 3.238, shown "3.24M".
    open(kSettingsUser, width, QByteArray(3 * 1024 * 1024 + 250000, 'a'));
    QTRY_COMPARE(shownFigure(), QStringLiteral("3.24M"));
    Shots::save(m_stage->window.get(), QStringLiteral("settings"),
                QStringLiteral("settings-%1").arg(int(width)));
}

QTEST_MAIN(TestAppSettingVC)
#include "tst_appsettingvc.moc"
