/*
 * Tests the invitation screen against the local server and the inviter's stored profile. The cases
 * cover where the shown code comes from (the stored profile, else request 1020 for the profile),
 * which replies change the stored file, the text, title and address the share panel sends, how the
 * QR picture address follows the server base or a settings file, and screenshots. Each test makes
 * its own ScreenStage for kInviter and stores the profile before open() pushes the screen, because
 * the code is checked right after the push. cleanup drops the screen pointer and the stage, and
 * clears the image base that grabs sets.
 */
#include "PersonalTestKit.h"
#include "ScreenStage.h"
#include "Shots.h"
#include "TestHome.h"
#include "TouchChecks.h"
#include "Waits.h"

#include "kit/share/QDShareView.h"
#include "net/session/WriteHelper.h"
#include "personal/UserYaoQingViewController.h"
#include "platform/kits/Kits.h"
#include "platform/kits/ShareKit.h"
#include "platform/services/AppConfig.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Delay.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/scroll/CollectionView.h"
#include "platform/ui/scroll/CollectionViewCell.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {
const QString kInviter = QStringLiteral("10086");

// An empty code leaves out the InvitationCode key altogether, which is the case where the screen
// goes to the server.
void storeInviterProfile(const QString &code)
{
    QVariantMap profile{{QStringLiteral("UserID"), kInviter},
                        {QStringLiteral("Name"), QStringLiteral("林晓雨")}};
    if (!code.isEmpty())
        profile.insert(QStringLiteral("InvitationCode"), code);
    QVERIFY(WriteHelper::writeUserInfosToFileWithDictionary(profile));
}

// A missing profile file and a missing key both read as an empty string, so the tests compare ""
// to mean nothing is stored.
QString storedCode(const QString &userId)
{
    return WriteHelper::getUserInfosFromFileWithUserID(userId)
        .value_or(QVariantMap())
        .value(QStringLiteral("InvitationCode"))
        .toString();
}
} // namespace

// The invitation screen against the local server, with the stored profile of the inviter.
class TestUserYaoQingViewController : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Animations::setEnabled(false); }
    void cleanup();

    void storedCodeShowsWithoutARequest();
    void missingCodeAsksForTheProfile_data();
    void missingCodeAsksForTheProfile();
    void shareCarriesTheCodeHeldAtTheTap_data();
    void shareCarriesTheCodeHeldAtTheTap();
    void imageServerIsASetting_data();
    void imageServerIsASetting();
    void grabs_data();
    void grabs();

private:
    UserYaoQingViewController *open();

    std::unique_ptr<ScreenStage> m_stage;
    // A raw pointer to the screen pushed by open(); cleanup nulls it before the stage is
    // destroyed.
    UserYaoQingViewController *m_screen = nullptr;
};

void TestUserYaoQingViewController::cleanup()
{
    m_screen = nullptr;
    m_stage.reset();
    // AppConfig is one shared instance, so without this the image base that grabs sets would leak
    // into the next test.
    AppConfig::instance().setImageBase(QString());
}

UserYaoQingViewController *TestUserYaoQingViewController::open()
{
    m_screen = new UserYaoQingViewController;
    m_stage->nav->pushViewController(m_screen, false);
    return m_screen;
}

void TestUserYaoQingViewController::storedCodeShowsWithoutARequest()
{
    m_stage = std::make_unique<ScreenStage>(kInviter);
    storeInviterProfile(QStringLiteral("TM8086"));
    open();
    QCOMPARE(m_screen->codeView()->text(), QStringLiteral("TM8086"));
    // With a stored code, no 1020 request goes out within 300 ms.
    QVERIFY(m_stage->fixture.nothingSentFor(RequestMatch::action("1020"), 300));
}

void TestUserYaoQingViewController::missingCodeAsksForTheProfile_data()
{
    QTest::addColumn<int>("fault"); // LocalServer::Fault, or -1 for the reply
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<QString>("storedForInviter");
    const auto profile = [](const QString &id, const QString &code) {
        return LocalServer::successReply(QVariantMap{{QStringLiteral("UserID"), id},
                                                     {QStringLiteral("Name"), QStringLiteral("林晓雨")},
                                                     {QStringLiteral("InvitationCode"), code}});
    };
    // Only a reply whose UserID is the inviter's and that carries a code changes the text and gets
    // stored. Another user's profile or a profile without a code leaves the no-code text and shows
    // no toast. An HTML page or a closed connection leaves the same text but shows the failure
    // toast.
    QTest::newRow("own profile") << -1 << profile(kInviter, QStringLiteral("TM10086")) << "TM10086"
                                 << ""
                                 << "TM10086";
    QTest::newRow("another user's profile")
        << -1 << profile(QStringLiteral("42"), QStringLiteral("TM42")) << "没有邀请码"
        << ""
        << "";
    QTest::newRow("own profile without a code") << -1 << profile(kInviter, QString()) << "没有邀请码"
                                                << ""
                                                << "";
    QTest::newRow("a page instead of a reply")
        << int(LocalServer::Fault::HtmlPage) << QByteArray() << "没有邀请码"
        << "获取二维码失败"
        << "";
    QTest::newRow("no reply") << int(LocalServer::Fault::CloseWithoutReply) << QByteArray() << "没有邀请码"
                              << "获取二维码失败"
                              << "";
}

void TestUserYaoQingViewController::missingCodeAsksForTheProfile()
{
    QFETCH(int, fault);
    QFETCH(QByteArray, reply);
    QFETCH(QString, shown);
    QFETCH(QString, toast);
    QFETCH(QString, storedForInviter);
    m_stage = std::make_unique<ScreenStage>(kInviter);
    storeInviterProfile(QString());
    // A fault of -1 serves the row's reply bytes for 1020; any other value makes the server fail
    // that action in that way.
    if (fault >= 0)
        m_stage->fixture.server().setFault(QStringLiteral("1020"), LocalServer::Fault(fault));
    else
        m_stage->fixture.server().setReply(QStringLiteral("1020"), reply);
    open();
    // The no-code text shows straight away, before any reply, because the stored profile has no
    // code.
    QCOMPARE(m_screen->codeView()->text(), QStringLiteral("没有邀请码"));
    QTRY_COMPARE(m_stage->sent(QStringLiteral("1020")).size(), 1);
    // The request's only parameter is the inviter's UserID.
    QCOMPARE(m_stage->sent(QStringLiteral("1020")).first().param(),
             (QVariantMap{{QStringLiteral("UserID"), kInviter}}));
    // Waiting until replies are handled stops the rows that expect no change from passing before
    // the reply has even arrived.
    QTRY_VERIFY(Waits::repliesHandled());
    QTRY_COMPARE(m_screen->codeView()->text(), shown);
    if (toast.isEmpty())
        QVERIFY(Waits::holdsFor(200, [&] { return m_stage->toasts().isEmpty(); }));
    else
        QTRY_COMPARE(m_stage->toasts(), QStringList{toast});
    QCOMPARE(storedCode(kInviter), storedForInviter);
    // Another user's profile never reaches a file.
    QVERIFY(!QFile::exists(*WriteHelper::profileFilePath(QStringLiteral("42"))));
}

void TestUserYaoQingViewController::shareCarriesTheCodeHeldAtTheTap_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("textFront");
    // Only with a stored code does the text start with the code prefix; the download address
    // follows, then "]".
    QTest::newRow("with a code") << "TM8086"
                                 << "邀请码:TM8086，[塔墨维下载地址：";
    QTest::newRow("without a code") << ""
                                    << "[塔墨维下载地址：";
}

void TestUserYaoQingViewController::shareCarriesTheCodeHeldAtTheTap()
{
    QFETCH(QString, code);
    QFETCH(QString, textFront);
    m_stage = std::make_unique<ScreenStage>(kInviter);
    storeInviterProfile(code);
    // Without a stored code the screen asks for the profile: one without a code comes back.
    m_stage->fixture.server().setReply(
        QStringLiteral("1020"), LocalServer::successReply(QVariantMap{{QStringLiteral("UserID"), kInviter}}));
    open();
    QTRY_VERIFY(Waits::repliesHandled());
    // The share panel is created by the first tap on the invite button.
    TouchChecks::tap(m_screen->inviteButton());
    QTRY_VERIFY(m_screen->shareView() && m_screen->shareView()->isVisible());
    QDShareView *panel = m_screen->shareView();
    // The panel has neither the title row nor the function row.
    QVERIFY(!panel->collectionViewFunction() || !panel->collectionViewFunction()->isVisible());
    QTRY_VERIFY(panel->collectionViewShare()->cellForItem({0, 0}));
    TouchChecks::tap(panel->collectionViewShare()->cellForItem({0, 0}));
    const QString address =
        AppConfig::instance().serverBase() + QStringLiteral("/MobileWeb/download/download.html");
    // For example, with "TM8086" the text is the row's front, then serverBase plus
    // "/MobileWeb/download/download.html", then "]"; the shared url is that same address without
    // the brackets.
    QTRY_COMPARE(Kits::shareStandIn().lastContent().text, textFront + address + QStringLiteral("]"));
    QCOMPARE(Kits::shareStandIn().lastContent().title, QStringLiteral("邀请您使用塔墨维"));
    QCOMPARE(Kits::shareStandIn().lastContent().url, address);
    // The next tap, once the outcome's tip has gone, shows the same panel again.
    QTRY_VERIFY(!panel->isVisible());
    QTRY_COMPARE(m_stage->toasts(), QStringList{QStringLiteral("分享成功")});
    // Moving delayed work forward by one second lets the success tip go without waiting in real
    // time.
    Delay::fastForward(1.0);
    QTRY_VERIFY(m_stage->shownToasts().isEmpty());
    TouchChecks::tap(m_screen->inviteButton());
    QTRY_VERIFY(panel->isVisible());
    // The second tap shows the same panel object again; no new panel is made.
    QCOMPARE(m_screen->shareView(), panel);
}

void TestUserYaoQingViewController::imageServerIsASetting_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("setting"); // "[images] base=" of tamor.ini; empty: none
    QTest::addColumn<QString>("picture");
    // Without a setting, the picture uses the server's host with port 91 and "/QRImage.png". With
    // a base that ends in "/", the name is added straight after it, with no doubled slash.
    QTest::newRow("the server's host, port 91") << "http://app.tamor.cn:83"
                                                << ""
                                                << "http://app.tamor.cn:91/QRImage.png";
    QTest::newRow("from the settings file") << "http://app.tamor.cn:83"
                                            << "http://img.tamor.cn:8091/"
                                            << "http://img.tamor.cn:8091/QRImage.png";
}

void TestUserYaoQingViewController::imageServerIsASetting()
{
    QFETCH(QString, server);
    QFETCH(QString, setting);
    // TestHome gives a new home folder for this test. Resetting the config before and after keeps
    // its server base and loaded settings from leaking into other tests.
    TestHome home;
    AppConfig &config = AppConfig::instance();
    config.reset();
    config.setServerBase(server);
    if (!setting.isEmpty()) {
        const QString ini = QDir(home.path()).filePath(AppConfig::settingsFileName());
        QFile file(ini);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // This writes "[images]" and "base=" plus the row's setting, the same shape the settings
        // file is read in.
        file.write("[images]\nbase=" + setting.toUtf8() + "\n");
        file.close();
        config.loadSettingsFile(ini);
    }
    QTEST(UserYaoQingViewController::qrAddress(), "picture");
    config.reset();
}

void TestUserYaoQingViewController::grabs_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("375") << 375;
    QTest::newRow("320") << 320;
}

void TestUserYaoQingViewController::grabs()
{
    QFETCH(int, width);
    m_stage = std::make_unique<ScreenStage>(kInviter, width);
    // The server's files folder supplies the sample QR picture, and the image base is pointed at
    // the local server so the screen fetches it from there.
    m_stage->fixture.server().setFilesFolder(ServerFixture::samplesFolder() + QStringLiteral("/files"));
    AppConfig::instance().setImageBase(m_stage->fixture.server().serverUrl());
    storeInviterProfile(QStringLiteral("TM8086"));
    open();
    // The QR view is width / 2.5 on a side: 150 at 375 wide and 128 at 320.
    const qreal side = width / 2.5;
    QCOMPARE(m_screen->qrView()->size(), QSizeF(side, side).toSize());
    // The picture from the image server replaces the placeholder.
    QTRY_COMPARE_WITH_TIMEOUT(m_screen->qrView()->image().toImage().pixelColor(2, 2), QColor(Qt::white),
                              10000);
    Shots::save(m_stage->window.get(), "personal", QStringLiteral("invitation_%1").arg(width));
}

QTEST_MAIN(TestUserYaoQingViewController)
#include "tst_useryaoqingviewcontroller.moc"
