#include "net/model/Entity_Theme.h"

#include <QTest>

class TestEntityTheme : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void newRecordIsEmptyAndStill();
    void copiesAreIndependent();
};

void TestEntityTheme::newRecordIsEmptyAndStill()
{
    const Entity_Theme theme;
    QVERIFY(theme.et_ThemeID().isEmpty());
    QVERIFY(theme.et_Grade().isEmpty());
    QVERIFY(theme.et_AdverShowType().isEmpty());
    QVERIFY(theme.et_MediaList().isEmpty());
    QVERIFY(theme.et_AdverList().isEmpty());
    QCOMPARE(theme.et_isAnimation(), false);
}

void TestEntityTheme::copiesAreIndependent()
{
    // Rows keep their own copy; changing one must not touch the record it came from.
    Entity_Theme original;
    original.setEt_ThemeID(QStringLiteral("1"));
    original.setEt_MediaList({QStringLiteral("a")});
    Entity_Theme copy = original;
    copy.setEt_ThemeID(QStringLiteral("2"));
    copy.setEt_MediaList({});
    copy.setEt_isAnimation(true);
    QCOMPARE(original.et_ThemeID(), QStringLiteral("1"));
    QCOMPARE(original.et_MediaList().size(), 1);
    QCOMPARE(original.et_isAnimation(), false);
}

QTEST_GUILESS_MAIN(TestEntityTheme)
#include "tst_entity_theme.moc"
