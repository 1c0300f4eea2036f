/*
 * Drives the label picker through taps on a staged phone window, reading its state through public
 * accessors. The label tree comes either from the picker's tree file, written beforehand, or from
 * the local server's reply to action 2000. The helpers build that tree as a map whose ALLLabel
 * list holds groups with ID, Name, ParentLabelType and ThemeLabelList. A Receiver records each
 * delegate callback in order, with its choice and all-flag. The receiver is one member shared by
 * every test function, so tests that cause callbacks empty its list before they return.
 */
#include "ScreenStage.h"
#include "Shots.h"
#include "Touch.h"
#include "Waits.h"

#include "composer/ProfessionalScreeningView.h"
#include "platform/services/PlistIO.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Button.h"
#include "platform/ui/scroll/ScrollView.h"

#include <QLabel>
#include <QTest>

namespace {

// Builds one group with the given number of labels: label IDs are id*10+i and names are the group
// name plus i+1. For example, group 12 with two labels yields IDs 120 and 121, named with suffixes
// 1 and 2.
QVariantMap screeningGroup(int id, const QString &name, int type, int labels)
{
    QVariantList list;
    for (int i = 0; i < labels; ++i)
        list.append(QVariantMap{{"LabelID", id * 10 + i}, {"LabelName", name + QString::number(i + 1)}});
    return {{"ID", id}, {"Name", name}, {"ParentLabelType", type}, {"ThemeLabelList", list}};
}

// Two majors: seven labels and two.
QVariantMap screeningTree()
{
    // Group 11 has type 1 and labels 110 to 116; group 12 has type 2 and labels 120 and 121. Every
    // expected ID and title in the tests derives from these two calls.
    return {{"ALLLabel", QVariantList{screeningGroup(11, "美术", 1, 7), screeningGroup(12, "音乐", 2, 2)}}};
}

// Acts as the picker's delegate and appends each callback to calls in arrival order, so tests can
// check both which callbacks fired and in what sequence.
class Receiver : public QObject, public ProfessionalScreeningViewDelegate
{
public:
    void proChosed(const QVariantList &choice, bool all) override { calls << Call{"chosen", choice, all}; }
    void proCloseChosed(const QVariantList &choice, bool all) override
    {
        calls << Call{"closed", choice, all};
    }
    // One recorded callback: what is "chosen" or "closed", and choice and all hold the arguments
    // as passed.
    struct Call
    {
        QString what;
        QVariantList choice;
        bool all = false;
    };
    QList<Call> calls;
};

// Builds the per-group shape the picker reports: the group ID as key, mapped to label IDs in the
// picker's order, plus ParentLabelType as a string. For example, choiceEntry("12", {"120"}, "2")
// gives {"12": ["120"], "ParentLabelType": "2"}.
QVariantMap choiceEntry(const QString &group, const QStringList &labels, const QString &type)
{
    return {{group, labels}, {"ParentLabelType", type}};
}

} // namespace

// The label picker on the phone window, tapped through it; the tree from its cache file or the
// local server.
class TestProfessionalScreeningView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Animations are turned off once for the whole run, before any picker is created.
    void initTestCase() { Animations::setEnabled(false); }
    void cachedTreeShowsAtOnceWithoutRequest();
    void tipLoadsTheTree_data();
    void tipLoadsTheTree();
    void groupAndLabelTaps();
    void presetLabelsShowAndConfirmAtOnce();
    void sevenLabelsLayOut_data();
    void sevenLabelsLayOut();
    void closingCancelsTheLoad();
    void closeReportComesBeforeTheChoice();
    void emptyConfirmationIsRefusedWhenAsked();
    void oneGroupOnlyWhenAsked();
    void sampleTreeAt375And320();

private:
    // Parents the picker to the stage window, makes the shared receiver its delegate and raises it
    // over the window's content. selected is passed through as the preset choice, in the
    // ID/ParentType/LabelItem form shown in presetLabelsShowAndConfirmAtOnce.
    ProfessionalScreeningView *open(ScreenStage &stage, const QVariantList &selected = {})
    {
        auto *picker =
            new ProfessionalScreeningView(QStringLiteral("添加标签"), selected, stage.window.get());
        picker->setDelegate(&m_receiver);
        picker->show();
        picker->raise();
        return picker;
    }
    // QVERIFY inside this helper returns only from the helper, so a failed write is recorded but
    // the calling test keeps running.
    void writeCache() { QVERIFY(PlistIO::write(ProfessionalScreeningView::treeFile(), screeningTree())); }

    // Shared across test functions; assertions that it is empty depend on earlier tests clearing
    // calls.
    Receiver m_receiver;
};

// With the tree file present, the picker builds both groups on construction and hides the tip. The
// 200 ms quiet window confirms it never asks the server for action 2000.
void TestProfessionalScreeningView::cachedTreeShowsAtOnceWithoutRequest()
{
    ScreenStage stage("10086");
    writeCache();
    ProfessionalScreeningView *picker = open(stage);
    QCOMPARE(picker->arrProViewForScrs().size(), 2);
    QVERIFY(picker->table()->isVisible());
    QVERIFY(!picker->tipsView()->isVisible());
    QCOMPARE(picker->arrProViewForScrs().at(0)->btnLeft()->title(), QStringLiteral("美术"));
    QCOMPARE(picker->arrProViewForScrs().at(1)->labelButtons().at(1)->title(), QStringLiteral("音乐2"));
    QCOMPARE(picker->geometry(), QRect(0, 20, 375, 647));
    QVERIFY(stage.fixture.nothingSentFor(RequestMatch::action("2000"), 200));
}

// Rows with a non-empty ALLLabel list fill the picker whatever the Code, as the 10001 row shows.
// An empty list, or a reply with no value at all, leaves the tip up.
void TestProfessionalScreeningView::tipLoadsTheTree_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("filled");
    QTest::newRow("success") << LocalServer::successReply(screeningTree()) << true;
    QTest::newRow("another code, groups all the same")
        << LocalServer::codeReply("10001", screeningTree()) << true;
    QTest::newRow("no groups") << LocalServer::successReply(QVariantMap{{"ALLLabel", QVariantList()}})
                               << false;
    QTest::newRow("no value") << QByteArray(R"({"Code":"10000"})") << false;
}

// Without a tree file, the picker opens on the retry tip and stays silent until tapped. One tap
// sends exactly one request, with an empty Param field.
void TestProfessionalScreeningView::tipLoadsTheTree()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, filled);
    ScreenStage stage("10086");
    stage.fixture.server().setReply("2000", reply);
    ProfessionalScreeningView *picker = open(stage);
    QVERIFY(picker->tipsView()->isVisible());
    QCOMPARE(picker->tipsView()->tipsLabel()->text(), QStringLiteral("加载失败\n点我重试"));
    // 100 ms with no request shows the tip does not retry on its own before the tap.
    QVERIFY(stage.fixture.nothingSentFor(RequestMatch::action("2000"), 100));
    QVERIFY(Touch::tap(picker->tipsView()->button()));
    QTRY_COMPARE(stage.sent("2000").size(), 1);
    QVERIFY(stage.sent("2000").first().fieldText("Param").isEmpty());
    // A filled reply is also written to the tree file unchanged. Otherwise the tip must stay
    // visible for a full 200 ms, and no tree file may appear.
    if (filled) {
        QTRY_COMPARE(picker->arrProViewForScrs().size(), 2);
        QVERIFY(!picker->tipsView()->isVisible());
        QCOMPARE(PlistIO::readDictionary(ProfessionalScreeningView::treeFile()), screeningTree());
    } else {
        QVERIFY(Waits::holdsFor(200, [&] { return picker->tipsView()->isVisible(); }));
        QVERIFY(picker->arrProViewForScrs().isEmpty());
        QVERIFY(!QFile::exists(ProfessionalScreeningView::treeFile()));
    }
}

void TestProfessionalScreeningView::groupAndLabelTaps()
{
    ScreenStage stage("10086");
    writeCache();
    ProfessionalScreeningView *picker = open(stage);
    // Index order follows the tree: 0 is group 11, 1 is group 12.
    ProfessionalViewForScreening *music = picker->arrProViewForScrs().at(1);
    ProfessionalViewForScreening *art = picker->arrProViewForScrs().at(0);

    // A group tapped twice leaves no entry.
    QVERIFY(Touch::tap(music->btnLeft()));
    // A group tap selects all its labels, listed in tree order: 120, 121.
    QCOMPARE(picker->arrProsAndSubPros(), QVariantList{choiceEntry("12", {"120", "121"}, "2")});
    QVERIFY(music->labelButtons().at(0)->isSelected());
    QVERIFY(Touch::tap(music->btnLeft()));
    QVERIFY(picker->arrProsAndSubPros().isEmpty());
    QVERIFY(!music->labelButtons().at(0)->isSelected());

    // Labels in tap order; the last one on turns the group on, any off turns it off.
    QVERIFY(Touch::tap(art->labelButtons().at(3)));
    // Group 12 has two labels, so its group button turns on only after both 121 and 120 are on.
    // Its entry keeps tap order 121, 120, not tree order.
    QVERIFY(Touch::tap(music->labelButtons().at(1)));
    QVERIFY(!music->btnLeft()->isSelected());
    QVERIFY(Touch::tap(music->labelButtons().at(0)));
    QVERIFY(music->btnLeft()->isSelected());
    QCOMPARE(picker->arrProsAndSubPros(),
             (QVariantList{choiceEntry("11", {"113"}, "1"), choiceEntry("12", {"121", "120"}, "2")}));
    // Turning 121 off drops it from group 12's entry and turns the group button off; group 11's
    // entry is untouched.
    QVERIFY(Touch::tap(music->labelButtons().at(1)));
    QVERIFY(!music->btnLeft()->isSelected());
    QCOMPARE(picker->arrProsAndSubPros(),
             (QVariantList{choiceEntry("11", {"113"}, "1"), choiceEntry("12", {"120"}, "2")}));

    // Clear turns everything off and tells nobody.
    QVERIFY(Touch::tap(picker->clearButton()));
    QVERIFY(picker->arrProsAndSubPros().isEmpty());
    QVERIFY(!art->labelButtons().at(3)->isSelected());
    QVERIFY(m_receiver.calls.isEmpty());

    // Confirming everything reports the all-selected flag and writes the choice file.
    QVERIFY(Touch::tap(art->btnLeft()));
    QVERIFY(Touch::tap(music->btnLeft()));
    // Both groups are fully selected, so all is true, and the choice file holds one entry per
    // group, two in total.
    QVERIFY(Touch::tap(picker->sureButton()));
    QVERIFY(!picker->isVisible());
    QCOMPARE(m_receiver.calls.size(), 1);
    QCOMPARE(m_receiver.calls.first().what, QStringLiteral("chosen"));
    QVERIFY(m_receiver.calls.first().all);
    QCOMPARE(PlistIO::read(ProfessionalScreeningView::choiceFile()).toList().size(), 2);
    // Emptied so the shared receiver starts clean for the next test function.
    m_receiver.calls.clear();
}

// A preset uses ID, ParentType and a comma-separated LabelItem. Given 121,120, the picker marks
// both labels and the group. Confirming at once reports them in tree order 120, 121, with all
// false because group 11 is untouched.
void TestProfessionalScreeningView::presetLabelsShowAndConfirmAtOnce()
{
    ScreenStage stage("10086");
    writeCache();
    const QVariantList preset{QVariantMap{{"ID", "12"}, {"ParentType", "2"}, {"LabelItem", "121,120"}}};
    ProfessionalScreeningView *picker = open(stage, preset);
    ProfessionalViewForScreening *music = picker->arrProViewForScrs().at(1);
    QVERIFY(music->labelButtons().at(0)->isSelected());
    QVERIFY(music->labelButtons().at(1)->isSelected());
    QVERIFY(music->btnLeft()->isSelected());
    QVERIFY(Touch::tap(picker->sureButton()));
    QCOMPARE(m_receiver.calls.size(), 1);
    QCOMPARE(m_receiver.calls.first().choice, QVariantList{choiceEntry("12", {"120", "121"}, "2")});
    QVERIFY(!m_receiver.calls.first().all);
    m_receiver.calls.clear();
}

// At both widths the seven labels fit three to a row, so three rows, and the group view is 140
// high.
void TestProfessionalScreeningView::sevenLabelsLayOut_data()
{
    QTest::addColumn<qreal>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("perRow");
    QTest::newRow("375") << qreal(375) << 140 << 3;
    QTest::newRow("320") << qreal(320) << 140 << 3;
}

void TestProfessionalScreeningView::sevenLabelsLayOut()
{
    QFETCH(qreal, width);
    QFETCH(int, height);
    QFETCH(int, perRow);
    ScreenStage stage("10086", width);
    writeCache();
    ProfessionalScreeningView *picker = open(stage);
    ProfessionalViewForScreening *art = picker->arrProViewForScrs().at(0);
    QCOMPARE(art->height(), height);
    QCOMPARE(art->width(), int(width));
    const QList<Button *> labels = art->labelButtons();
    // Label perRow starts the second row 40 below the first, and label perRow-1 closes the first
    // row.
    QCOMPARE(labels.at(perRow)->y(), labels.at(0)->y() + 40);
    QCOMPARE(labels.at(perRow - 1)->y(), labels.at(0)->y());
    QCOMPARE(labels.at(0)->size(), QSize(60, 30));
    // Every label inside its box.
    for (Button *label : labels)
        QVERIFY(art->viewKuang()->rect().contains(label->geometry()));
    // 414 points give four a row.
    QCOMPARE(ProfessionalViewForScreening::Grid::forWidth(414).perRow, 4);
}

// The server holds its reply for 300 ms, so the request is still pending during the second tap and
// the close.
void TestProfessionalScreeningView::closingCancelsTheLoad()
{
    ScreenStage stage("10086");
    stage.fixture.server().setSlowDelay(300);
    stage.fixture.server().setFault("2000", LocalServer::Fault::Slow);
    ProfessionalScreeningView *picker = open(stage);
    QVERIFY(Touch::tap(picker->tipsView()->button()));
    QTRY_COMPARE(stage.sent("2000").size(), 1);
    // A second tap while the tree is on its way sends nothing.
    QVERIFY(Touch::tap(picker->tipsView()->button()));
    QVERIFY(stage.fixture.nothingSentFor(RequestMatch::action("2000"), 100));
    QVERIFY(Touch::tap(picker->closeButton()));
    QVERIFY(!picker->isVisible());
    // Waiting 600 ms, past the 300 ms delay, shows that a reply arriving after close builds no
    // groups and writes no tree file. Closing also reports nothing to the delegate.
    QVERIFY(Waits::holdsFor(600, [&] { return picker->arrProViewForScrs().isEmpty(); }));
    QVERIFY(!QFile::exists(ProfessionalScreeningView::treeFile()));
    QVERIFY(m_receiver.calls.isEmpty());
}

void TestProfessionalScreeningView::closeReportComesBeforeTheChoice()
{
    ScreenStage stage("10086");
    writeCache();
    ProfessionalScreeningView *picker = open(stage);
    // An empty second title leaves the clear button's own title in place. With the last argument
    // true, confirming reports closed and then chosen.
    picker->setCloseBtnTitle(QStringLiteral("上一步"), QString(), QStringLiteral("发布"), true);
    QCOMPARE(picker->closeButton()->title(), QStringLiteral("上一步"));
    QCOMPARE(picker->clearButton()->title(), QStringLiteral("清空"));
    QVERIFY(Touch::tap(picker->arrProViewForScrs().at(0)->labelButtons().at(2)));
    QVERIFY(Touch::tap(picker->sureButton()));
    QCOMPARE(m_receiver.calls.size(), 2);
    QCOMPARE(m_receiver.calls.at(0).what, QStringLiteral("closed"));
    QCOMPARE(m_receiver.calls.at(1).what, QStringLiteral("chosen"));
    // Label index 2 of group 11 is 112, and both callbacks carry the same choice.
    QCOMPARE(m_receiver.calls.at(0).choice, QVariantList{choiceEntry("11", {"112"}, "1")});
    QCOMPARE(m_receiver.calls.at(1).choice, m_receiver.calls.at(0).choice);
    m_receiver.calls.clear();
}

// With setNoSelectedCanNotHidden on, confirming an empty choice raises an alert, keeps the picker
// open and makes no callback. The alert's first button dismisses it.
void TestProfessionalScreeningView::emptyConfirmationIsRefusedWhenAsked()
{
    ScreenStage stage("10086");
    writeCache();
    ProfessionalScreeningView *picker = open(stage);
    picker->setNoSelectedCanNotHidden(true);
    QVERIFY(Touch::tap(picker->sureButton()));
    QTRY_VERIFY(stage.alert(QStringLiteral("请选择标签属性后,再点击发布!")));
    QVERIFY(picker->isVisible());
    QVERIFY(m_receiver.calls.isEmpty());
    Touch::tap(stage.alert(QStringLiteral("请选择标签属性后,再点击发布!"))->buttonAtIndex(0));
    QTRY_VERIFY(!stage.alert(QStringLiteral("请选择标签属性后,再点击发布!")));
    // With a choice it goes, and the choice file is left alone.
    QVERIFY(Touch::tap(picker->arrProViewForScrs().at(1)->labelButtons().at(0)));
    QVERIFY(Touch::tap(picker->sureButton()));
    QCOMPARE(m_receiver.calls.size(), 1);
    QVERIFY(!QFile::exists(ProfessionalScreeningView::choiceFile()));
    m_receiver.calls.clear();
}

// With setIsUnMultiselect on, once group 11 holds a label, tapping group 12's button changes
// nothing: the choice stays {11: [110]} and group 12's buttons stay off.
void TestProfessionalScreeningView::oneGroupOnlyWhenAsked()
{
    ScreenStage stage("10086");
    writeCache();
    ProfessionalScreeningView *picker = open(stage);
    picker->setIsUnMultiselect(true);
    QVERIFY(Touch::tap(picker->arrProViewForScrs().at(0)->labelButtons().at(0)));
    QVERIFY(Touch::tap(picker->arrProViewForScrs().at(1)->btnLeft()));
    QCOMPARE(picker->arrProsAndSubPros(), QVariantList{choiceEntry("11", {"110"}, "1")});
    QVERIFY(!picker->arrProViewForScrs().at(1)->btnLeft()->isSelected());
    QVERIFY(!picker->arrProViewForScrs().at(1)->labelButtons().at(0)->isSelected());
}

void TestProfessionalScreeningView::sampleTreeAt375And320()
{
    // Each width gets a fresh stage with no tree file, so the tap loads the server's sample tree;
    // a screenshot is saved before the load and after a selection.
    for (const qreal width : {375.0, 320.0}) {
        ScreenStage stage("10086", width);
        ProfessionalScreeningView *picker = open(stage);
        Shots::save(stage.window.get(), "composer", "label-picker-tip-" + QString::number(int(width)));
        QVERIFY(Touch::tap(picker->tipsView()->button()));
        // The sample's eight majors.
        QTRY_COMPARE(picker->arrProViewForScrs().size(), 8);
        QCOMPARE(picker->arrProViewForScrs().at(7)->btnLeft()->title(), QStringLiteral("空乘"));
        QVERIFY(Touch::tap(picker->arrProViewForScrs().at(1)->labelButtons().at(2)));
        QVERIFY(Touch::tap(picker->arrProViewForScrs().at(0)->btnLeft()));
        Shots::save(stage.window.get(), "composer", "label-picker-" + QString::number(int(width)));
    }
}

QTEST_MAIN(TestProfessionalScreeningView)
#include "tst_professionalscreeningview.moc"
