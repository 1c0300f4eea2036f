/*
 * Lays out an entry tile's icon and title from its type code. area() picks the part of the tile
 * that holds both bands. iconFrame() and titleFrame() take fixed fractions of that part's height.
 * For codes 1 to 3 the two content-rect overrides hand those frames to the Button base; any other
 * code falls back to the base layout. The icon keeps its proportions, and a picture already sized
 * for its band is snapped to whole device pixels. setTypeCode calls update() so the new layout
 * shows on the next paint.
 */
#include "KMenusButton.h"

#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/TextStrips.h"

#include <cmath>

KMenusButton::KMenusButton(QWidget *parent) : Button(parent) {}

void KMenusButton::setTypeCode(int code)
{
    m_typeCode = code;
    // Area and frames are computed on demand from m_typeCode, so a repaint is all a new code
    // needs.
    update();
}

KMenusButton::Area KMenusButton::area() const
{
    const qreal w = width();
    const qreal h = height();
    // Half of each side after the gap, the size of one cell. Example: a tile 155 wide gives hw =
    // 75, so code 1's cell starts at x = 80.
    const qreal hw = (w - Style::gap) / 2;
    const qreal hh = (h - Style::gap) / 2;
    switch (m_typeCode) {
    case 1:
        return {hw + Style::gap, hh + Style::gap, hw, hh};
    case 2:
        return {hw + Style::gap, 0, hw, h};
    default:
        return {0, 0, w, h};
    }
}

QRectF KMenusButton::iconFrame() const
{
    const Area a = area();
    // Only an exact (fuzzy) match of the screen height with tallScreen picks the tall band.
    // Example: area height 100 puts the icon band at 20..60, or at 30..60 on that screen.
    const bool tall = qFuzzyCompare(ScreenMetrics::H(), Style::tallScreen);
    const qreal top = tall ? Style::tallIconTop : Style::iconTop;
    const qreal band = tall ? Style::tallIconHeight : Style::iconHeight;
    return QRectF(a.x, a.top + top * a.height, a.width, band * a.height);
}

QRectF KMenusButton::titleFrame() const
{
    const Area a = area();
    // The title band spans 0.6 to 0.9 of the area's height on every screen, so it sits below
    // either icon band.
    return QRectF(a.x, a.top + Style::titleTop * a.height, a.width, Style::titleHeight * a.height);
}

QRectF KMenusButton::imageRectForContentRect(const QRectF &contentRect) const
{
    if (m_typeCode < 1 || m_typeCode > 3)
        return Button::imageRectForContentRect(contentRect);
    // The icon keeps its proportions inside its band.
    const QRectF band = iconFrame();
    // Logical size is the pixel size over the image's device pixel ratio, floored at 1 so a ratio
    // of 0 cannot divide by zero.
    const QSizeF picture = image().size() / std::max<qreal>(1, image().devicePixelRatio());
    // With no picture the whole band is returned.
    if (picture.isEmpty())
        return band;
    // Example: a 40×20 picture in a 75×30 band fits to 60×30, centred in the band.
    const QSizeF fitted = picture.scaled(band.size(), Qt::KeepAspectRatio);
    const QRectF shown(band.center().x() - fitted.width() / 2, band.center().y() - fitted.height() / 2,
                       fitted.width(), fitted.height());
    // An icon rendered for this band (within a device pixel of its fitted size) is drawn at its own
    // pixels on whole device pixels, so no paint scales it.
    const qreal dpr = std::max<qreal>(1, devicePixelRatioF());
    // Example at ratio 2: a 40×30 picture fitted to 40.3×30 differs by 0.6 device pixels, so it
    // takes the snapped path below.
    if (std::abs(fitted.width() - picture.width()) * dpr >= 1 ||
        std::abs(fitted.height() - picture.height()) * dpr >= 1)
        return shown;
    // Rounding the centred corner to the device pixel grid keeps the unscaled picture from being
    // resampled.
    const QPointF corner(std::round((band.center().x() - picture.width() / 2) * dpr) / dpr,
                         std::round((band.center().y() - picture.height() / 2) * dpr) / dpr);
    return QRectF(corner, picture);
}

QRectF KMenusButton::titleRectForContentRect(const QRectF &contentRect) const
{
    if (m_typeCode < 1 || m_typeCode > 3)
        return Button::titleRectForContentRect(contentRect);
    return titleFrame();
}

void KMenusButton::drawTitle(QPainter &painter, const QRectF &rect, const QString &text)
{
    // Passes the button's own font, horizontal alignment and line count through, so those settings
    // still apply to the stored strips.
    TextStrips::draw(painter, rect, text, titleFont(), contentHorizontalAlignment(), titleNumberOfLines());
}
