/*
 * Checks the stored theme-skin record against SkinTheme. On first launch ensureDefault writes the
 * index-0 record, and it keeps an existing choice. Each of the five colour indexes writes matching
 * background file names and a hex colour. A colour that cannot be parsed reads back as the first
 * skin's colour. Every test builds its own TestHome before touching UserDefaults, and the first
 * test checks that this leaves no record behind.
 */
#include "TestHome.h"

#include "core/skin/SkinTheme.h"
#include "platform/services/UserDefaults.h"

#include <QtTest>

class TestSkinTheme : public QObject
{
    Q_OBJECT
private slots:
    void firstLaunchWritesTheFirstSkin();
    void anExistingRecordIsKept();
    void choosingAColourWritesItsRecord_data();
    void choosingAColourWritesItsRecord();
    void unreadableColourFallsBackToTheFirstSkin();
};

void TestSkinTheme::firstLaunchWritesTheFirstSkin()
{
    TestHome home;
    // This precondition matters: with a leftover record, ensureDefault would keep it and the
    // checks below would only see old data.
    QVERIFY(!UserDefaults::standard().contains("themeSkin"));
    SkinTheme::ensureDefault();
    const QVariantMap record = UserDefaults::standard().dictionaryValue("themeSkin");
    QCOMPARE(record.value("mybg").toString(), QStringLiteral("mybg_0.png"));
    QCOMPARE(record.value("sdbg").toString(), QStringLiteral("sdbg_0.png"));
    // The stored hex and the colour agree byte by byte: e6 is 230, 00 is 0 and 44 is 68, which
    // gives the QColor on the next line.
    QCOMPARE(record.value("bgColor").toString(), QStringLiteral("e60044"));
    QCOMPARE(SkinTheme::bgColor(), QColor(230, 0, 68));
}

void TestSkinTheme::anExistingRecordIsKept()
{
    TestHome home;
    // Index 2 is written first so that ensureDefault meets an existing record; reading "ef858c"
    // afterwards shows it was not replaced by index 0's "e60044".
    SkinTheme::colorSelectedAtIndex(2);
    SkinTheme::ensureDefault();
    QCOMPARE(SkinTheme::bgColorHex(), QStringLiteral("ef858c"));
}

void TestSkinTheme::choosingAColourWritesItsRecord_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("hex");
    QTest::addColumn<QColor>("color");
    // Each row pairs an index with its hex and colour; the file names are not listed because they
    // follow mybg_<index>.png and sdbg_<index>.png.
    QTest::newRow("0") << 0 << "e60044" << QColor(230, 0, 68);
    QTest::newRow("1") << 1 << "ea535d" << QColor(234, 83, 93);
    QTest::newRow("2") << 2 << "ef858c" << QColor(239, 133, 140);
    QTest::newRow("3") << 3 << "2b71b8" << QColor(43, 113, 184);
    QTest::newRow("4") << 4 << "52c3f1" << QColor(82, 195, 241);
}

void TestSkinTheme::choosingAColourWritesItsRecord()
{
    QFETCH(int, index);
    QFETCH(QString, hex);
    QFETCH(QColor, color);
    TestHome home;
    SkinTheme::colorSelectedAtIndex(index);
    // Read back from the file, as the next launch would.
    UserDefaults reread;
    const QVariantMap record = reread.dictionaryValue("themeSkin");
    QCOMPARE(record.value("mybg").toString(), QStringLiteral("mybg_%1.png").arg(index));
    QCOMPARE(record.value("sdbg").toString(), QStringLiteral("sdbg_%1.png").arg(index));
    QCOMPARE(record.value("bgColor").toString(), hex);
    // SkinTheme's getters must agree with the stored record right after the same call.
    QCOMPARE(SkinTheme::bgColor(), color);
    QCOMPARE(SkinTheme::mybg(), QStringLiteral("mybg_%1.png").arg(index));
    QCOMPARE(SkinTheme::sdbg(), QStringLiteral("sdbg_%1.png").arg(index));
}

void TestSkinTheme::unreadableColourFallsBackToTheFirstSkin()
{
    TestHome home;
    // The record holds only a bgColor that is not valid hex and no file names; bgColor() still
    // returns index 0's (230, 0, 68) rather than an invalid colour.
    UserDefaults::standard().setValue("themeSkin", QVariantMap{{"bgColor", "zz"}});
    QCOMPARE(SkinTheme::bgColor(), QColor(230, 0, 68));
}

QTEST_MAIN(TestSkinTheme)
#include "tst_skintheme.moc"
