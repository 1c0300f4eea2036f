#pragma once

#include "platform/ui/BoxView.h"
#include "platform/ui/scroll/WeakDelegate.h"

class IconButtonView;

// Hears which button of the bar was tapped: 97 left, 98 centre, 99 right.
class ExpandViewDelegate
{
public:
    virtual ~ExpandViewDelegate() = default;
    virtual void clickExpandButton(int tag) = 0;
};

// The dark bar a theme list slides out beside a row's "more" button: one, two or three equal
// glyph-and-word buttons. The button width is taken from the bar's width once, at creation, so a
// host that grows the bar from zero width reveals the buttons by clipping.
class ExpandView : public BoxView
{
    Q_OBJECT
public:
    static constexpr int leftTag = 97;
    static constexpr int centerTag = 98;
    static constexpr int rightTag = 99;

    // Type 0 three buttons, 1 the left one, 2 the left and centre ones, anything else none.
    ExpandView(const QRect &frame, int expandType, QWidget *parent = nullptr);

    int expandType() const { return m_expandType; }
    qreal buttonWidth() const { return m_buttonWidth; }
    IconButtonView *icon_Left() const { return m_left; }
    IconButtonView *icon_Center() const { return m_center; }
    IconButtonView *icon_Right() const { return m_right; }

    void setLeftIcon(const QString &glyph, const QString &text);
    void setCenterIcon(const QString &glyph, const QString &text);
    void setRightIcon(const QString &glyph, const QString &text);
    void setLeftIconColor(const QColor &color);
    void setCenterIconColor(const QColor &color);
    void setRightIconColor(const QColor &color);

    ExpandViewDelegate *expandDelegate() const { return m_delegate.get(); }
    void setExpandDelegate(ExpandViewDelegate *delegate) { m_delegate.set(delegate); }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    IconButtonView *makeButton(int tag);
    void placeButtons();

    int m_expandType;
    qreal m_buttonWidth;
    IconButtonView *m_left;
    IconButtonView *m_center;
    IconButtonView *m_right;
    WeakDelegate<ExpandViewDelegate> m_delegate;
};
