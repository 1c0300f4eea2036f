/*
 * Turns a screen's picture name into a vector resource under the picture folder and draws it into
 * a pixmap of the requested points times the device pixel ratio. Every render, whichever way it
 * was made, goes into one process-wide pixmap cache that is weighed in KiB of pixels. The stored
 * path first looks in that cache, then asks RenderedStore for an image filed under a key that
 * names the picture's bytes, and draws and writes one back only on a miss. Each picture's own size
 * is parsed once and remembered, and the icon font is registered the first time it is asked for.
 */
#include "platform/resources/ImageNamed.h"

#include "platform/resources/RenderedStore.h"

#include <algorithm>

#include <QCache>
#include <QCryptographicHash>
#include <QFile>
#include <QFontDatabase>
#include <QHash>
#include <QPainter>
#include <QResource>
#include <QStringList>
#include <QSvgRenderer>
#include <QtDebug>

namespace {

const QString kImagePrefix = QStringLiteral(":/images/");
const QString kIconFontFile = QStringLiteral(":/fonts/tmvfont-Regular.ttf");
const QString kIconFontFamily = QStringLiteral("tmvfont-Regular");

// Renders are kept up to this many KiB of pixels; pixmaps live on the GUI thread only.
constexpr int kCacheKiB = 64 * 1024;

// Extensions the screens write after a picture name; the vector file replaces each of them.
const QStringList &knownExtensions()
{
    static const QStringList list{QStringLiteral(".png"), QStringLiteral(".jpg"), QStringLiteral(".jpeg"),
                                  QStringLiteral(".gif"), QStringLiteral(".svg")};
    return list;
}

// Strips at most one extension, the first in the list that matches, ignoring case:
// "defaultHead.PNG" gives "defaultHead" and "a.png.jpg" gives "a.png".
QString baseName(const QString &name)
{
    for (const QString &ext : knownExtensions()) {
        if (name.endsWith(ext, Qt::CaseInsensitive))
            return name.chopped(ext.size());
    }
    return name;
}

// Costs are KiB, so the whole cache holds up to 64 MiB of pixels; the static is built on first
// use.
QCache<QString, QPixmap> &renderCache()
{
    static QCache<QString, QPixmap> cache(kCacheKiB);
    return cache;
}

// Renders of one picture at other pixel sizes or ratios get separate entries, e.g.
// ":/images/x.svg|48x48|2".
QString cacheKey(const QString &path, QSize pixels, qreal dpr)
{
    return QStringLiteral("%1|%2x%3|%4").arg(path).arg(pixels.width()).arg(pixels.height()).arg(dpr);
}

// The stored render's key names the picture's bytes, so a changed picture is drawn again.
QByteArray storedRenderKey(const QString &path, const QString &key)
{
    // An empty key, for a path that is no resource or has no bytes, makes a stored render give a
    // null pixmap.
    const QResource resource(path);
    if (!resource.isValid() || resource.size() <= 0)
        return {};
    // Wraps the resource's memory without copying it, only long enough to hash it.
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()), qsizetype(resource.size()));
    return "svg|" + key.toUtf8() + '|' + QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex();
}

} // namespace

QString ImageNamed::resourcePath(const QString &name)
{
    // Surrounding spaces are dropped before the extension is.
    const QString base = baseName(name.trimmed());
    // Only plain names: anything path-like would reach outside the picture folder.
    if (base.isEmpty() || base.contains(QLatin1Char('/')) || base.contains(QLatin1Char('\\')))
        return {};
    return kImagePrefix + base + QStringLiteral(".svg");
}

bool ImageNamed::exists(const QString &name)
{
    const QString path = resourcePath(name);
    return !path.isEmpty() && QFile::exists(path);
}

QSize ImageNamed::naturalSize(const QString &name)
{
    // Failures are kept too, as an invalid size, so an unknown or unreadable picture is not parsed
    // again.
    static QHash<QString, QSize> sizes;
    const QString path = resourcePath(name);
    if (path.isEmpty())
        return {};
    const auto found = sizes.constFind(path);
    if (found != sizes.constEnd())
        return *found;
    QSize size;
    if (QFile::exists(path)) {
        const QSvgRenderer renderer(path);
        if (renderer.isValid())
            size = renderer.defaultSize();
    }
    sizes.insert(path, size);
    return size;
}

QPixmap ImageNamed::pixmap(const QString &name, QSizeF size, qreal dpr)
{
    return renderedPixmap(name, size, dpr, false);
}

QPixmap ImageNamed::storedPixmap(const QString &name, QSizeF size, qreal dpr)
{
    return renderedPixmap(name, size, dpr, true);
}

QPixmap ImageNamed::renderedPixmap(const QString &name, QSizeF size, qreal dpr, bool stored)
{
    // A zero or negative ratio would give no pixels to draw into.
    if (dpr <= 0)
        return {};
    const QString path = resourcePath(name);
    // A render at a given size may come from the store without parsing the picture at all.
    QPixmap result;
    QString key;
    QByteArray storedKey;
    // The store is tried only for an explicit size: the natural size would need the picture parsed
    // first.
    if (stored && !size.isEmpty() && !path.isEmpty()) {
        // Rounds to whole pixels and never below one: 24×24 points at 1.5 give 36×36, and 0.3×0.3
        // at 1 gives 0×0, raised to 1×1.
        const QSize pixels = (size * dpr).toSize().expandedTo(QSize(1, 1));
        key = cacheKey(path, pixels, dpr);
        if (const QPixmap *hit = renderCache().object(key))
            return *hit;
        storedKey = storedRenderKey(path, key);
        if (storedKey.isEmpty())
            return {};
        QImage found = RenderedStore::read(storedKey);
        // A stored image of any other size is ignored and the picture is drawn again.
        if (found.size() == pixels)
            result = QPixmap::fromImage(std::move(found)); // taken over, not copied
    }
    if (result.isNull()) {
        const QSize natural = naturalSize(name);
        if (!natural.isValid())
            return {};
        const QSizeF points = size.isEmpty() ? QSizeF(natural) : size;
        const QSize pixels = (points * dpr).toSize().expandedTo(QSize(1, 1));
        // The same key as above when the stored branch ran; it is needed here for plain renders.
        key = cacheKey(path, pixels, dpr);
        if (const QPixmap *hit = renderCache().object(key))
            return *hit;
        QImage drawn(pixels, QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        {
            QSvgRenderer renderer(path);
            QPainter painter(&drawn);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
        }
        // Set only when the store was asked and missed, so plain renders never reach the disk.
        if (!storedKey.isEmpty())
            RenderedStore::write(storedKey, drawn);
        result = QPixmap::fromImage(std::move(drawn));
    }
    const QSize pixels = result.size();
    // A 48×48 pixmap at ratio 2 then lays out as 24×24 points.
    result.setDevicePixelRatio(dpr);
    const qint64 kib = qint64(pixels.width()) * pixels.height() * 4 / 1024;
    // That render weighs 48×48×4/1024 = 9 KiB; the clamp keeps tiny renders at 1 and never lets a
    // cost exceed the capacity, which QCache would refuse.
    renderCache().insert(key, new QPixmap(result), int(std::clamp<qint64>(kib, 1, kCacheKiB)));
    return result;
}

QString ImageNamed::iconFontFamily()
{
    // Runs once; a failure is warned about once and the family name is still returned.
    static const bool registered = [] {
        const int id = QFontDatabase::addApplicationFont(kIconFontFile);
        if (id < 0)
            qWarning() << "icon font could not be loaded from" << kIconFontFile;
        return id >= 0;
    }();
    Q_UNUSED(registered);
    return kIconFontFamily;
}

QFont ImageNamed::iconFont(qreal pointSize)
{
    QFont font(iconFontFamily());
    // 13.6 points become 14 pixels, and 0.2 becomes 1.
    font.setPixelSize(qMax(1, qRound(pointSize)));
    return font;
}
