/*
 * Checks the factory methods of CommoneTopNavigation, which build a segmented control, glyph
 * buttons, a menu overlay and the drawer hide. The tests read back geometry, tags, fonts and
 * colours. The segmented control's colours follow SkinTheme's selected index, so init selects
 * index 0 before every test and the expected colours do not depend on test order. cleanup puts
 * back the ScreenMetrics size that the font rows change.
 */
#include "TestHome.h"

#include "core/base/CommoneTopNavigation.h"
#include "core/skin/SkinTheme.h"
#include "kit/ui/Palette.h"
#include "platform/resources/ImageNamed.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/View.h"

#include <QtTest>

class TestCommoneTopNavigation : public QObject
{
    Q_OBJECT
private slots:
    // controlsMadeAfterASkinChangeTakeTheNewColour leaves index 3 selected. Selecting index 0 here
    // means every other test again expects the (230, 0, 68) tint.
    void init() { SkinTheme::colorSelectedAtIndex(0); }
    // Undoes ScreenMetrics::setSize from the data-driven font test, so later tests measure against
    // the default screen.
    void cleanup() { ScreenMetrics::reset(); }
    void segmentedControlInTheSkinColour();
    void narrowScreenUsesTheSmallerFont_data();
    void narrowScreenUsesTheSmallerFont();
    void controlsMadeAfterASkinChangeTakeTheNewColour();
    void glyphButtons();
    void menuOverlayAndDrawerHiding();

private:
    TestHome m_home;
};

void TestCommoneTopNavigation::segmentedControlInTheSkinColour()
{
    // The factory is a temporary, and the test owns the returned control through unique_ptr. The
    // width argument 225 becomes the frame width. A height of 32 with corner radius 16 gives fully
    // rounded ends, because the radius is half the height.
    std::unique_ptr<SegmentedControl> control(CommoneTopNavigation().topCenterSegmentedControl(
        225, {QStringLiteral("娱乐视频"), QStringLiteral("教学视频")}));
    QCOMPARE(control->geometry(), QRect(0, 0, 225, 32));
    QCOMPARE(control->numberOfSegments(), 2);
    QCOMPARE(control->selectedSegmentIndex(), 0);
    const QColor skin(230, 0, 68);
    QCOMPARE(control->tintColor(), skin);
    QCOMPARE(control->borderColor(), skin);
    QCOMPARE(control->borderWidth(), 1.0);
    QCOMPARE(control->cornerRadius(), 16.0);
    QVERIFY(control->clipsToBounds());
    QCOMPARE(control->titleTextAttributes(SegmentedControl::State::Normal).foreground, skin);
    // Normal titles take the skin colour, but the selected title uses a fixed near-white that
    // stays the same whatever skin is chosen.
    QCOMPARE(control->titleTextAttributes(SegmentedControl::State::Selected).foreground,
             QColor::fromRgbF(0.996f, 0.953f, 0.969f));
}

void TestCommoneTopNavigation::narrowScreenUsesTheSmallerFont_data()
{
    QTest::addColumn<QSizeF>("screen");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<int>("weight");
    // Each row pairs a screen size with the expected pixel size and weight. The weights pass
    // through Fonts::qtWeight, so the expected value is on Qt's weight scale rather than the
    // fraction.
    QTest::newRow("375") << ScreenMetrics::defaultSize << 14 << int(Fonts::qtWeight(0.4));
    QTest::newRow("320") << ScreenMetrics::narrowSize << 12 << int(Fonts::qtWeight(0.3));
}

void TestCommoneTopNavigation::narrowScreenUsesTheSmallerFont()
{
    QFETCH(QSizeF, screen);
    QFETCH(int, pixelSize);
    QFETCH(int, weight);
    ScreenMetrics::setSize(screen);
    // The width argument is the screen width minus 160: 375 - 160 = 215, or 320 - 160 = 160. The
    // font depends only on the screen set above, and the loop checks that normal and selected
    // titles carry the same font.
    std::unique_ptr<SegmentedControl> control(CommoneTopNavigation().topCenterSegmentedControl(
        screen.width() - 160, {QStringLiteral("新闻"), QStringLiteral("院校"), QStringLiteral("资料"),
                               QStringLiteral("图文教程")}));
    for (auto state : {SegmentedControl::State::Normal, SegmentedControl::State::Selected}) {
        const QFont font = control->titleTextAttributes(state).font;
        QCOMPARE(font.pixelSize(), pixelSize);
        QCOMPARE(int(font.weight()), weight);
    }
}

void TestCommoneTopNavigation::controlsMadeAfterASkinChangeTakeTheNewColour()
{
    CommoneTopNavigation factory;
    std::unique_ptr<SegmentedControl> before(factory.topCenterSegmentedControl(200, {"a", "b"}));
    // The skin changes between the two calls on one factory. The first control keeps (230, 0, 68),
    // so colours are read when a control is made and existing controls are not recoloured.
    SkinTheme::colorSelectedAtIndex(3);
    std::unique_ptr<SegmentedControl> after(factory.topCenterSegmentedControl(200, {"a", "b"}));
    QCOMPARE(before->tintColor(), QColor(230, 0, 68));
    QCOMPARE(after->tintColor(), QColor(43, 113, 184));
    QCOMPARE(after->titleTextAttributes(SegmentedControl::State::Normal).foreground, QColor(43, 113, 184));
}

void TestCommoneTopNavigation::glyphButtons()
{
    CommoneTopNavigation factory;
    // true asks for the variant with an extra subview tagged 100. The factory also keeps this
    // button as btn_TopLeft.
    std::unique_ptr<Button> left(factory.topLeftBtnIsDian(true));
    QCOMPARE(left->geometry(), QRect(-20, 0, 30, 30));
    QCOMPARE(left->tag(), 110);
    QCOMPARE(left->title(), QStringLiteral("N"));
    QCOMPARE(left->titleFont().family(), ImageNamed::iconFontFamily());
    QCOMPARE(left->titleColor(), Palette::barGrey);
    QVERIFY(View::viewWithTag(left.get(), 100));
    QCOMPARE(factory.btn_TopLeft(), left.get());

    // false builds the same button without the tag-100 subview. The earlier button stays owned by
    // its unique_ptr even after the factory stops pointing at it.
    std::unique_ptr<Button> plain(factory.topLeftBtnIsDian(false));
    QVERIFY(!View::viewWithTag(plain.get(), 100));
    QCOMPARE(factory.btn_TopLeft(), plain.get()); // replaced

    std::unique_ptr<Button> right(factory.topRightBtn());
    QCOMPARE(right->title(), QStringLiteral("M"));
    QCOMPARE(right->tag(), 112);
    std::unique_ptr<Button> center(factory.topCenterBtn(375, QStringLiteral("筛选")));
    // The expected x of 87.5 goes through QRectF::toRect, so the comparison uses Qt's rounding of
    // the fractional position.
    QCOMPARE(center->geometry(), QRectF(87.5, 0, 80, 44).toRect());
    QCOMPARE(center->tag(), 111);
    // An invalid QVariant as the title gives a default title with a character appended, drawn in
    // white.
    std::unique_ptr<Button> filter(factory.topCenterBtn(375, QVariant()));
    QCOMPARE(filter->title(), QStringLiteral("筛选 ´"));
    QCOMPARE(filter->titleColor(), QColor(Qt::white));
    // Buttons with caller-given titles get the same tags, 110 and 112, as the glyph left and right
    // buttons.
    std::unique_ptr<Button> ownLeft(factory.topLeftBtnWithTitle(QStringLiteral("<")));
    std::unique_ptr<Button> ownRight(factory.topRightBtnWithTitle(QStringLiteral("p")));
    QCOMPARE(ownLeft->tag(), 110);
    QCOMPARE(ownRight->tag(), 112);
    QCOMPARE(ownRight->geometry(), QRect(0, 0, 30, 30));
}

void TestCommoneTopNavigation::menuOverlayAndDrawerHiding()
{
    QWidget container;
    container.resize(375, 600);
    auto *back = new QWidget;
    auto *switcher = new QWidget;
    // back covers the whole container. switcher gets a 150-high band across the full 375 width,
    // starting at y 54.
    CommoneTopNavigation().createTopMenuView(&container, back, switcher, true);
    QCOMPARE(back->geometry(), container.rect());
    // A tolerance is used because a 0.5 alpha may not survive the colour channel's rounding
    // exactly.
    QVERIFY(qAbs(View::backgroundColor(back).alphaF() - 0.5) < 0.01);
    QCOMPARE(switcher->geometry(), QRect(0, 54, 375, 150));

    QWidget drawer;
    drawer.setGeometry(0, 0, 250, 667);
    drawer.show();
    // Called on the class, with no factory instance. The drawer is hidden and moved left by its
    // own width, 0 - 250 = -250, which puts it fully off screen.
    CommoneTopNavigation::hiddensidebarVC(&drawer);
    QVERIFY(drawer.isHidden());
    QCOMPARE(drawer.x(), -250);
}

QTEST_MAIN(TestCommoneTopNavigation)
#include "tst_commonetopnavigation.moc"
