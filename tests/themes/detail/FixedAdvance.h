#pragma once

#include "platform/ui/ScreenMetrics.h"
#include "themes/model/QDFrame.h"

#include <QRectF>

#include <QSizeF>
#include <QString>

#include <algorithm>
#include <cmath>

// A measurer where every UTF-16 unit advances by the point size and lines are 1.2 points high,
// breaking anywhere, so layout numbers hold on any machine.
inline QSizeF fixedAdvance(const QString &text, qreal pointSize, const QSizeF &limit)
{
    if (text.isEmpty())
        return QSizeF(0, 0);
    const qreal lineHeight = pointSize * 1.2;
    const qsizetype perLine = std::max<qsizetype>(1, qsizetype(std::floor(limit.width() / pointSize)));
    const qsizetype maxLines =
        std::max<qsizetype>(1, qsizetype(std::floor(std::min(limit.height(), 1.0e7) / lineHeight)));
    const qsizetype lines = std::min(maxLines, (text.size() + perLine - 1) / perLine);
    const qreal width = std::min(limit.width(), std::min(text.size(), perLine) * pointSize);
    return QSizeF(width, lines * lineHeight);
}

inline qreal hundredths(qreal value)
{
    return std::round(value * 100) / 100;
}

inline QRectF hundredths(const QRectF &rect)
{
    return QRectF(hundredths(rect.x()), hundredths(rect.y()), hundredths(rect.width()),
                  hundredths(rect.height()));
}

// Layout tests measure with fixedAdvance on the 320 x 568 screen; done() puts both back.
struct FixedAdvanceScreen
{
    static void use()
    {
        QDFrame::setMeasurer(fixedAdvance);
        ScreenMetrics::setSize(ScreenMetrics::narrowSize);
    }
    static void done()
    {
        QDFrame::setMeasurer({});
        ScreenMetrics::reset();
    }
};
