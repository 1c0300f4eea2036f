#pragma once

#include "platform/ui/BoxView.h"
#include "platform/ui/scroll/WeakDelegate.h"

#include <QColor>
#include <QRectF>

class IconButtonView;
class Label;

class DetailsBottomButtonViewDelegate
{
public:
    virtual ~DetailsBottomButtonViewDelegate() = default;
    // 0 the first button, 1 the second, 2 the third.
    virtual void clickDetailsBottomButton(int index) = 0;
};

// The bar pinned under a theme detail page: one, two or three equal icon buttons (kind 0, 1, 2)
// with thin dividers under a top rule. The kind is read once, when the bar is built.
class DetailsBottomButtonView : public BoxView
{
    Q_OBJECT
public:
    struct Style
    {
        static inline const QColor background = QColor::fromRgbF(0.973f, 0.973f, 0.973f);
        static inline const QColor line = QColor::fromRgbF(0.898f, 0.898f, 0.898f);
    };

    DetailsBottomButtonView(const QRectF &frame, int detailsType, QWidget *parent = nullptr);

    int detailsType() const { return m_detailsType; }
    // Stores the kind only; the bar keeps its buttons.
    void setDetailsType(int type) { m_detailsType = type; }
    void setDetailsDelegate(DetailsBottomButtonViewDelegate *delegate) { m_delegate.set(delegate); }

    void setOneIcon(const QString &glyph, const QString &text);
    void setTwoIcon(const QString &glyph, const QString &text);
    void setThreeIcon(const QString &glyph, const QString &text);
    void setOneIconColor(const QColor &color);
    void setTwoIconColor(const QColor &color);
    void setThreeIconColor(const QColor &color);
    void setLineOneColor(const QColor &color);
    void setLineTwoColor(const QColor &color);
    void setLineTopColor(const QColor &color);

    IconButtonView *icon_One() const { return m_icons[0]; }
    IconButtonView *icon_Two() const { return m_icons[1]; }
    IconButtonView *icon_Three() const { return m_icons[2]; }
    Label *lineOne() const { return m_lineOne; }
    Label *lineTwo() const { return m_lineTwo; }
    Label *lineTop() const { return m_lineTop; }

    // The exact rectangles (widgets sit on whole points).
    float buttonWidth() const { return m_buttonWidth; }
    QRectF buttonFrame(int index) const;
    QRectF lineOneFrame() const { return m_lineOneFrame; }
    QRectF lineTwoFrame() const { return m_lineTwoFrame; }
    QRectF lineTopFrame() const { return m_lineTopFrame; }

private:
    void createDetailsBottomButtonView();
    void setIcon(int index, const QString &glyph, const QString &text);
    void setIconColor(int index, const QColor &color);

    int m_detailsType = 0;
    QRectF m_frame;
    float m_buttonWidth = 0;
    IconButtonView *m_icons[3] = {};
    Label *m_lineOne = nullptr;
    Label *m_lineTwo = nullptr;
    Label *m_lineTop = nullptr;
    QRectF m_lineOneFrame;
    QRectF m_lineTwoFrame;
    QRectF m_lineTopFrame;
    WeakDelegate<DetailsBottomButtonViewDelegate> m_delegate;
};
