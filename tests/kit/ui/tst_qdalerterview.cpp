#include "kit/ui/QDAlerterView.h"

#include "../../platform/ui/SampleScreen.h"

#include "platform/ui/Animations.h"
#include "platform/ui/BoxView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Delay.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewTransform.h"
#include "platform/ui/Window.h"

#include "Shots.h"

#include <QPointer>
#include <QtTest>

class TestQDAlerterView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Animations::setEnabled(false); }

    void shortTextsGiveTheMinimumBoxCentred();
    void longMessageGrowsTheBoxAndStaysCentred();
    void staysForItsTime_data();
    void staysForItsTime();
    void twoTipsOverlapEachLeavingAfterItsOwnTime();
    void popInEndsAtIdentity();
    void takesTouchesWhileShown();
    void measuringAnswersTheMaximumForNothing();
    void measuringSplitsAtSlashN();
};

void TestQDAlerterView::shortTextsGiveTheMinimumBoxCentred()
{
    Window window;
    showSampleScreen(window);
    QPointer<QDAlerterView> tip = QDAlerterView::alerterTitle("提示", "已收藏", 1);
    QCOMPARE(tip->parentWidget(), &window);
    QCOMPARE(tip->geometry(), window.rect());
    QVERIFY(tip->isVisible());
    const QRect box = tip->showAlerterView()->geometry();
    QCOMPARE(box.size(), QSize(170, 150));
    QCOMPARE(box.topLeft(), QPoint(qRound((375 - 170) / 2.0), qRound((667 - 150) / 2.0)));
    // The text block (title, 20 points, message) is centred vertically in the box.
    const QRect title = tip->lableTitle()->geometry();
    const QRect message = tip->lableMessage()->geometry();
    QCOMPARE(message.top() - title.bottom() - 1, 20);
    QVERIFY(std::abs(title.top() - (150 - message.bottom() - 1)) <= 1);
    QCOMPARE(title.width(), 170);
    QCOMPARE(message.left(), 15);
    QCOMPARE(message.width(), 140);
    QCOMPARE(tip->lableTitle()->font().bold(), true);
    QCOMPARE(tip->lableMessage()->textColor(), QColor(Qt::white));
    Shots::save(&window, "ui", "toast");
    Delay::fastForward(1.01);
    QVERIFY(tip.isNull() || !tip->isVisible());
}

void TestQDAlerterView::longMessageGrowsTheBoxAndStaysCentred()
{
    Window window;
    showSampleScreen(window);
    const QString message = QString("网络连接失败，请检查网络设置后重试。").repeated(4);
    QPointer<QDAlerterView> tip = QDAlerterView::alerterTitle("提示", message, 2);
    const QRect box = tip->showAlerterView()->geometry();
    QVERIFY(box.height() > 150);
    QCOMPARE(box.center().y(), window.rect().center().y());
    QCOMPARE(box.left(), qRound((375 - 170) / 2.0));
    const QSizeF measured =
        QDAlerterView::boundingRectWithSizeOne(QSizeF(140, 667), Fonts::system(15), message);
    QCOMPARE(tip->lableMessage()->height(), int(std::round(measured.height())));
    Shots::save(&window, "ui", "toast-long");
    Delay::fastForward(2.01);
}

void TestQDAlerterView::staysForItsTime_data()
{
    QTest::addColumn<double>("seconds");
    for (double s : {0.3, 0.5, 0.7, 1.0, 2.0, 3.0})
        QTest::newRow(qPrintable(QString::number(s))) << s;
}

void TestQDAlerterView::staysForItsTime()
{
    QFETCH(double, seconds);
    Window window;
    window.show();
    QPointer<QDAlerterView> tip = QDAlerterView::alerterTitle("提示", "请输入内容", seconds);
    QCOMPARE(tip->time(), seconds);
    Delay::fastForward(seconds - 0.05);
    QVERIFY(tip && tip->isVisible());
    Delay::fastForward(0.06);
    // Removed at once, without a fade.
    QVERIFY(tip.isNull() || (!tip->isVisible() && tip->parentWidget() == nullptr));
}

void TestQDAlerterView::twoTipsOverlapEachLeavingAfterItsOwnTime()
{
    Window window;
    window.show();
    QPointer<QDAlerterView> first = QDAlerterView::alerterTitle("提示", "第一条", 1);
    QPointer<QDAlerterView> second = QDAlerterView::alerterTitle("提示", "第二条", 0.5);
    QVERIFY(first->isVisible() && second->isVisible());
    const QList<QWidget *> overlays = window.overlays();
    QVERIFY(overlays.indexOf(second) > overlays.indexOf(first)); // the later one on top
    Delay::fastForward(0.51);
    QVERIFY(second.isNull() || !second->isVisible());
    QVERIFY(first && first->isVisible());
    Delay::fastForward(0.5);
    QVERIFY(first.isNull() || !first->isVisible());
}

void TestQDAlerterView::popInEndsAtIdentity()
{
    Animations::setEnabled(true);
    Window window;
    window.show();
    QPointer<QDAlerterView> tip = QDAlerterView::alerterTitle("提示", "已删除", 1);
    // Mid-way the box is scaled (drawn by its stand-in snapshot).
    QVERIFY(!ViewTransform::isIdentity(tip->showAlerterView()));
    QCOMPARE(ViewTransform::transform(tip->showAlerterView()).m11(), 0.01);
    Animations::setEnabled(false);
    QVERIFY(ViewTransform::isIdentity(tip->showAlerterView()));
    QVERIFY(tip->showAlerterView()->isVisible());
    Delay::fastForward(1.01);
}

void TestQDAlerterView::takesTouchesWhileShown()
{
    Window window;
    NavigationController *nav = showSampleScreen(window);
    auto *behind = new Button(nav->topViewController()->view());
    behind->setGeometry(0, 0, 375, 200);
    behind->show();
    QSignalSpy clicks(behind, &Button::clicked);
    QPointer<QDAlerterView> tip = QDAlerterView::alerterTitle("提示", "请先登录", 1);
    QTest::mouseClick(window.childAt(100, 100), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(clicks.count(), 0);
    Delay::fastForward(1.01);
    QTest::mouseClick(window.childAt(100, 100), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(clicks.count(), 1);
}

void TestQDAlerterView::measuringAnswersTheMaximumForNothing()
{
    const QSizeF max(140, 667);
    QCOMPARE(QDAlerterView::boundingRectWithSizeOne(max, Fonts::system(15), QString()), max);
    const QSizeF one = QDAlerterView::boundingRectWithSizeOne(max, Fonts::system(15), "提示");
    QVERIFY(one.width() > 0 && one.width() < 140);
    QVERIFY(one.height() > 0 && one.height() < 40);
}

void TestQDAlerterView::measuringSplitsAtSlashN()
{
    const QFont font = Fonts::system(15);
    const QString text = "短/n这是较长的一段文字";
    const QSizeF longest =
        QDAlerterView::boundingRectWithSizeOne(QSizeF(500, 500), font, "这是较长的一段文字");
    const QSizeF limited = QDAlerterView::boundingRectWithSizeOne(QSizeF(500, 500), font, 1000, text);
    // The whole text is laid on the longest piece's width, so it wraps onto more lines.
    QVERIFY(limited.width() <= longest.width());
    QVERIFY(limited.height() > longest.height());
    const QSizeF narrow = QDAlerterView::boundingRectWithSizeOne(QSizeF(500, 500), font, 40, text);
    QVERIFY(narrow.width() <= 40);
}

QTEST_MAIN(TestQDAlerterView)
#include "tst_qdalerterview.moc"
