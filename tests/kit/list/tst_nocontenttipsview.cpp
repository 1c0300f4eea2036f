/*
 * Tests NoContentTipsView, the tip shown over an empty list: a button that holds a picture label,
 * which in turn holds a text label. The checks cover its hidden start, default text, font and
 * colour, where the button and text sit for several frames, and the picture scaled into the button
 * with its proportions kept. Clicks anywhere on the button must reach the delegate only while one
 * is set and still alive. Long text must show its first line at the label's top, and two tests
 * save screenshots through Shots to be looked at by eye.
 */
#include "kit/list/NoContentTipsView.h"
#include "platform/resources/ImageNamed.h"

#include "Shots.h"

#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QTest>

namespace {

// Delegate that counts noContentViewClick calls.
class Owner : public QObject, public NoContentTipsViewDelegate
{
public:
    int clicks = 0;
    void noContentViewClick() override { ++clicks; }
};

// Saves a picture of the widget under the list group with the given name; it checks nothing
// itself.
void shoot(QWidget *widget, const QString &name)
{
    Shots::save(widget, "list", name);
}

// Share of clearly non-white pixels: a drawn picture leaves some.
double inkShare(const QImage &image)
{
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += qGray(image.pixel(x, y)) < 235 ? 1 : 0;
    // A share, not a count: for a 220 x 8 strip with 18 ink pixels it is 18 / 1760, about 0.01.
    return double(ink) / (image.width() * image.height());
}

} // namespace

class TestNoContentTipsView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void isBuiltHiddenWithItsDefaults();
    void partsFollowTheFrame_data();
    void partsFollowTheFrame();
    void pictureFitsTheButton();
    void tapTellsTheDelegate();
    void tapWithoutADelegateDoesNothing();
    void longTextWrapsWithinTheLabel();
    void grabTips();
};

void TestNoContentTipsView::isBuiltHiddenWithItsDefaults()
{
    QWidget screen;
    // isHidden means explicitly hidden: the tip will not appear when its parent is shown, only
    // after show() is called on it.
    NoContentTipsView tip(QRect(77, 254, 220, 110), &screen);
    QVERIFY(tip.isHidden());
    QCOMPARE(tip.geometry(), QRect(77, 254, 220, 110));
    QLabel *label = tip.tipsLabel();
    QCOMPARE(label->text(), QStringLiteral("暂无内容"));
    QCOMPARE(label->font().pixelSize(), 15);
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor::fromRgbF(0.863f, 0.867f, 0.867f));
    // The text is centred across the label and wraps instead of running past its width.
    QVERIFY(label->alignment() & Qt::AlignHCenter);
    QVERIFY(label->wordWrap());
    // Nested as built: the button holds the picture, the picture holds the text.
    QCOMPARE(tip.imageView()->parentWidget(), tip.button());
    QCOMPARE(label->parentWidget(), tip.imageView());
    QCOMPARE(tip.button()->parentWidget(), &tip);
}

void TestNoContentTipsView::partsFollowTheFrame_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("button");
    QTest::addColumn<QRect>("label");
    // Above a tab bar, under a 40-point menu, the base screen's (0, H*0.25, W, H*0.3).
    QTest::newRow("tab page") << QRect(77, 254, 220, 110) << QRect(0, 0, 220, 110) << QRect(5, 49, 210, 60);
    QTest::newRow("under menu") << QRect(77, 298, 220, 110) << QRect(0, 0, 220, 110) << QRect(5, 49, 210, 60);
    // (375 - 220) / 2 = 77.5, which becomes 77. The label is 210 x 60 at x 5 in the 220-wide
    // picture and starts 6 above the frame's middle: 200 / 2 - 6 = 94, and 110 / 2 - 6 = 49 in the
    // rows above.
    QTest::newRow("base screen") << QRect(0, 166, 375, 200) << QRect(77, 0, 220, 200)
                                 << QRect(5, 94, 210, 60);
    // Narrower than the button: it starts left of the tip and stays centred over it.
    QTest::newRow("narrow") << QRect(0, 0, 180, 100) << QRect(-20, 0, 220, 100) << QRect(5, 44, 210, 60);
}

void TestNoContentTipsView::partsFollowTheFrame()
{
    QFETCH(QRect, frame);
    QFETCH(QRect, button);
    QFETCH(QRect, label);
    NoContentTipsView tip(frame);
    QCOMPARE(tip.button()->geometry(), button);
    // The picture fills the button at its origin: always 220 wide and as tall as the frame.
    QCOMPARE(tip.imageView()->geometry(), QRect(0, 0, 220, frame.height()));
    QCOMPARE(tip.tipsLabel()->geometry(), label);
}

void TestNoContentTipsView::pictureFitsTheButton()
{
    // Asserts first that the resource exists, so the checks below test the fitting and not whether
    // the file is there.
    QVERIFY(ImageNamed::exists(QStringLiteral("nocontent.png")));
    NoContentTipsView tip(QRect(0, 0, 220, 110));
    const QPixmap picture = tip.imageView()->pixmap();
    QVERIFY(!picture.isNull());
    // Fitted with its own proportions inside 220 x 110, touching two opposite sides.
    const QSize natural = ImageNamed::naturalSize(QStringLiteral("nocontent.png"));
    // For example, a natural 400 x 100 picture fits a 220 x 110 box as 220 x 55, because its width
    // reaches the box first.
    const QSize expected = natural.scaled(220, 110, Qt::KeepAspectRatio);
    // One pixel of slack allows for rounding in the scaled size.
    QVERIFY(qAbs(picture.width() - expected.width()) <= 1);
    QVERIFY(qAbs(picture.height() - expected.height()) <= 1);
    QVERIFY(picture.width() == 220 || picture.height() == 110);
    QVERIFY(tip.imageView()->alignment() & Qt::AlignCenter);
    // More than 1% ink shows the picture was really drawn and is not blank or all white.
    QVERIFY(inkShare(picture.toImage()) > 0.01);
}

void TestNoContentTipsView::tapTellsTheDelegate()
{
    Owner owner;
    NoContentTipsView tip(QRect(0, 0, 220, 110));
    tip.setDelegate(&owner);
    tip.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tip));
    // Anywhere on it, text included, is the button.
    QTest::mouseClick(tip.button(), Qt::LeftButton, {}, {110, 80});
    QCOMPARE(owner.clicks, 1);
    // (10, 10) is above and left of the label, which spans x 5 to 215 and y 49 to 109, so this
    // click lands on the picture only.
    QTest::mouseClick(tip.button(), Qt::LeftButton, {}, {10, 10});
    QCOMPARE(owner.clicks, 2);
}

void TestNoContentTipsView::tapWithoutADelegateDoesNothing()
{
    NoContentTipsView tip(QRect(0, 0, 220, 110));
    tip.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tip));
    // With no delegate set, a click must do nothing the test can see; the tip in particular stays
    // up.
    QTest::mouseClick(tip.button(), Qt::LeftButton, {}, {110, 55});
    QVERIFY(tip.isVisible());

    auto *owner = new Owner;
    tip.setDelegate(owner);
    delete owner; // not kept alive by the tip
    // Once the owner is deleted, the tip's delegate reads as null, and the next click must call
    // nothing.
    QCOMPARE(tip.delegate(), nullptr);
    QTest::mouseClick(tip.button(), Qt::LeftButton, {}, {110, 55});
    QVERIFY(tip.isVisible());
}

void TestNoContentTipsView::longTextWrapsWithinTheLabel()
{
    NoContentTipsView tip(QRect(0, 0, 220, 110));
    tip.tipsLabel()->setText(QStringLiteral("加载失败，请在好网络环境下重试，点击这里可以重新加载一次内容，"
                                            "如果还是不行请稍后再来看看吧"));
    QCOMPARE(tip.tipsLabel()->height(), 60); // cut at its own height
    tip.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tip));
    // Its first line shows at the label's top instead of being centred out of view.
    const QImage image = tip.tipsLabel()->grab().toImage();
    // Only the top 8 rows of the label's picture are tested: ink there means the text starts at
    // the label's top.
    QVERIFY(inkShare(image.copy(0, 0, image.width(), 8)) > 0);
    shoot(&tip, QStringLiteral("nocontent_long_text"));
}

void TestNoContentTipsView::grabTips()
{
    QWidget screen;
    screen.resize(375, 667);
    screen.setAutoFillBackground(true);
    QPalette palette = screen.palette();
    palette.setColor(QPalette::Window, Qt::white);
    screen.setPalette(palette);
    // Centred across the 375-wide screen and down its height less a 49-high bar: x = 77, y = (667
    // - 49 - 110) / 2 = 254.
    auto *tip = new NoContentTipsView(QRect((375 - 220) / 2, (667 - 49 - 110) / 2, 220, 110), &screen);
    tip->show();
    // A wider tip at int(166.75) + 200 = 366 down, int(200.1) = 200 high, with two lines of text.
    auto *failed = new NoContentTipsView(QRect(0, int(667 * 0.25) + 200, 375, int(667 * 0.3)), &screen);
    failed->tipsLabel()->setText(QStringLiteral("加载失败\n点击重新加载"));
    failed->show();
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    shoot(&screen, QStringLiteral("nocontent"));
}

QTEST_MAIN(TestNoContentTipsView)
#include "tst_nocontenttipsview.moc"
