#pragma once

#include "platform/ui/Label.h"

// Inner margins in the toolkit's order.
struct EdgeInsets
{
    qreal top = 0, left = 0, bottom = 0, right = 0;
    bool operator==(const EdgeInsets &) const = default;
};

// A label that draws its text inside inner margins; its natural size grows by them.
class KPaddingLabel : public Label
{
    Q_OBJECT
public:
    using Label::Label;

    EdgeInsets edgeInsets() const { return m_insets; }
    void setEdgeInsets(const EdgeInsets &insets);

    QSizeF intrinsicContentSize() const override;

protected:
    void drawTextInRect(QPainter &painter, const QRectF &rect) override;

private:
    EdgeInsets m_insets;
};
