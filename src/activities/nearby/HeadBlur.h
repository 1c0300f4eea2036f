#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

// The dark, blurred head behind a name card: blurred once per head address and kept, so nothing
// is blurred while a card is dragged or shown again.
class HeadBlur
{
public:
    // The blurred picture of address at size, made from head on first use.
    static QPixmap blurred(const QString &address, const QImage &head, QSize size);
    // The one already made for address at size, or a null pixmap.
    static QPixmap cached(const QString &address, QSize size);
    // Blurs made so far (tests and the bench).
    static int blurCount();
    static void clear();
};
