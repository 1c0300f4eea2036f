/*
 * Keeps one store for the whole process of blurred head pictures, keyed by address and pixel size,
 * together with a count of the blurs made. blurred looks the key up first and blurs only on a miss
 * with a usable image, storing the result; cached only reads; clear replaces the whole store,
 * which resets the count as well.
 */
#include "HeadBlur.h"

#include "NearbyStyle.h"

#include <QHash>
#include <QPainter>

namespace {
struct HeadBlurStore
{
    QHash<QString, QPixmap> pictures;
    int blurs = 0;
};

HeadBlurStore &headBlurStore()
{
    static HeadBlurStore store;
    return store;
}

QString headBlurKey(const QString &address, QSize size)
{
    // Example: "a.png" at 200 by 120 gives "a.png@200x120", so one address shown at two sizes is
    // blurred and kept twice.
    return address + QLatin1Char('@') + QString::number(size.width()) + QLatin1Char('x') +
           QString::number(size.height());
}

// A wide blur at little cost: shrink hard, grow back smoothly, twice, then darken.
QPixmap makeHeadBlur(const QImage &head, QSize size)
{
    // Scaling to cover the size and then cropping the centre fills it the way an aspect fill
    // would, with no empty bands.
    QImage filled = head.scaled(size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    filled = filled.copy((filled.width() - size.width()) / 2, (filled.height() - size.height()) / 2,
                         size.width(), size.height());
    // qMax keeps each side at least 1 when the size is smaller than the shrink factor, so the
    // scale never aims at an empty size.
    const QSize small(qMax(1, size.width() / NearbyStyle::blurShrink),
                      qMax(1, size.height() / NearbyStyle::blurShrink));
    QImage soft = filled.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                      .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    soft = soft.scaled(small * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
               .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
               .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&soft);
    painter.fillRect(soft.rect(), NearbyStyle::blurShade);
    painter.end();
    return QPixmap::fromImage(soft);
}
} // namespace

QPixmap HeadBlur::blurred(const QString &address, const QImage &head, QSize size)
{
    const QString key = headBlurKey(address, size);
    auto found = headBlurStore().pictures.constFind(key);
    if (found != headBlurStore().pictures.constEnd())
        return *found;
    // A null head or an empty size returns a null pixmap and stores nothing, so a later call with
    // a real image still blurs.
    if (head.isNull() || size.isEmpty())
        return {};
    ++headBlurStore().blurs;
    const QPixmap picture = makeHeadBlur(head, size);
    headBlurStore().pictures.insert(key, picture);
    return picture;
}

QPixmap HeadBlur::cached(const QString &address, QSize size)
{
    return headBlurStore().pictures.value(headBlurKey(address, size));
}

int HeadBlur::blurCount()
{
    return headBlurStore().blurs;
}

void HeadBlur::clear()
{
    headBlurStore() = HeadBlurStore();
}
