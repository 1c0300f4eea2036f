#pragma once

// A text measurer for theme-row layouts whose sizes hold on any machine.

#include <QSizeF>
#include <QString>

#include <algorithm>
#include <cmath>

// Every UTF-16 unit advances by the point size; lines are 1.2 points high and break anywhere.
inline QSizeF fixedAdvance(const QString &text, qreal pointSize, const QSizeF &limit)
{
    if (text.isEmpty())
        return QSizeF(0, 0);
    const qreal lineHeight = pointSize * 1.2;
    const qsizetype perLine = std::max<qsizetype>(1, qsizetype(std::floor(limit.width() / pointSize)));
    const qsizetype maxLines = std::max<qsizetype>(1, qsizetype(std::floor(limit.height() / lineHeight)));
    const qsizetype lines = std::min(maxLines, (text.size() + perLine - 1) / perLine);
    const qreal width = std::min(limit.width(), std::min(text.size(), perLine) * pointSize);
    return QSizeF(width, lines * lineHeight);
}
