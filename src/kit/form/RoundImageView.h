#pragma once

#include "platform/ui/ImageView.h"

// A picture clipped to a rounded rectangle (a circle when the radius is half the side), edges
// smoothed. The rounded picture is made once per picture, size and radius and then drawn as it
// is, so a repaint neither clips nor scales.
class RoundImageView : public ImageView
{
    Q_OBJECT
public:
    using ImageView::ImageView;

    qreal cornerRadius() const { return m_radius; }
    void setCornerRadius(qreal radius);

    // How many times this view has made its rounded picture (for tests).
    int roundingCount() const { return m_roundings; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct RoundedKey
    {
        qint64 picture = 0;
        QString name;
        QSize size;
        qreal ratio = 1;
        qreal radius = 0;
        QRectF placed;
        bool operator==(const RoundedKey &) const = default;
    };
    RoundedKey currentKey() const;
    void makeRounded(const RoundedKey &key);

    qreal m_radius = 0;
    RoundedKey m_key;
    QPixmap m_rounded;
    int m_roundings = 0;
};
