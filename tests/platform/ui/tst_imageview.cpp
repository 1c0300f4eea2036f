/*
 * Tests ImageView's placement of a picture under each content mode, its setting and clearing of
 * pictures by name or pixmap, and its frame animation. The animation tests check the screen as
 * well as the reported frame: each grab of the animated view is compared with a still view of the
 * same size showing the picture that should be up. Timing is checked with a QElapsedTimer and by
 * polling, so the one-second cycle is allowed slack on a busy machine.
 */
#include "platform/ui/ImageView.h"

#include <QElapsedTimer>
#include <QtTest>

namespace {

// Four frame names, shared by the animation tests; repeatCountEndsTheAnimation uses only the first
// two.
const QStringList voiceFrames{QStringLiteral("加在图标_播音3.png"), QStringLiteral("加在图标_播音4.png"),
                              QStringLiteral("加在图标_播音5.png"), QStringLiteral("加在图标_播音6.png")};

// What a still view showing that picture looks like.
QImage looksOf(const QString &name)
{
    // Same 55 x 55 size as the animated views, so the two grabs can be compared pixel for pixel.
    ImageView still(name);
    still.resize(55, 55);
    return still.grab().toImage();
}

} // namespace

class TestImageView : public QObject
{
    Q_OBJECT
private slots:
    void contentModesPlaceThePicture_data();
    void contentModesPlaceThePicture();
    void namesAndPixmaps();
    void framesCycleOnceASecond();
    void stoppingShowsThePictureAgain();
    void repeatCountEndsTheAnimation();
};

void TestImageView::contentModesPlaceThePicture_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QRectF>("expected");
    // A 200 x 100 picture in a 100 x 100 view.
    QTest::newRow("fill") << int(ImageView::ContentMode::ScaleToFill) << QRectF(0, 0, 100, 100);
    // Scale 0.5 turns 200 x 100 into 100 x 50, centred vertically at (100 - 50) / 2 = 25.
    QTest::newRow("fit") << int(ImageView::ContentMode::AspectFit) << QRectF(0, 25, 100, 50);
    // Scale 1 keeps the height at 100 and the width at 200, centred horizontally at (100 - 200) /
    // 2 = -50.
    QTest::newRow("fill keeping aspect")
        << int(ImageView::ContentMode::AspectFill) << QRectF(-50, 0, 200, 100);
}

void TestImageView::contentModesPlaceThePicture()
{
    QFETCH(int, mode);
    QFETCH(QRectF, expected);
    ImageView view;
    view.resize(100, 100);
    QPixmap picture(200, 100);
    picture.fill(Qt::red);
    view.setImage(picture);
    view.setContentMode(ImageView::ContentMode(mode));
    QCOMPARE(view.imageRect(), expected);
}

void TestImageView::namesAndPixmaps()
{
    ImageView view(QStringLiteral("打勾_1.png"));
    QVERIFY(view.hasImage());
    // A null pixmap clears the picture's name as well as the picture.
    view.setImage(QPixmap());
    QVERIFY(view.imageName().isEmpty());
    QVERIFY(!view.hasImage());
    view.setImageName(QStringLiteral("no such picture"));
    QVERIFY(!view.hasImage());
    view.setImageName(QString()); // the intro's empty cover names show nothing
    QVERIFY(!view.hasImage());
}

void TestImageView::framesCycleOnceASecond()
{
    ImageView view(QStringLiteral("加在图标_播音.png"));
    view.resize(55, 55);
    view.setAnimationImages(voiceFrames);
    view.setAnimationDuration(1);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QVERIFY(!view.isAnimating());
    view.startAnimating();
    QVERIFY(view.isAnimating());
    QElapsedTimer clock;
    clock.start();

    // The screen shows each frame in turn, in order, and comes back to the first.
    QStringList seen{view.currentAnimationImage()};
    QCOMPARE(view.grab().toImage(), looksOf(voiceFrames[0]));
    // Stops after five distinct frames or five seconds; 5 ms polls are fine enough to catch every
    // frame when four frames share one second (250 ms each).
    while (seen.size() < 5 && clock.elapsed() < 5000) {
        QTest::qWait(5);
        const QString now = view.currentAnimationImage();
        if (now != seen.last()) {
            seen.append(now);
            QCOMPARE(view.grab().toImage(), looksOf(now));
        }
    }
    // All four frames in order, then the first again, which proves the cycle wraps.
    QCOMPARE(seen, voiceFrames + QStringList{voiceFrames[0]});
    // A whole cycle takes a second (some slack for a busy machine, never much quicker).
    QVERIFY2(clock.elapsed() >= 950 && clock.elapsed() < 2500, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(view.isAnimating()); // repeats without end
}

void TestImageView::stoppingShowsThePictureAgain()
{
    ImageView view(QStringLiteral("加在图标_播音.png"));
    view.resize(55, 55);
    view.setAnimationImages(voiceFrames);
    view.setAnimationDuration(1);
    view.startAnimating();
    // Waits for the second frame so that stopping is checked in the middle of a cycle.
    QTRY_COMPARE(view.currentAnimationImage(), voiceFrames[1]);
    view.stopAnimating();
    QVERIFY(!view.isAnimating());
    QVERIFY(view.currentAnimationImage().isEmpty());
    // Once stopped, the view goes back to the picture it was built with.
    QCOMPARE(view.grab().toImage(), looksOf(QStringLiteral("加在图标_播音.png")));
    // Starting again begins at the first frame.
    view.startAnimating();
    QCOMPARE(view.currentAnimationImage(), voiceFrames[0]);

    ImageView empty;
    empty.startAnimating(); // no frames: nothing to animate
    QVERIFY(!empty.isAnimating());
}

void TestImageView::repeatCountEndsTheAnimation()
{
    ImageView view(QStringLiteral("加在图标_播音.png"));
    view.setAnimationImages(voiceFrames.mid(0, 2));
    // Two frames over 0.2 s with one repeat, so the animation ends on its own well within the 2000
    // ms allowed below.
    view.setAnimationDuration(0.2);
    view.setAnimationRepeatCount(1);
    view.startAnimating();
    QTRY_VERIFY_WITH_TIMEOUT(!view.isAnimating(), 2000);
    // The view's picture name is unchanged once the animation ends.
    QCOMPARE(view.imageName(), QStringLiteral("加在图标_播音.png"));
}

QTEST_MAIN(TestImageView)
#include "tst_imageview.moc"
