/*
 * Keeps a single screen size in a file-level variable that every static accessor reads. setSize()
 * ignores invalid or empty sizes, so W(), H() and K() never see a zero width.
 */
#include "ScreenMetrics.h"

namespace {
QSizeF g_size = ScreenMetrics::defaultSize;
}

qreal ScreenMetrics::W()
{
    return g_size.width();
}

qreal ScreenMetrics::H()
{
    return g_size.height();
}

qreal ScreenMetrics::K()
{
    return g_size.width() / designWidth;
}

QSizeF ScreenMetrics::size()
{
    return g_size;
}

QRectF ScreenMetrics::bounds()
{
    return QRectF(QPointF(0, 0), g_size);
}

bool ScreenMetrics::isNarrow()
{
    return g_size.width() <= 320;
}

void ScreenMetrics::setSize(QSizeF size)
{
    if (size.isValid() && !size.isEmpty())
        g_size = size;
}
