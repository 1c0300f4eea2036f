#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <functional>

class QThreadPool;

// What a picture from a server may cost before any pixel is decoded. Sizes come from the file's
// own header, so a few bytes that declare a huge canvas are refused without allocating it.
namespace PictureLimits {

// Declared pixels beyond which a picture is refused whatever its format: 40 megapixels, well above
// what phone cameras save (12 to 16 megapixels for most) and 160 MB at four bytes a pixel.
constexpr qint64 kMaxDeclaredPixels = 40'000'000;
// Formats without a reduced decode (all but JPEG) are decoded whole first: beyond 12 megapixels
// (48 MB) they are refused, so a picture never takes more than that on its way to its shown size.
constexpr qint64 kMaxWholeDecodePixels = 12'000'000;
// Whole decodes above 4 megapixels (16 MB) run one at a time on a thread of their own, so a page
// of nine never adds up.
constexpr qint64 kLargeDecodePixels = 4'000'000;
// A picture for no size in particular (a view never laid out) is at most this many pixels on
// its longer side: the 667-point screen at two pixels a point.
constexpr int kUnsizedLongestSide = 1334;
// Animations: a canvas beyond 2048 x 2048 pixels, a frame that takes longer than 100 ms or all
// frames together longer than 1 s to decode, and the animation is given up (the still stays).
constexpr qint64 kMaxMovieCanvasPixels = 2048LL * 2048;
constexpr int kMaxMovieFrameMs = 100;
constexpr int kMaxMovieTotalMs = 1000;

struct Shape
{
    QSize size;             // the largest canvas the file declares; invalid when unknown
    QByteArray format;      // as QImageReader names it ("png", "jpeg", "gif"...); empty when unknown
    bool reducible = false; // the decoder itself decodes at a smaller size (JPEG)
};

// Reads the header only. For a GIF every image block is walked: its logical screen and each
// frame's extent count, as the decoder sizes its canvas by either.
Shape shapeOf(const QByteArray &bytes);
// True when the shape may be decoded at all.
bool isAcceptable(const Shape &shape);
// True when the shape is decoded whole at more than kLargeDecodePixels.
bool isLarge(const Shape &shape);
// The pool of large decodes and of movies: one thread, so they never add up, and only that
// thread keeps the memory of the largest it decoded.
QThreadPool &largeDecodePool();
// The size to decode to: covers shown (keeping the aspect) without scaling up; an empty shown
// size bounds the longer side by kUnsizedLongestSide.
QSize decodeSizeFor(QSize natural, QSize shown);

// A picture size a server states in a record (a cover's or a question picture's "Width" and
// "Height") is only believed when both sides are finite and positive, none is over
// kMaxStatedSide and the shape is no narrower than 1:kMaxStatedAspect either way. No picture a
// phone takes or a server scales is beyond that; a size that is, is a broken record, and taken at
// its word one cell would push a list's end (and its next page) out of reach. Every list that
// sizes a cell by a stated picture size asks here.
constexpr double kMaxStatedSide = 16384;
constexpr double kMaxStatedAspect = 20;
bool isBelievableSize(double width, double height);
// The height of a picture of the stated size shown at width; for a size not believed, width times
// fallbackRatio (height over width).
double heightAtWidth(double statedWidth, double statedHeight, double width, double fallbackRatio);

// A new transparent image of size points at ratio pixels a point, into which draw paints the
// picture (given the whole image's rectangle, in points), then corners of radius points cut away
// with smoothed edges: rounded once, then drawn as it is at every paint.
QImage rounded(QSizeF size, qreal ratio, qreal radius,
               const std::function<void(class QPainter &, QRectF)> &draw);

} // namespace PictureLimits
