/*
 * Checks how ActionSheet numbers and lays out its buttons and how it reports taps. The destructive
 * title takes index 0, the other titles follow in order, and the cancel title comes last. A button
 * tap emits clickedButtonAtIndex and then didDismissWithButtonIndex, after which the sheet deletes
 * itself. A tap on the dimmed area counts as cancel only when there is a cancel title.
 * initTestCase turns animations off, and the data-driven cases run again with them on.
 */
#include "SampleScreen.h"
#include "Shots.h"

#include "platform/ui/ActionSheet.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Button.h"
#include "platform/ui/TouchLock.h"

#include "Touch.h"
#include "Transitions.h"
#include <QPointer>
#include <QtTest>

class TestActionSheet : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Animations::setEnabled(false); }
    void indexesDestructiveOthersCancel();
    void tapReportsIndexAndCloses_data();
    void tapReportsIndexAndCloses();
    void dimmedAreaTapIsCancel_data();
    void dimmedAreaTapIsCancel();
    void dimmedAreaTapWithoutCancelDoesNothing();
    void cancelSitsApartAtTheBottom();
};

void TestActionSheet::indexesDestructiveOthersCancel()
{
    // One destructive title plus two others puts the cancel title at 0 + 1 + 2 = 3.
    ActionSheet withAll("选择", "取消", "删除", {"拍照", "从相册选择"});
    QCOMPARE(withAll.destructiveButtonIndex(), 0);
    QCOMPARE(withAll.buttonTitleAtIndex(1), QString("拍照"));
    QCOMPARE(withAll.buttonTitleAtIndex(2), QString("从相册选择"));
    QCOMPARE(withAll.cancelButtonIndex(), 3);
    // A null destructive title gives -1, so the other titles start at 0 and the cancel title lands
    // at 2.
    ActionSheet plain("上传图片", "取消", QString(), {"相册", "拍照"});
    QCOMPARE(plain.destructiveButtonIndex(), -1);
    QCOMPARE(plain.buttonTitleAtIndex(0), QString("相册"));
    QCOMPARE(plain.cancelButtonIndex(), 2);
}

void TestActionSheet::tapReportsIndexAndCloses_data()
{
    QTest::addColumn<bool>("animations");
    QTest::newRow("animations off") << false;
    QTest::newRow("animations on") << true;
}

void TestActionSheet::tapReportsIndexAndCloses()
{
    QFETCH(bool, animations);
    // The row's flag goes to Transitions::AnimationsFor, which is held in a const local for the
    // rest of the test body.
    const Transitions::AnimationsFor switched(animations);
    Window window;
    showSampleScreen(window);
    // QPointer lets the last check see the sheet delete itself without touching a freed object.
    QPointer<ActionSheet> sheet = new ActionSheet("上传图片", "取消", QString(), {"相册", "拍照"});
    sheet->setTag(125);
    QList<int> clicked, dismissed;
    connect(sheet, &ActionSheet::clickedButtonAtIndex, this, [&](ActionSheet *s, int i) {
        // The tag set above must come back on the sender, so one handler can tell sheets apart.
        QCOMPARE(s->tag(), 125);
        clicked.append(i);
    });
    connect(sheet, &ActionSheet::didDismissWithButtonIndex, this,
            [&](ActionSheet *, int i) { dismissed.append(i); });
    sheet->showInView(window.rootViewController()->view());
    QVERIFY(sheet->isVisible());
    QVERIFY_ONCE_ENDED(!TouchLock::isHeld()); // a user waits for it to come up
    Shots::save(&window, "ui", "actionsheet");
    // With no destructive title, index 1 is the second other title.
    QVERIFY(Touch::tap(sheet->buttonAtIndex(1)));
    // The click is checked straight after the tap, but the dismissal only once transitions end,
    // since with animations on it can come later.
    QCOMPARE(clicked, QList<int>{1});
    QCOMPARE_ONCE_ENDED(dismissed, QList<int>{1});
    QTRY_VERIFY(sheet.isNull());
}

void TestActionSheet::dimmedAreaTapIsCancel_data()
{
    QTest::addColumn<bool>("animations");
    QTest::newRow("animations off") << false;
    QTest::newRow("animations on") << true;
}

void TestActionSheet::dimmedAreaTapIsCancel()
{
    QFETCH(bool, animations);
    const Transitions::AnimationsFor switched(animations);
    Window window;
    showSampleScreen(window);
    // There is no title and there are three other titles at 0..2, so the cancel title is index 3,
    // the value expected from the dimmed tap.
    QPointer<ActionSheet> sheet = new ActionSheet(QString(), "取消", QString(), {"本地图片", "相机", "录音"});
    QSignalSpy clicked(sheet.data(), &ActionSheet::clickedButtonAtIndex);
    sheet->showInView();
    QVERIFY_ONCE_ENDED(!TouchLock::isHeld());
    QVERIFY(Touch::tap(sheet, QPoint(100, 100)));
    QCOMPARE(clicked.count(), 1);
    // The signal's arguments are the sheet at 0 and the index at 1.
    QCOMPARE(clicked.first().at(1).toInt(), 3);
    QTRY_VERIFY(sheet.isNull());
}

void TestActionSheet::dimmedAreaTapWithoutCancelDoesNothing()
{
    Window window;
    showSampleScreen(window);
    // There is no cancel title, so a dimmed tap has nothing to report and the sheet must stay up.
    QPointer<ActionSheet> sheet = new ActionSheet("选择", QString(), QString(), {"拍照"});
    QSignalSpy clicked(sheet.data(), &ActionSheet::clickedButtonAtIndex);
    sheet->showInView();
    QVERIFY(Touch::tap(sheet, QPoint(100, 100)));
    QCOMPARE(clicked.count(), 0);
    QVERIFY(sheet && sheet->isVisible());
    // Nothing closed it, so the test dismisses it itself, without animation.
    sheet->dismissWithClickedButtonIndex(0, false);
}

void TestActionSheet::cancelSitsApartAtTheBottom()
{
    Window window;
    showSampleScreen(window);
    // The destructive title sits at 0 and the two others at 1 and 2, which leaves the cancel title
    // at 3.
    auto *sheet = new ActionSheet("选择", "取消", "取消关注", {"拍照", "从相册选择"});
    sheet->showInView();
    Button *cancel = sheet->buttonAtIndex(3);
    Button *last = sheet->buttonAtIndex(2);
    const QRect cancelRect(cancel->mapTo(sheet, QPoint(0, 0)), cancel->size());
    const QRect lastRect(last->mapTo(sheet, QPoint(0, 0)), last->size());
    // The cancel button is set apart by a gap of at least 8 px under the last other button.
    QVERIFY(cancelRect.top() >= lastRect.bottom() + 8);
    // QRect::bottom is top + height - 1, so this asks for an 8 px inset from the window's bottom
    // edge.
    QCOMPARE(cancelRect.bottom(), window.height() - 1 - 8);
    QCOMPARE(cancelRect.left(), 8);
    // An 8 px margin on each side of the 375-wide screen gives 359.
    QCOMPARE(cancelRect.width(), 375 - 16);
    // The destructive button at index 0 draws its title in the style's destructive colour.
    QCOMPARE(sheet->buttonAtIndex(0)->currentTitleColor(), ActionSheet::Style::destructiveText);
    Shots::save(&window, "ui", "actionsheet-destructive");
    sheet->dismissWithClickedButtonIndex(3, false);
}

QTEST_MAIN(TestActionSheet)
#include "tst_actionsheet.moc"
