/*
 * Tests RDN_ContainerBarParam::getRDN_ContainerViewParamWithTitles, which merges a given bar list
 * and later list with the lists stored under "ContainerConfiguration" in UserDefaults. init makes
 * a fresh TestHome for each test and cleanup drops it. fromStoredLists can first store lists
 * through RDN_ContainerView::saveContainerBarTitlesArr. It then reads the stored value before and
 * after building the parameter, so it checks both the resulting lists and whether building the
 * parameter wrote to storage.
 */
#include "TestHome.h"

#include "circles/RDN_ContainerBarParam.h"
#include "circles/RDN_ContainerView.h"
#include "kit/ui/Palette.h"
#include "platform/services/UserDefaults.h"

#include <QTest>

namespace {

QStringList listOf(const QString &text)
{
    // QString::split on an empty string gives a list with one empty item, so the empty case
    // returns an empty list instead.
    return text.isEmpty() ? QStringList() : text.split(',');
}

} // namespace

class TestContainerBarParam : public QObject
{
    Q_OBJECT
private slots:
    void init() { m_home = std::make_unique<TestHome>(); }
    void cleanup() { m_home.reset(); }

    void defaults();
    void fromStoredLists_data();
    void fromStoredLists();

private:
    std::unique_ptr<TestHome> m_home;
};

void TestContainerBarParam::defaults()
{
    // One title and no later list; these checks cover only the look and focus defaults, not the
    // lists.
    const auto param = RDN_ContainerBarParam::getRDN_ContainerViewParamWithTitles({"A"}, {});
    QVERIFY(param->visableCursor);
    QVERIFY(!param->isHeaderLine && !param->isFootLine && !param->isSegmentLine);
    QCOMPARE(param->defaultFocusItem, 0);
    QCOMPARE(param->focusFontSize, 15.);
    QCOMPARE(param->fontSize, 13.);
    QCOMPARE(param->cursorHeight, 1.);
    QCOMPARE(param->lineWidth, 0.5);
    QCOMPARE(param->cursorMargin, 0.);
    QCOMPARE(param->itemBarNBackgroudColor, Palette::pageGrey);
    QCOMPARE(param->itemBarSBackgroudColor, Palette::pageGrey);
    QCOMPARE(param->cursorColor, Palette::buttonPink);
    QCOMPARE(param->fontColor, QColor(Qt::black));
    QCOMPARE(param->focusFontColor, Palette::accentRed);
}

void TestContainerBarParam::fromStoredLists_data()
{
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("storedBar");
    QTest::addColumn<QString>("storedLater");
    QTest::addColumn<QString>("titles");
    QTest::addColumn<QString>("later");
    QTest::addColumn<QString>("bar");
    QTest::addColumn<QString>("laterOut");
    QTest::addColumn<bool>("saves");
    QTest::newRow("nothing stored: the given lists, nothing saved") << false << ""
                                                                    << ""
                                                                    << "A,B"
                                                                    << "C"
                                                                    << "A,B"
                                                                    << "C" << false;
    // Two stored bar titles plus one stored later title make three, which matches the three titles
    // passed. So the stored order C,A is kept and B stays later.
    QTest::newRow("counts add up: the stored order stays") << true << "C,A"
                                                           << "B"
                                                           << "A,B,C"
                                                           << ""
                                                           << "C,A"
                                                           << "B" << false;
    // One stored bar title plus one later title makes two, against three titles passed. So the
    // passed titles become the bar list, while the stored later list B is kept.
    QTest::newRow("counts differ: the titles replace the bar list") << true << "A"
                                                                    << "B"
                                                                    << "A,C,D"
                                                                    << ""
                                                                    << "A,C,D"
                                                                    << "B" << false;
    // X and Y are in no stored list, so they are added to the later list and the change is
    // written.
    QTest::newRow("unknown titles join the later list and are saved") << true << "A"
                                                                      << ""
                                                                      << "A"
                                                                      << "X,Y"
                                                                      << "A"
                                                                      << "X,Y" << true;
    // "素描" and "描圈" are each part of the stored "素描圈", so they count as known; only "新圈" is new,
    // and it is saved.
    QTest::newRow("a title inside a known one counts as known") << true << "素描圈"
                                                                << ""
                                                                << "素描圈"
                                                                << "素描,描圈,新圈"
                                                                << "素描圈"
                                                                << "新圈" << true;
    // "BC" is in neither "AB" nor "CD" alone but spans the point where they meet, and it is still
    // treated as known: nothing is added and nothing is saved.
    QTest::newRow("across the join of two known titles") << true << "AB,CD"
                                                         << ""
                                                         << "AB,CD"
                                                         << "BC"
                                                         << "AB,CD"
                                                         << "" << false;
}

void TestContainerBarParam::fromStoredLists()
{
    QFETCH(bool, stored);
    QFETCH(QString, storedBar);
    QFETCH(QString, storedLater);
    QFETCH(QString, titles);
    QFETCH(QString, later);
    QFETCH(bool, saves);
    if (stored)
        RDN_ContainerView::saveContainerBarTitlesArr(listOf(storedBar), listOf(storedLater));
    // The stored value is read before and after, so any write made by the factory shows up as a
    // change.
    const QVariant before = UserDefaults::standard().value("ContainerConfiguration");
    const auto param =
        RDN_ContainerBarParam::getRDN_ContainerViewParamWithTitles(listOf(titles), listOf(later));
    QTEST(param->titlesArr.join(','), "bar");
    QTEST(param->laterTitlesArr.join(','), "laterOut");
    const QVariant after = UserDefaults::standard().value("ContainerConfiguration");
    QCOMPARE(after != before, saves);
    // When a save is expected, the stored later list must equal the one the parameter holds.
    if (saves)
        QTEST(RDN_ContainerView::readContainerBarLaterTitlesArr().value_or(QStringList()).join(','),
              "laterOut");
}

QTEST_MAIN(TestContainerBarParam)
#include "tst_rdn_containerbarparam.moc"
