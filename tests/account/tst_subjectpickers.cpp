/*
 * Drives the two subject pickers through their accessors and delegate callbacks:
 * ProfessionalChoiceChoose, whose eight buttons follow the order of its static dataArr(), and
 * IdentitySwitchView, which marks the subject stored in the cache. PanelAnswers and SwitchAnswers
 * record what each panel reports on cancel, confirm or tap. The tests compare those records with
 * the buttons' selection and colours. Panels that take taps are shown and exposed first, because
 * clicks go through their window. The layout and presetting checks run on hidden panels.
 */
#include "AccountTestKit.h"
#include "Shots.h"

#include "account/IdentitySwitchView.h"
#include "account/ProfessionalChoiceChoose.h"
#include "net/session/CacheController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

using namespace AccountTestKit;

namespace {
// Counts cancellations and keeps every delivered list in arrival order, so no callback, one
// callback and repeated callbacks can be told apart.
class PanelAnswers : public ProfessionalChoiceChooseDelegate
{
public:
    void removeSelf() override { ++cancelled; }
    void backChooseData(const QStringList &data) override { delivered << data; }
    int cancelled = 0;
    QList<QStringList> delivered;
};

// Logs callbacks in call order, as "remove" or "subjectId|identity", so the order of the two
// callbacks is checked as well.
class SwitchAnswers : public IdentitySwitchViewDelegate
{
public:
    void removeMySele() override { calls << QStringLiteral("remove"); }
    void clickDetermine(const QString &subjectId, const QString &identity) override
    {
        calls << subjectId + QLatin1Char('|') + identity;
    }
    QStringList calls;
};

// Looks up a button by the name's position in dataArr(). An unknown name gives index -1, and
// QList::value then returns a null pointer rather than reading out of range.
Button *subject(ProfessionalChoiceChoose &panel, const QString &name)
{
    return panel.subjectButtons().value(ProfessionalChoiceChoose::dataArr().indexOf(name));
}
} // namespace

class TestSubjectPickers : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { Animations::setEnabled(false); }

    void panelLayout();
    void singleChoiceKeepsTheLastSubject();
    void multipleChoiceCannotTakeASubjectBack();
    void confirmWithNothingChosenDeliversAnEmptyList();
    void cancelReportsRemoveSelf();
    void presetting_data();
    void presetting();
    void switchPanelMarksTheStoredSubjectAndReportsTaps();
    void grabPanels();

private:
    TestHome m_home;
};

void TestSubjectPickers::panelLayout()
{
    ProfessionalChoiceChoose panel(QRect(20, 111, 335, 300));
    QCOMPARE(panel.topProfessionalView()->text(), QStringLiteral("专业选择"));
    QCOMPARE(panel.topProfessionalView()->geometry(), QRect(0, 5, 335, 50));
    QCOMPARE(panel.cancelButton()->title(), QStringLiteral("取消"));
    QCOMPARE(panel.cancelButton()->tag(), ProfessionalChoiceChoose::kCancelTag);
    QCOMPARE(panel.determineButton()->tag(), ProfessionalChoiceChoose::kDetermineTag);
    QCOMPARE(panel.cancelButton()->geometry().left(), 0);
    QVERIFY(panel.determineButton()->geometry().left() > panel.cancelButton()->geometry().left());
    // Three per row: c = (335 - 90) / 3, d = (300 - 165) / 3 = 45.
    const QList<Button *> buttons = panel.subjectButtons();
    QCOMPARE(buttons.size(), 8);
    // With three per row, index 4 sits in row 1, column 1. That gives x = 15 + (81.67 + 30), y =
    // 15 + 60 = 75 and a size of 81.67 by 45, rounded through toRect() to integer geometry.
    QCOMPARE(buttons.at(4)->geometry(), QRectF(15 + (245.0 / 3 + 30), 15 + 60, 245.0 / 3, 45).toRect());
    QCOMPARE(buttons.at(4)->title(), QStringLiteral("美术"));
    QCOMPARE(buttons.at(7)->title(), QStringLiteral("编导"));
}

void TestSubjectPickers::singleChoiceKeepsTheLastSubject()
{
    ProfessionalChoiceChoose panel(QRect(0, 0, 335, 300));
    PanelAnswers answers;
    panel.setDelegate(&answers);
    panel.show(); // taps go through its window
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    panel.setSingeChose(true);
    click(subject(panel, QStringLiteral("表演")));
    // In single mode the second tap moves the selection. The first button is deselected and turns
    // back to white, and the new one takes the (220, 0, 53) fill.
    click(subject(panel, QStringLiteral("空乘")));
    QVERIFY(!subject(panel, QStringLiteral("表演"))->isSelected());
    QCOMPARE(subject(panel, QStringLiteral("表演"))->backgroundColor(), QColor(Qt::white));
    QCOMPARE(subject(panel, QStringLiteral("空乘"))->backgroundColor(), QColor(220, 0, 53));
    // Confirming delivers exactly one list and leaves the same list in backDataArr().
    click(panel.determineButton());
    QCOMPARE(answers.delivered, QList<QStringList>{QStringList{QStringLiteral("空乘")}});
    QCOMPARE(panel.backDataArr(), QStringList{QStringLiteral("空乘")});
}

void TestSubjectPickers::multipleChoiceCannotTakeASubjectBack()
{
    ProfessionalChoiceChoose panel(QRect(0, 0, 335, 300));
    PanelAnswers answers;
    panel.setDelegate(&answers);
    panel.show(); // taps go through its window
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    click(subject(panel, QStringLiteral("舞蹈")));
    click(subject(panel, QStringLiteral("美术")));
    // In multiple mode, tapping a chosen subject again leaves it selected, so both subjects are
    // still delivered.
    click(subject(panel, QStringLiteral("舞蹈")));
    QVERIFY(subject(panel, QStringLiteral("舞蹈"))->isSelected());
    click(panel.determineButton());
    QCOMPARE(answers.delivered.value(0), (QStringList{QStringLiteral("舞蹈"), QStringLiteral("美术")}));
}

void TestSubjectPickers::confirmWithNothingChosenDeliversAnEmptyList()
{
    ProfessionalChoiceChoose panel(QRect(0, 0, 335, 300));
    PanelAnswers answers;
    panel.setDelegate(&answers);
    panel.show(); // taps go through its window
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    // Confirming with nothing chosen still calls backChooseData once, with an empty list.
    click(panel.determineButton());
    QCOMPARE(answers.delivered, QList<QStringList>{QStringList{}});
}

void TestSubjectPickers::cancelReportsRemoveSelf()
{
    ProfessionalChoiceChoose panel(QRect(0, 0, 335, 300));
    PanelAnswers answers;
    panel.setDelegate(&answers);
    panel.show(); // taps go through its window
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    click(panel.cancelButton());
    QCOMPARE(answers.cancelled, 1);
    QVERIFY(answers.delivered.isEmpty());
}

void TestSubjectPickers::presetting_data()
{
    QTest::addColumn<bool>("single");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("chosen");
    // Each digit n picks dataArr()[n - 1], so 3 gives 书法, 8 gives 编导 and 5 gives 美术. Single mode
    // keeps only the last valid digit. Commas and the digits 0 and 9, which fall outside 1..8, are
    // ignored, so "0,9,2" yields only 表演.
    QTest::newRow("digit 3") << true << QStringLiteral("3") << QStringList{QStringLiteral("书法")};
    QTest::newRow("digit 8") << true << QStringLiteral("8") << QStringList{QStringLiteral("编导")};
    QTest::newRow("1,5 single") << true << QStringLiteral("1,5") << QStringList{QStringLiteral("美术")};
    QTest::newRow("1,5 multiple") << false << QStringLiteral("1,5")
                                  << QStringList{QStringLiteral("舞蹈"), QStringLiteral("美术")};
    QTest::newRow("separators and zero skipped")
        << false << QStringLiteral("0,9,2") << QStringList{QStringLiteral("表演")};
    QTest::newRow("empty") << true << QString() << QStringList{};
}

void TestSubjectPickers::presetting()
{
    QFETCH(bool, single);
    QFETCH(QString, text);
    QFETCH(QStringList, chosen);
    ProfessionalChoiceChoose panel(QRect(0, 0, 335, 300));
    panel.setSingeChose(single);
    panel.setingSelectedProfessionals(text);
    QCOMPARE(panel.chooseData().values(), chosen);
}

void TestSubjectPickers::switchPanelMarksTheStoredSubjectAndReportsTaps()
{
    // The stored professional "0" is why button 1, 音乐, starts selected, even though it is not in
    // the list passed to the constructor.
    QVERIFY(CacheController::MySaveUserStatusAndProfessional(
        {{QStringLiteral("status"), QStringLiteral("0")},
         {QStringLiteral("professional"), QStringLiteral("0")}}));
    IdentitySwitchView panel({QStringLiteral("美术"), QStringLiteral("书法")}, true);
    panel.resize(375, 160);
    panel.show();
    QCOMPARE(panel.selectedMajors(), QStringList{QStringLiteral("音乐")});
    const QList<Button *> buttons = panel.subjectButtons();
    QCOMPARE(buttons.at(1)->title(), QStringLiteral("音乐"));
    // The switch panel's selected fill is (218, 0, 53), not the picker's (220, 0, 53).
    QCOMPARE(buttons.at(1)->backgroundColor(), QColor(218, 0, 53));
    QCOMPARE(buttons.at(0)->backgroundColor(), QColor(Qt::white));
    // (375 - 80) / 4 wide, four per row.
    QCOMPARE(buttons.at(5)->width(), qRound(295.0 / 4));
    // With four per row, index 5 is on the second row, whose top is at 90.
    QCOMPARE(buttons.at(5)->y() + 10, 100);

    SwitchAnswers answers;
    panel.setDelegate(&answers);
    // The tap reports removeMySele before clickDetermine, with subject id "8" and an empty
    // identity. The selection then moves from 音乐 to 编导.
    click(buttons.at(3)); // "编导"
    QCOMPARE(answers.calls, (QStringList{QStringLiteral("remove"), QStringLiteral("8|")}));
    QCOMPARE(buttons.at(3)->backgroundColor(), QColor(218, 0, 53));
    QCOMPARE(buttons.at(1)->backgroundColor(), QColor(Qt::white));
}

void TestSubjectPickers::grabPanels()
{
    if (!Shots::enabled())
        QSKIP("no TAMOR_SHOTS folder");
    for (const qreal width : {375.0, 320.0}) {
        // A width of 320 selects the narrow metrics. The panel keeps a 20-point margin on each
        // side.
        ScreenMetrics::setSize(width <= 320 ? ScreenMetrics::narrowSize : ScreenMetrics::defaultSize);
        ProfessionalChoiceChoose panel(QRectF(20, 0, width - 40, 300).toRect());
        panel.setSingeChose(true);
        panel.setingSelectedProfessionals(QStringLiteral("5"));
        shot(&panel, QStringLiteral("subject_panel_%1").arg(int(width)));
        IdentitySwitchView switcher({}, true);
        switcher.resize(int(width), 160);
        shot(&switcher, QStringLiteral("identity_switch_%1").arg(int(width)));
    }
    // Restores the default metrics so that later tests are not laid out narrow.
    ScreenMetrics::reset();
}

QTEST_MAIN(TestSubjectPickers)
#include "tst_subjectpickers.moc"
