#include "platform/resources/ImageNamed.h"

#include <algorithm>

#include <QCache>
#include <QFile>
#include <QFontDatabase>
#include <QHash>
#include <QPainter>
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

QString baseName(const QString &name)
{
    for (const QString &ext : knownExtensions()) {
        if (name.endsWith(ext, Qt::CaseInsensitive))
            return name.chopped(ext.size());
    }
    return name;
}

QCache<QString, QPixmap> &renderCache()
{
    static QCache<QString, QPixmap> cache(kCacheKiB);
    return cache;
}

QString cacheKey(const QString &path, QSize pixels, qreal dpr)
{
    return QStringLiteral("%1|%2x%3|%4").arg(path).arg(pixels.width()).arg(pixels.height()).arg(dpr);
}

} // namespace

QString ImageNamed::resourcePath(const QString &name)
{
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
    const QSize natural = naturalSize(name);
    if (!natural.isValid() || dpr <= 0)
        return {};
    const QSizeF points = size.isEmpty() ? QSizeF(natural) : size;
    const QSize pixels = (points * dpr).toSize().expandedTo(QSize(1, 1));
    const QString path = resourcePath(name);
    const QString key = cacheKey(path, pixels, dpr);
    if (const QPixmap *hit = renderCache().object(key))
        return *hit;

    QSvgRenderer renderer(path);
    QPixmap result(pixels);
    result.fill(Qt::transparent);
    {
        QPainter painter(&result);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    }
    result.setDevicePixelRatio(dpr);
    const qint64 kib = qint64(pixels.width()) * pixels.height() * 4 / 1024;
    renderCache().insert(key, new QPixmap(result), int(std::clamp<qint64>(kib, 1, kCacheKiB)));
    return result;
}

QString ImageNamed::iconFontFamily()
{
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
    font.setPixelSize(qMax(1, qRound(pointSize)));
    return font;
}
