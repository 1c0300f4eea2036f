/*
 * Exercises small icon-font and label widgets: the glyph label that PubIconButton creates on
 * demand, the two-label layouts of IconButtonView and QDLeftRightStrButton, the inset-aware sizing
 * and drawing of KPaddingLabel, and the factory and rectangle helpers of the button classes. Each
 * test builds a widget, calls its setters in a chosen order and checks geometry, fonts or colours
 * directly. Order matters for PubIconButton: its glyph label exists only after the first setIsView
 * call, and that call applies the text and font stored before it. grabAll puts the widgets
 * together on one strip and saves an image only when shots are enabled.
 */
#include "kit/ui/IconButtonView.h"
#include "kit/ui/KPaddingLabel.h"
#include "kit/ui/MyButton.h"
#include "kit/ui/PubIconButton.h"
#include "kit/ui/QDCustomButton.h"
#include "kit/ui/QDLeftRightStrButton.h"
#include "kit/ui/UIButtonExtend.h"

#include "platform/resources/ImageNamed.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"

#include "Shots.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

class TestIconFontWidgets : public QObject
{
    Q_OBJECT
private slots:

    void glyphLabelMadeByFirstSetIsView();
    void glyphColourFallsBackToWhite();
    void iconFontStoredUntilLabelExists();
    void glyphLabelFollowsTheButtonSize();
    void iconButtonViewLayouts();
    void leftRightLabelsByProportion();
    void leftRightSecondCallAddsAnotherPair();
    void paddingLabelGrowsByInsets();
    void paddingLabelDrawsInsideInsets();
    void colouredButtonDefaults();
    void customButtonImageAboveTitle();
    void myButtonCarriesTextTag();
    void grabAll();
};

void TestIconFontWidgets::glyphLabelMadeByFirstSetIsView()
{
    PubIconButton button;
    button.resize(44, 44);
    QVERIFY(button.iconLabel() == nullptr);
    // The text is set while no label exists; setIsView(false) then creates the label hidden, with
    // that text already applied.
    button.setIconText("<");
    button.setIsView(false);
    Label *label = button.iconLabel();
    QVERIFY(label);
    QVERIFY(label->isHidden());
    QCOMPARE(label->text(), QString("<"));
    // A later setIsView(true) shows the same label instead of creating a second one, so the button
    // keeps exactly one Label child.
    button.setIsView(true);
    QCOMPARE(button.iconLabel(), label); // shown, not made again
    QVERIFY(!label->isHidden());
    QCOMPARE(button.findChildren<Label *>().size(), 1);
    QVERIFY(button.isView());
}

void TestIconFontWidgets::glyphColourFallsBackToWhite()
{
    PubIconButton button;
    button.setIsView(true);
    // A button whose text colour was never set gives a white glyph.
    QCOMPARE(button.iconLabel()->textColor(), QColor(Qt::white));
    button.setTextColor(QColor(105, 103, 103));
    QCOMPARE(button.iconLabel()->textColor(), QColor(105, 103, 103));
    // An invalid colour falls back to white on the label, while textColor() still reports the
    // invalid value that was set.
    button.setTextColor(QColor());
    QCOMPARE(button.iconLabel()->textColor(), QColor(Qt::white));
    QVERIFY(!button.textColor().isValid());
}

void TestIconFontWidgets::iconFontStoredUntilLabelExists()
{
    PubIconButton button;
    // Before the label exists the size is only stored. setIsView then creates the label with the
    // icon font family at that size, and later calls change the size in place.
    button.setIconFont(30);
    QCOMPARE(button.iconFont(), 30.0f);
    QVERIFY(!button.iconLabel());
    button.setIsView(true);
    QCOMPARE(button.iconLabel()->font().family(), ImageNamed::iconFontFamily());
    QCOMPARE(button.iconLabel()->font().pixelSize(), 30);
    button.setIconFont(20);
    QCOMPARE(button.iconLabel()->font().pixelSize(), 20);
}

void TestIconFontWidgets::glyphLabelFollowsTheButtonSize()
{
    PubIconButton button;
    button.resize(30, 30);
    button.show(); // layout follows resize events, which reach shown widgets
    button.setIsView(true);
    QCOMPARE(button.iconLabel()->geometry(), QRect(0, 0, 30, 30));
    // The label follows every resize, not just the first layout, and always fills the button from
    // (0, 0).
    button.resize(60, 44);
    QCOMPARE(button.iconLabel()->geometry(), QRect(0, 0, 60, 44));
    QCOMPARE(button.iconLabel()->textAlignment(), Qt::AlignHCenter);
}

void TestIconFontWidgets::iconButtonViewLayouts()
{
    // Given a frame, the view gives the icon the left half with right-aligned text and the caption
    // the right half. The caption is 18 points tall and centred vertically: (40 - 18) / 2 = 11.
    IconButtonView halves(QRect(0, 0, 100, 40));
    halves.show();
    QCOMPARE(halves.lbl_icon()->geometry(), QRect(0, 0, 50, 40));
    QCOMPARE(halves.lbl_iconName()->geometry(), QRect(50, 11, 50, 18));
    QCOMPARE(halves.lbl_icon()->font().pixelSize(), 18);
    QCOMPARE(halves.lbl_icon()->textAlignment(), Qt::AlignRight);
    QVERIFY(halves.lbl_iconName()->font().bold());

    // Without a frame, after a resize the icon still takes half of the 120-point width, and the
    // caption starts right after it and reaches the last pixel column.
    IconButtonView flowing;
    flowing.resize(120, 30);
    flowing.show();
    QCOMPARE(flowing.lbl_icon()->geometry(), QRect(0, 0, 60, 30));
    const QRect caption = flowing.lbl_iconName()->geometry();
    QCOMPARE(caption.left(), flowing.lbl_icon()->geometry().right() + 1);
    QCOMPARE(caption.right(), 119);
    QCOMPARE(caption.height(), 18);
}

void TestIconFontWidgets::leftRightLabelsByProportion()
{
    QDLeftRightStrButton button;
    button.resize(300, 44);
    button.show();
    // No labels exist until setLeftWidthProportion is called.
    QVERIFY(!button.leftLable() && !button.rightLable());
    // 1/3 and 2/3 of 300 are 100 and 200. The left label starts at the 15-point left margin and
    // ends at 100, so it is 85 wide. The right label starts at 100 and loses the 10-point right
    // margin, so it ends at 290.
    button.setLeftWidthProportion(1.0 / 3, 2.0 / 3, 15, 10);
    QCOMPARE(button.leftLable()->geometry(), QRect(15, 0, 85, 44));
    QCOMPARE(button.rightLable()->geometry(), QRect(100, 0, 190, 44));
    QCOMPARE(button.backgroundColor(), QColor(Qt::white));
    QCOMPARE(button.leftLable()->textColor(), QColor(176, 176, 176));
    QCOMPARE(button.rightLable()->font().family(), ImageNamed::iconFontFamily());
    button.setLeftLableFont(17, 12, true);
    QVERIFY(button.leftLable()->font().bold());
    QCOMPARE(button.rightLable()->font().pixelSize(), 12);
}

void TestIconFontWidgets::leftRightSecondCallAddsAnotherPair()
{
    QDLeftRightStrButton button;
    button.resize(300, 44);
    button.setLeftWidthProportion(0.5, 0.5, 10, 10);
    Label *firstLeft = button.leftLable();
    // Each call creates a new pair of labels rather than moving the old ones. The first pair stays
    // parented to the button, so four labels exist after two calls.
    button.setLeftWidthProportion(0.5, 0.5, 10, 10);
    QVERIFY(button.leftLable() != firstLeft);
    QCOMPARE(button.findChildren<Label *>().size(), 4);
    QCOMPARE(firstLeft->parentWidget(), &button);
}

void TestIconFontWidgets::paddingLabelGrowsByInsets()
{
    KPaddingLabel label;
    label.setFont(Fonts::system(14));
    label.setText("评论");
    QCOMPARE(label.edgeInsets(), EdgeInsets{});
    const QSizeF plain = label.intrinsicContentSize();
    // The insets are given as top, left, bottom, right: 10 on each side adds 20 to the width, and
    // 5 above and below adds 10 to the height.
    label.setEdgeInsets({5, 10, 5, 10});
    const QSizeF padded = label.intrinsicContentSize();
    QCOMPARE(padded, QSizeF(plain.width() + 20, plain.height() + 10));
}

void TestIconFontWidgets::paddingLabelDrawsInsideInsets()
{
    // A text of blocks fills its line; with a 30-point left inset nothing is drawn in that band.
    KPaddingLabel label;
    label.setFont(Fonts::system(20));
    label.setTextColor(Qt::black);
    label.setText("████████");
    label.resize(200, 40);
    label.setEdgeInsets({0, 30, 0, 0});
    const QImage image = label.grab().toImage();
    bool inkInInset = false, inkAfter = false;
    for (int y = 0; y < 40; ++y) {
        // Columns 0 to 27 stop two points short of the 30-point inset, which allows for
        // antialiasing at its edge. Column 40 lies well inside the text. Ink means a dark, mostly
        // opaque pixel.
        for (int x = 0; x < 28; ++x)
            inkInInset |= qGray(image.pixel(x, y)) < 128 && qAlpha(image.pixel(x, y)) > 128;
        inkAfter |= qGray(image.pixel(40, y)) < 128 && qAlpha(image.pixel(40, y)) > 128;
    }
    QVERIFY(!inkInInset);
    QVERIFY(inkAfter);
}

void TestIconFontWidgets::colouredButtonDefaults()
{
    // Called with no arguments, the factory sets its default background and a 1x1
    // highlighted-state pixmap of a lighter colour; the normal state gets no image.
    std::unique_ptr<Button> button(UIButtonExtend::buttonWithBackGroundColor());
    QCOMPARE(button->backgroundColor(), QColor::fromRgbF(0.937f, 0.522f, 0.549f));
    const QPixmap highlighted = button->image(Button::Highlighted);
    QCOMPARE(highlighted.size(), QSize(1, 1));
    QCOMPARE(highlighted.toImage().pixelColor(0, 0).rgba(), QColor::fromRgbF(0.969f, 0.78f, 0.8f).rgba());
    QVERIFY(button->image(Button::Normal).isNull());

    // Explicit colours replace both defaults: the first sets the background, the second fills the
    // highlighted pixmap.
    std::unique_ptr<Button> custom(UIButtonExtend::buttonWithBackGroundColor(Qt::blue, Qt::green));
    QCOMPARE(custom->backgroundColor(), QColor(Qt::blue));
    QCOMPARE(custom->image(Button::Highlighted).toImage().pixelColor(0, 0).rgba(), QColor(Qt::green).rgba());
}

void TestIconFontWidgets::customButtonImageAboveTitle()
{
    QDCustomButton button;
    const QRectF content(5, 7, 60, 100); // the origin is not used
    // The image is a square as wide as the content, 10 points down, and the title takes the 30
    // points below it. With a 100-point height they end at 70 and 100.
    QCOMPARE(button.imageRectForContentRect(content), QRectF(0, 10, 60, 60));
    QCOMPARE(button.titleRectForContentRect(content), QRectF(0, 70, 60, 30));
}

void TestIconFontWidgets::myButtonCarriesTextTag()
{
    MyButton button;
    button.textTag = "清除缓存";
    // textTag is a plain field and is not touched by setTag, so both values come back as given.
    button.setTag(7);
    QCOMPARE(button.textTag, QString("清除缓存"));
    QCOMPARE(button.tag(), 7);
}

void TestIconFontWidgets::grabAll()
{
    if (!Shots::enabled())
        QSKIP("no TAMOR_SHOTS folder");
    // A strip of the widgets as screens use them, for the eye.
    QWidget strip;
    strip.resize(375, 260);
    strip.setAutoFillBackground(true);
    QPalette palette = strip.palette();
    palette.setColor(QPalette::Window, QColor(247, 248, 248));
    strip.setPalette(palette);

    const QStringList glyphs = {"<", "Ã", "Õ", "œ", "Œ", "p"};
    for (int i = 0; i < glyphs.size(); ++i) {
        // Every widget is parented to the strip, which deletes them all when the test returns.
        auto *b = new PubIconButton(&strip);
        b->setGeometry(10 + i * 60, 10, 50, 50);
        b->setBackgroundColor(QColor(0xe6, 0x00, 0x44));
        b->setCornerRadius(25);
        b->setIconText(glyphs[i]);
        // The first glyph gets a smaller font than the others.
        b->setIconFont(i == 0 ? 25 : 30);
        b->setIsView(true);
    }
    auto *bar = new BoxView(QColor(0, 0, 0, 200), &strip);
    bar->setGeometry(0, 70, 375, 44);
    const QList<QPair<QString, QString>> actions = {
        {"A", "点赞"}, {"B", "评论"}, {"[", "收藏"}, {"r", "分享"}};
    for (int i = 0; i < actions.size(); ++i) {
        auto *v = new IconButtonView(QRect(i * 93, 0, 93, 44), bar);
        v->lbl_icon()->setText(actions[i].first);
        v->lbl_iconName()->setText(actions[i].second);
    }
    auto *row = new QDLeftRightStrButton(&strip);
    row->setGeometry(0, 124, 375, 44);
    row->setLeftWidthProportion(0.5, 0.5, 15, 15);
    row->leftLable()->setText("选择专业");
    row->rightLable()->setText(">");
    row->rightLable()->setTextAlignment(Qt::AlignRight);
    auto *padded = new KPaddingLabel("美术", &strip);
    padded->setFont(Fonts::system(13));
    padded->setTextColor(Qt::white);
    padded->setBackgroundColor(QColor(0x52, 0xc3, 0xf1));
    padded->setCornerRadius(4);
    padded->setEdgeInsets({3, 8, 3, 8});
    padded->move(15, 180);
    // The explicit resize that follows makes the final size the inset-inclusive intrinsic size
    // tested above, whatever sizeToFit chose.
    padded->sizeToFit();
    padded->resize(padded->intrinsicContentSize().toSize());
    Button *coloured = UIButtonExtend::buttonWithBackGroundColor(QColor(), QColor(), &strip);
    coloured->setTitle("加入圈子");
    coloured->setCornerRadius(5);
    coloured->setGeometry(100, 178, 120, 34);
    auto *custom = new QDCustomButton(&strip);
    custom->setGeometry(250, 170, 60, 80);
    custom->setImage(ImageNamed::pixmap("defaultHead.png", QSizeF(48, 48)));
    custom->setTitle("头像");
    custom->setTitleColor(Qt::darkGray);
    custom->setTitleFont(Fonts::system(12));
    Shots::save(&strip, "ui", "icon-widgets");
}

QTEST_MAIN(TestIconFontWidgets)
#include "tst_iconfontwidgets.moc"
