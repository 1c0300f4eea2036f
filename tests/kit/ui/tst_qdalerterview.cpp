/*
 * Tests the transient tip. A static alerterTitle call creates a QDAlerterView covering the whole
 * window, sizes a dark box around a title and a wrapped message, keeps it for the given number of
 * seconds and then removes it. The tests run on the sample screen and advance time with
 * Delay::fastForward instead of waiting. They read geometry, fonts, captured images and taps to
 * check the box's minimum size and centring, its lifetime, how a new tip replaces the old one at
 * once, how message lines break, the pop-in scale and the blocking of taps. The measuring helper
 * boundingRectWithSizeOne is also tested on its own, for empty text and for text split at the two
 * characters slash and n.
 */
#include "kit/ui/QDAlerterView.h"

#include "../../platform/ui/SampleScreen.h"

#include "platform/ui/Animations.h"
#include "platform/ui/BoxView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Delay.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/ViewTransform.h"
#include "platform/ui/Window.h"

#include "HeldClock.h"
#include "Ink.h"
#include "Shots.h"
#include "Touch.h"

#include <QFontMetricsF>
#include <QPointer>
#include <QScopeGuard>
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
    void aNewTipReplacesTheOneShown();
    void messageKeepsNoCharacterAlone_data();
    void messageKeepsNoCharacterAlone();
    void popInEndsAtIdentity();
    void takesTouchesWhileShown();
    void measuringAnswersTheMaximumForNothing();
    void measuringSplitsAtSlashN();
};

void TestQDAlerterView::shortTextsGiveTheMinimumBoxCentred()
{
    Window window;
    showSampleScreen(window);
    // A QPointer is used because the tip may be deleted when its time runs out; the checks after
    // fastForward accept either a deleted tip or an invisible one.
    QPointer<QDAlerterView> tip = QDAlerterView::alerterTitle("提示", "已收藏", 1);
    QCOMPARE(tip->parentWidget(), &window);
    QCOMPARE(tip->geometry(), window.rect());
    QVERIFY(tip->isVisible());
    const QRect box = tip->showAlerterView()->geometry();
    // Short texts give the minimum 170 by 150 box. On a 375 by 667 window it is placed at (103,
    // 259) once 102.5 and 258.5 are rounded.
    QCOMPARE(box.size(), QSize(170, 150));
    QCOMPARE(box.topLeft(), QPoint(qRound((375 - 170) / 2.0), qRound((667 - 150) / 2.0)));
    // The text block (title, 20 points, message) is centred vertically in the box.
    const QRect title = tip->lableTitle()->geometry();
    const QRect message = tip->lableMessage()->geometry();
    QCOMPARE(message.top() - title.bottom() - 1, 20);
    // The margin above the title and the margin below the message are equal, allowing one pixel
    // for rounding.
    QVERIFY(std::abs(title.top() - (150 - message.bottom() - 1)) <= 1);
    QCOMPARE(title.width(), 170);
    QCOMPARE(message.left(), 15);
    // The message gets the box width less 15 on each side, 140 points, which is also the width the
    // measuring tests use.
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
    // The box grows taller than the minimum, but its centre still matches the window's and its
    // width stays 170, with the left edge at 103.
    QVERIFY(box.height() > 150);
    QCOMPARE(box.center().y(), window.rect().center().y());
    QCOMPARE(box.left(), qRound((375 - 170) / 2.0));
    const QSizeF measured =
        QDAlerterView::boundingRectWithSizeOne(QSizeF(140, 667), Fonts::system(15), message);
    // The label height equals the helper's measurement of the message at 140 points in the
    // 15-point system font, rounded.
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
    const HeldClock held;
    QPointer<QDAlerterView> tip = QDAlerterView::alerterTitle("提示", "请输入内容", seconds);
    QCOMPARE(tip->time(), seconds);
    // 50 ms before its time the tip is still shown; another 60 ms takes it 10 ms past the
    // deadline, when it must be gone.
    Delay::fastForward(seconds - 0.05);
    QVERIFY(tip && tip->isVisible());
    Delay::fastForward(0.06);
    // Removed at once, without a fade.
    QVERIFY(tip.isNull() || (!tip->isVisible() && tip->parentWidget() == nullptr));
}

void TestQDAlerterView::aNewTipReplacesTheOneShown()
{
    Window window;
    showSampleScreen(window);
    QPointer<QDAlerterView> first = QDAlerterView::alerterTitle("提示", "正在上传视频，请稍候", 1);
    // This capture holds only the first tip and is compared after the replacement.
    const QImage alone = window.grab().toImage();
    QPointer<QDAlerterView> second = QDAlerterView::alerterTitle("提示", "上传成功!", 0.5);
    // The first goes at once: one box on screen, drawn as it is on its own.
    QVERIFY(first.isNull() || (!first->isVisible() && first->parentWidget() == nullptr));
    QVERIFY(second->isVisible());
    const QList<QDAlerterView *> shown = window.findChildren<QDAlerterView *>();
    QCOMPARE(shown, QList<QDAlerterView *>{second.data()});
    const QImage replaced = window.grab().toImage();
    // The two captures differ because the two tips show different messages.
    QVERIFY(replaced != alone);
    // It leaves after its own time, and nothing of the first stays behind.
    Delay::fastForward(0.51);
    QVERIFY(second.isNull() || !second->isVisible());
    QVERIFY(window.findChildren<QDAlerterView *>().isEmpty());
    // A fresh tip with the same text, shown alone, must draw exactly the image captured after the
    // replacement.
    QDAlerterView::alerterTitle("提示", "上传成功!", 0.5);
    QCOMPARE(window.grab().toImage(), replaced);
    // Runs past the 0.5-second lifetime so the tip is gone before the window is destroyed.
    Delay::fastForward(1.01);
}

void TestQDAlerterView::messageKeepsNoCharacterAlone_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("oneLine");
    // 19 characters: nine a line in 140 points would leave the last alone.
    const QString longer = QStringLiteral("网络连接失败，请检查网络设置后重试。请");
    for (const QSize &screen : {QSize(375, 667), QSize(320, 568)}) {
        const QString w = QString::number(screen.width());
        // Each screen size gets a text just over one 140-point line, a text that wraps onto
        // several lines, and a short one.
        QTest::newRow(qPrintable(w + ", a little too long for 140 points"))
            << screen << QStringLiteral("无法录音,请检查麦克风") << true;
        QTest::newRow(qPrintable(w + ", several lines")) << screen << longer << false;
        QTest::newRow(qPrintable(w + ", short")) << screen << QStringLiteral("已收藏") << true;
    }
}

// Read from the window's picture: the message's lines (ink a line spacing apart) and how wide
// each is; the last is not a character or two alone, and the box holds the text.
void TestQDAlerterView::messageKeepsNoCharacterAlone()
{
    QFETCH(QSize, screen);
    QFETCH(QString, message);
    QFETCH(bool, oneLine);
    if (!oneLine) {
        // Wrapped in 140 points the last character would stand alone on its line.
        const auto height = [](const QString &text) {
            return QDAlerterView::boundingRectWithSizeOne(QSizeF(140, 667), Fonts::system(15), text).height();
        };
        // This checks the data row itself: the full text must measure taller than the text without
        // its last character, or the row would not test the lone-character case.
        QVERIFY(height(message.chopped(1)) < height(message));
    }
    ScreenMetrics::setSize(screen);
    // The guard restores the screen size however the test ends.
    auto reset = qScopeGuard([] { ScreenMetrics::reset(); });
    Window window;
    showSampleScreen(window);
    QPointer<QDAlerterView> tip = QDAlerterView::alerterTitle("提示", message, 1);
    Label *label = tip->lableMessage();
    const QRect box = tip->showAlerterView()->geometry();
    // Whatever the screen width, the box stays centred within one pixel, no narrower than 170 and
    // at least 30 points from the left edge.
    QVERIFY(qAbs(box.center().x() - window.rect().center().x()) <= 1);
    QVERIFY(box.width() >= 170);
    QVERIFY(box.left() >= 30);
    // White text on the dark box: ink is what is lighter than it.
    QImage picture = Ink::shown(label);
    // After inversion the white text is darker than its background. The corner pixel is taken as
    // the background grey that the ink helpers compare against.
    picture.invertPixels();
    const int background = qGray(picture.pixel(0, 0));
    const qreal spacing = QFontMetricsF(label->font()).lineSpacing();
    // The label is as tall as its lines, so its height divided by the font's line spacing,
    // rounded, gives the number of lines.
    const int lines = qRound(label->height() / spacing);
    QCOMPARE(lines == 1, oneLine);
    QList<int> widths;
    for (int line = 0; line < lines; ++line) {
        // Each band is one line spacing tall, cut short at the picture's bottom so the copy never
        // reaches past it.
        const int top = int(line * spacing);
        const QImage band =
            picture.copy(0, top, picture.width(), int(std::min(spacing, qreal(picture.height() - top))));
        widths << Ink::columns(band, background, 60).length();
    }
    // No ink may lie below the counted lines; otherwise the count came out too low.
    const int below = int(lines * spacing);
    QVERIFY2(below >= picture.height() ||
                 Ink::rows(picture.copy(0, below, picture.width(), picture.height() - below), background, 60)
                     .empty(),
             "more lines than expected");
    for (int width : widths)
        QVERIFY(width > 0);
    // The last line must be at least half as wide as the first, so a wrap that leaves one or two
    // characters alone fails.
    QVERIFY2(widths.last() * 2 >= widths.first(),
             qPrintable(QStringLiteral("line widths %1, %2").arg(widths.first()).arg(widths.last())));
    // Whole inside the box.
    QVERIFY(box.contains(QRect(Touch::windowPoint(label, QPoint(0, 0)), label->size())));
    Shots::save(&window, "ui",
                QStringLiteral("toast-%1-%2").arg(screen.width()).arg(QTest::currentDataTag()));
    Delay::fastForward(1.01);
}

void TestQDAlerterView::popInEndsAtIdentity()
{
    // Animations are on only here, so the pop-in can be caught part way. Turning them off again
    // completes it at once and leaves an identity transform.
    Animations::setEnabled(true);
    Window window;
    window.show();
    QPointer<QDAlerterView> tip = QDAlerterView::alerterTitle("提示", "已删除", 1);
    // Mid-way the box is scaled (drawn by its stand-in snapshot).
    QVERIFY(!ViewTransform::isIdentity(tip->showAlerterView()));
    // The scale starts at 0.01 along the x axis.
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
    // This button covers the top 200 points of the screen, under where the tip will sit.
    auto *behind = new Button(nav->topViewController()->view());
    behind->setGeometry(0, 0, 375, 200);
    behind->show();
    QSignalSpy clicks(behind, &Button::clicked);
    QPointer<QDAlerterView> tip = QDAlerterView::alerterTitle("提示", "请先登录", 1);
    // childAt(100, 100) is looked up again each time: while the tip is shown the tap goes to the
    // tip, and after it leaves the same point reaches the button.
    QVERIFY(Touch::tap(window.childAt(100, 100), QPoint(5, 5)));
    QCOMPARE(clicks.count(), 0);
    Delay::fastForward(1.01);
    QVERIFY(Touch::tap(window.childAt(100, 100), QPoint(5, 5)));
    QCOMPARE(clicks.count(), 1);
}

void TestQDAlerterView::measuringAnswersTheMaximumForNothing()
{
    const QSizeF max(140, 667);
    // Empty text gives back the maximum size unchanged, not a zero size.
    QCOMPARE(QDAlerterView::boundingRectWithSizeOne(max, Fonts::system(15), QString()), max);
    // A two-character text measures well under the 140-point width and under 40 points high, so it
    // fits on one line.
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
    // This overload takes a width limit, here 1000, far above the longest piece, so the longest
    // piece's own width is used.
    const QSizeF limited = QDAlerterView::boundingRectWithSizeOne(QSizeF(500, 500), font, 1000, text);
    // The whole text is laid on the longest piece's width, so it wraps onto more lines.
    QVERIFY(limited.width() <= longest.width());
    QVERIFY(limited.height() > longest.height());
    // With a limit of 40 the layout width is capped at 40, below the width of the longest piece.
    const QSizeF narrow = QDAlerterView::boundingRectWithSizeOne(QSizeF(500, 500), font, 40, text);
    QVERIFY(narrow.width() <= 40);
}

QTEST_MAIN(TestQDAlerterView)
#include "tst_qdalerterview.moc"
