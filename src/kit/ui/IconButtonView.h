#pragma once

#include "platform/ui/BoxView.h"

class Label;

// A glyph of the icon font and a caption side by side (the buttons of action bars). It handles no
// taps itself: screens put a tap recogniser or a button over it.
class IconButtonView : public BoxView
{
    Q_OBJECT
public:
    struct Style
    {
        static constexpr qreal glyphSize = 18;
        static constexpr qreal captionSize = 14;
        static constexpr qreal captionHeight = 18;
    };

    // The halves layout: the caption starts at the view's centre line.
    IconButtonView(const QRect &frame, QWidget *parent = nullptr);
    // The flowing layout: the caption runs from the glyph's right edge to the view's right edge.
    explicit IconButtonView(QWidget *parent = nullptr);

    int iconTag = 0;
    Label *lbl_icon() const { return m_icon; }
    Label *lbl_iconName() const { return m_name; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void build();
    void layout();

    bool m_halves = false;
    Label *m_icon = nullptr;
    Label *m_name = nullptr;
};
