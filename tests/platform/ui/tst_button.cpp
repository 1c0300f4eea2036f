/*
 * Checks Button's per-state values and behaviour. Titles and colours set for a state are looked up
 * with fallbacks: a state with no value of its own uses Normal, and Selected|Highlighted uses
 * Selected. A press makes the state Highlighted, and Disabled overrides Selected. clicked fires
 * only when a press is also released inside the button. Further cases cover the centred
 * image-and-title layout, the drawn background of the current state, sizeHint as the content size,
 * and a screenshot of four styled buttons.
 */
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/TextMeasure.h"
#include "platform/ui/View.h"

#include "Shots.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

class TestButton : public QObject
{
    Q_OBJECT
private slots:
    void stateMapsFallBackToNormal_data();
    void stateMapsFallBackToNormal();
    void pressingShowsHighlightedValues();
    void clickedCarriesTheButtonAndTag();
    void imageLeftOfTitleCentred();
    void drawsTheCurrentState();
    void sizeHintIsTheContent();
    void grabStates();
};

void TestButton::stateMapsFallBackToNormal_data()
{
    // The flags travel as int through the data column and are cast back to Button::States in the
    // test.
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QColor>("color");
    QTest::newRow("normal") << int(Button::Normal) << "关注" << QColor(Qt::red);
    // Highlighted has only its own colour, so its title falls back to Normal's "关注".
    QTest::newRow("highlighted has its own colour only")
        << int(Button::Highlighted) << "关注" << QColor(Qt::white);
    QTest::newRow("selected") << int(Button::Selected) << "已关注" << QColor(Qt::gray);
    // No value was set for this combination, so it takes Selected's title and colour.
    QTest::newRow("selected and highlighted fall back to selected")
        << int(Button::Selected | Button::Highlighted) << "已关注" << QColor(Qt::gray);
    // Nothing was set for Disabled, so both the title and the colour come from Normal.
    QTest::newRow("disabled has nothing") << int(Button::Disabled) << "关注" << QColor(Qt::red);
}

void TestButton::stateMapsFallBackToNormal()
{
    QFETCH(int, state);
    QFETCH(QString, title);
    QFETCH(QColor, color);
    Button button;
    button.setTitle("关注");
    button.setTitleColor(Qt::red);
    button.setTitleColor(Qt::white, Button::Highlighted);
    button.setTitle("已关注", Button::Selected);
    button.setTitleColor(Qt::gray, Button::Selected);
    const Button::States s = Button::States(state);
    QCOMPARE(button.title(s), title);
    QCOMPARE(button.titleColor(s), color);
    // hasTitle reports only a title set for that exact state, even though title(Highlighted)
    // returns Normal's.
    QVERIFY(!button.hasTitle(Button::Highlighted));
}

void TestButton::pressingShowsHighlightedValues()
{
    Button button;
    button.resize(80, 30);
    button.setTitleColor(Qt::red);
    button.setTitleColor(Qt::white, Button::Highlighted);
    QCOMPARE(button.currentState(), Button::States(Button::Normal));
    QTest::mousePress(&button, Qt::LeftButton);
    // A press alone switches the state to Highlighted and the title colour to the Highlighted one.
    QCOMPARE(button.currentState(), Button::States(Button::Highlighted));
    QCOMPARE(button.currentTitleColor(), QColor(Qt::white));
    QTest::mouseRelease(&button, Qt::LeftButton);
    button.setSelected(true);
    QCOMPARE(button.currentState(), Button::States(Button::Selected));
    button.setEnabled(false);
    // Disabled alone is reported, although the button is still selected.
    QCOMPARE(button.currentState(), Button::States(Button::Disabled));
}

void TestButton::clickedCarriesTheButtonAndTag()
{
    Button button;
    button.resize(80, 30);
    button.setTag(112);
    // The static View::tag reads the same tag that setTag stored.
    QCOMPARE(View::tag(&button), 112);
    QList<int> tags;
    connect(&button, &Button::clicked, this, [&](Button *b) { tags.append(b->tag()); });
    // A press and release at the centre gives the one click expected.
    QTest::mouseClick(&button, Qt::LeftButton);
    // Released outside: no click (touch-up-inside only).
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(200, 200));
    button.setEnabled(false);
    // A disabled button gives no click, so the list holds a single tag.
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(tags, QList<int>{112});
}

void TestButton::imageLeftOfTitleCentred()
{
    Button button;
    button.resize(200, 40);
    QPixmap image(20, 20);
    image.fill(Qt::blue);
    button.setImage(image);
    button.setTitle("分享");
    button.setTitleFont(Fonts::system(15));
    const QRectF content = button.contentRectForBounds(QRectF(button.rect()));
    const QRectF imageRect = button.imageRectForContentRect(content);
    const QRectF titleRect = button.titleRectForContentRect(content);
    QCOMPARE(imageRect.size(), QSizeF(20, 20));
    // A 20 px image in a 40 px tall button is centred vertically: (40 - 20) / 2 = 10.
    QCOMPARE(imageRect.top(), 10.0);
    // The title starts exactly where the image ends, with no gap.
    QCOMPARE(titleRect.left(), imageRect.right());
    // The image-and-title block is centred.
    QVERIFY(std::abs((imageRect.left() - 0) - (200 - titleRect.right())) < 1.0);
    button.setContentHorizontalAlignment(Qt::AlignLeft);
    // Left alignment puts the image at the content rect's left edge, 0 here.
    QCOMPARE(button.imageRectForContentRect(content).left(), 0.0);
}

void TestButton::drawsTheCurrentState()
{
    Button button;
    button.resize(40, 40);
    QPixmap red(1, 1), green(1, 1);
    red.fill(Qt::red);
    green.fill(Qt::green);
    button.setBackgroundImage(red);
    button.setBackgroundImage(green, Button::Selected);
    // A 1x1 background image is stretched over the button, so the centre pixel shows the current
    // state's image.
    QCOMPARE(button.grab().toImage().pixelColor(20, 20), QColor(Qt::red));
    button.setSelected(true);
    QCOMPARE(button.grab().toImage().pixelColor(20, 20), QColor(Qt::green));
}

void TestButton::sizeHintIsTheContent()
{
    Button button;
    button.setTitle("发表主题");
    button.setTitleFont(Fonts::boldSystem(18));
    const QSizeF text = TextMeasure::size("发表主题", button.titleFont(), QSizeF(1000, 1000));
    // The size hint is the title's measured size inside a 1000x1000 bound, converted with toSize.
    QCOMPARE(button.sizeHint(), text.toSize());
    QPixmap image(20, 30);
    button.setImage(image);
    // An image adds its 20 px width, and the height becomes the larger of the image's 30 px and
    // the text's height.
    QCOMPARE(button.sizeHint(), QSize(text.toSize().width() + 20, std::max(30, text.toSize().height())));
    Button empty;
    // A button with no content hints 0x0.
    QCOMPARE(empty.sizeHint(), QSize(0, 0));
}

void TestButton::grabStates()
{
    if (!Shots::enabled())
        QSKIP("no TAMOR_SHOTS folder");
    QWidget strip;
    strip.resize(375, 60);
    View::setBackgroundColor(&strip, Qt::white);
    const QList<QPair<QString, Button::States>> states = {{"正常", Button::Normal},
                                                          {"按下", Button::Highlighted},
                                                          {"已选", Button::Selected},
                                                          {"不可用", Button::Disabled}};
    for (int i = 0; i < states.size(); ++i) {
        auto *b = new Button(&strip);
        // Four 80 px buttons, 90 px apart from x = 10, end at 360, which fits the 375 px strip.
        b->setGeometry(10 + i * 90, 12, 80, 36);
        // A radius of 18 is half the 36 px height, so the ends are fully rounded.
        b->setCornerRadius(18);
        b->setBorder(1, QColor(0xe6, 0x00, 0x44));
        b->setTitle("关注");
        b->setTitle("已关注", Button::Selected);
        b->setTitleColor(QColor(0xe6, 0x00, 0x44));
        b->setTitleColor(Qt::white, Button::Selected);
        b->setTitleColor(QColor(200, 200, 200), Button::Disabled);
        QPixmap fill(1, 1);
        fill.fill(QColor(0xe6, 0x00, 0x44));
        b->setBackgroundImage(fill, Button::Selected);
        if (states[i].second & Button::Selected)
            b->setSelected(true);
        if (states[i].second & Button::Disabled)
            b->setEnabled(false);
        // setDown shows the Highlighted look without a real press.
        if (states[i].second & Button::Highlighted)
            b->setDown(true);
    }
    Shots::save(&strip, "ui", "button-states");
}

QTEST_MAIN(TestButton)
#include "tst_button.moc"
