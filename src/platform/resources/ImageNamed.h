#pragma once

#include <QFont>
#include <QPixmap>
#include <QSize>
#include <QSizeF>
#include <QString>

// The application's bundled pictures and icon font, found by the names the screens use.
// Pictures are vector files under ":/images/"; a name may carry an old raster extension
// ("defaultHead.png", "lunBoPlaceholder.jpg") or none ("图片", "zbbg01").
// Sizes are in points; one point is one device-independent pixel. GUI thread only (pixmaps, caches).
class ImageNamed
{
public:
    // The picture rendered to fill size (stretched, as callers fit or fill it themselves);
    // an empty size means the picture's own size. Unknown names give a null pixmap.
    static QPixmap pixmap(const QString &name, QSizeF size = {}, qreal dpr = 1.0);
    // The same for pictures a cold start draws: the render at a given size is kept in the
    // rendered store, so a later start neither parses nor draws the vector file.
    static QPixmap storedPixmap(const QString &name, QSizeF size, qreal dpr);
    static bool exists(const QString &name);
    // The picture's own size in points; an invalid size for unknown names.
    static QSize naturalSize(const QString &name);
    // The resource path a name maps to, or an empty string when the name cannot be a picture name.
    static QString resourcePath(const QString &name);

    // Registers the icon font on first use and returns its family name.
    static QString iconFontFamily();
    // The icon font at the given size in points, set as a pixel size (rounded, at least 1).
    // Font merging stays on, so Chinese text in the same label falls back to the system font.
    static QFont iconFont(qreal pointSize);

private:
    static QPixmap renderedPixmap(const QString &name, QSizeF size, qreal dpr, bool stored);
};
