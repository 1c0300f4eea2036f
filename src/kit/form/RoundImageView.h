#pragma once

#include "platform/ui/ImageView.h"

// A picture clipped to a rounded rectangle (a circle when the radius is half the side), edges
// smoothed.
class RoundImageView : public ImageView
{
    Q_OBJECT
public:
    using ImageView::ImageView;

    qreal cornerRadius() const { return m_radius; }
    void setCornerRadius(qreal radius);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal m_radius = 0;
};
