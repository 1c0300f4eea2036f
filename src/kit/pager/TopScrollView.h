#pragma once

#include "kit/ui/Palette.h"
#include "platform/ui/Button.h"
#include "platform/ui/scroll/ScrollView.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QVariantMap>

class BoxView;

// Sizes and colours of the title strip.
struct TopScrollStyle
{
    static constexpr int height = 44;
    static constexpr int buttonHeight = 30;
    static constexpr int buttonPadding = 20; // added to each title's measured width
    static constexpr int measureWidth = 150;
    static constexpr qreal fontSize = 15;
    static constexpr qreal underlineHeight = 1.5;
    static constexpr qreal underlineY = 42.5;
    static constexpr int firstTag = 100;
    static constexpr double underlineDuration = 0.25;
    static constexpr qreal assumedButtonWidth = 50; // of the offset-driven placement
    static QColor background() { return Palette::pageGrey; }
    static QColor normalColor() { return Palette::textGrey; }
    static QColor selectedColor() { return Palette::accentRed; }
};

// The 44-point title strip of the earlier titled pager: one application-wide instance that
// drives the page strip (ButtomScrollView) and follows it. Button i carries the tag 100 + i.
class TopScrollView : public ScrollView
{
    Q_OBJECT
public:
    // The one strip, made on first use (again after it was deleted), as wide as the screen.
    static TopScrollView *shareInstance();

    QList<QVariantMap> titleArray() const { return m_titleArray; }
    // Builds a button per title record ("Name"), the first one selected with the underline.
    void setTitleArray(const QList<QVariantMap> &titles);

    int userSelectedButtonTag() const { return m_userSelectedButtonTag; }
    int scrollViewSelectedID() const { return m_scrollViewSelectedID; }
    void setScrollViewSelectedID(int tag) { m_scrollViewSelectedID = tag; }
    QList<qreal> buttonOrignXArray() const { return m_buttonOrignXArray; }
    QList<QRectF> buttonWithArray() const { return m_buttonWithArray; }
    Button *button(int index) const;
    BoxView *underline() const { return m_underline; }
    Button *selectedButton() const { return m_selectedButton; }

    // A tapped title: re-centres the strip, selects the title, moves the underline (0.25 s) and
    // then scrolls the page strip to its page.
    void selectNameButton(Button *button);
    // The page strip rests on page index: the same selection, without scrolling the pages.
    void selectButtonAtIndex(int index);
    // The page strip is dragged: the underline slides between the two titles around progress
    // (offset / page width) and their colours blend.
    void adjustWithProgress(qreal progress);
    // Places the underline for an offset as if every title were 50 points wide.
    void changeImageFrameOffsetX(qreal offset, qreal oriX);

private:
    explicit TopScrollView(QWidget *parent = nullptr);
    void moveSelectionTo(Button *button, std::function<void()> whenMoved);
    void recentreOn(int index);
    void setBlend(int index, qreal rate);

    QList<QVariantMap> m_titleArray;
    int m_userSelectedButtonTag = TopScrollStyle::firstTag;
    int m_scrollViewSelectedID = TopScrollStyle::firstTag;
    QList<qreal> m_buttonOrignXArray;
    QList<QRectF> m_buttonWithArray;
    QList<Button *> m_buttons;
    BoxView *m_underline = nullptr;
    QPointer<Button> m_selectedButton;
};
