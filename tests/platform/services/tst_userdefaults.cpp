#include "TestHome.h"

#include "platform/services/PlistIO.h"
#include "platform/services/UserDefaults.h"

#include <QTest>

class TestUserDefaults : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void persistsEveryChangeAsPropertyList();
    void followsTheHomeFolder();
    void corruptFileReadsAsEmpty();
};

void TestUserDefaults::persistsEveryChangeAsPropertyList()
{
    TestHome home;
    UserDefaults &defaults = UserDefaults::standard();
    const QVariantMap skin{{QStringLiteral("mybg"), QStringLiteral("mybg_0.png")},
                           {QStringLiteral("bgColor"), QStringLiteral("e60044")}};
    defaults.setValue(QStringLiteral("themeSkin"), skin);
    defaults.setValue(QStringLiteral("needRefreshEditView"), QStringLiteral("1"));
    const QVariantMap onDisk = PlistIO::readDictionary(defaults.filePath());
    QCOMPARE(onDisk.value(QStringLiteral("themeSkin")).toMap(), skin);
    QCOMPARE(onDisk.value(QStringLiteral("needRefreshEditView")).toString(), QStringLiteral("1"));
    QVERIFY(defaults.filePath().startsWith(home.path()));

    defaults.remove(QStringLiteral("needRefreshEditView"));
    QVERIFY(!PlistIO::readDictionary(defaults.filePath()).contains(QStringLiteral("needRefreshEditView")));
    defaults.setValue(QStringLiteral("themeSkin"), QVariant());
    QVERIFY(!defaults.contains(QStringLiteral("themeSkin")));
}

void TestUserDefaults::followsTheHomeFolder()
{
    {
        TestHome first;
        UserDefaults::standard().setValue(QStringLiteral("accessToken"), QStringLiteral("t1"));
        QCOMPARE(UserDefaults::standard().stringValue(QStringLiteral("accessToken")), QStringLiteral("t1"));
    }
    TestHome second;
    QVERIFY(!UserDefaults::standard().contains(QStringLiteral("accessToken")));
}

void TestUserDefaults::corruptFileReadsAsEmpty()
{
    TestHome home;
    home.writeFile(QStringLiteral("Library/Preferences/tamor.plist"), "<plist><dict><key>x</key>");
    QVERIFY(!UserDefaults::standard().contains(QStringLiteral("x")));
    UserDefaults::standard().setValue(QStringLiteral("x"), QStringLiteral("y"));
    QCOMPARE(
        PlistIO::readDictionary(UserDefaults::standard().filePath()).value(QStringLiteral("x")).toString(),
        QStringLiteral("y"));
}

QTEST_GUILESS_MAIN(TestUserDefaults)
#include "tst_userdefaults.moc"
