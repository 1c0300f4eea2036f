/*
 * Draws the video pictures with QPainter and writes them as JPEG files. writeVideoCovers runs two
 * lists of sizes through drawCover, then six heads through drawHead, and hands every image to
 * save. Each picture depends only on its size and seed, so every run writes the same files. The
 * first failed write stops the run with false, and files already written stay on disk.
 */
#include "VideoCovers.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

#include <cstdio>

namespace {

// A stage or a street at dusk: a sky gradient, a floor, a few lit figures and the play mark.
QImage drawCover(QSize size, quint32 seed)
{
    // Random values are drawn in a fixed order: hue, figure count, then height and colour for each
    // figure. A new draw placed before another shifts every later value and changes the picture.
    QRandomGenerator rng(seed);
    // The new image's pixels start uninitialised, so the full-rectangle sky fill below has to come
    // before any other painting.
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal W = size.width();
    const qreal H = size.height();
    const int hue = int(rng.bounded(360));
    QLinearGradient sky(0, 0, 0, H);
    sky.setColorAt(0, QColor::fromHsv(hue, 160, 90));
    sky.setColorAt(0.65, QColor::fromHsv((hue + 40) % 360, 120, 220));
    sky.setColorAt(1, QColor::fromHsv((hue + 80) % 360, 80, 60));
    p.fillRect(image.rect(), sky);
    // Spotlights.
    for (int i = 0; i < 3; ++i) {
        // The beams start at 0.2, 0.5 and 0.8 of the width and end at 0.8 of the height, the same
        // floor line the figures stand on.
        const qreal x = W * (0.2 + 0.3 * i);
        QPainterPath beam;
        beam.moveTo(x, 0);
        beam.lineTo(x - W * 0.15, H * 0.8);
        beam.lineTo(x + W * 0.15, H * 0.8);
        beam.closeSubpath();
        p.fillPath(beam, QColor(255, 255, 220, 40));
    }
    // Figures.
    const int figures = 1 + int(rng.bounded(3));
    for (int i = 0; i < figures; ++i) {
        // Figures share the width evenly: with two figures, cx is W/3 and 2W/3, and each is 0.3 to
        // 0.45 of the height tall.
        const qreal cx = W * (i + 1) / (figures + 1);
        const qreal h = H * (0.3 + rng.bounded(0.15));
        const qreal base = H * 0.8;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromHsv(int(rng.bounded(360)), 90, 40));
        p.drawEllipse(QPointF(cx, base - h), h * 0.09, h * 0.09);
        p.drawRoundedRect(QRectF(cx - h * 0.1, base - h * 0.9, h * 0.2, h * 0.55), h * 0.05, h * 0.05);
        p.drawRect(QRectF(cx - h * 0.08, base - h * 0.38, h * 0.06, h * 0.38));
        p.drawRect(QRectF(cx + h * 0.02, base - h * 0.38, h * 0.06, h * 0.38));
    }
    // The play mark.
    const qreal r = std::min(W, H) * 0.09;
    // The ring's radius r is 9% of the shorter side, so a 720 × 1280 cover gives r = 64.8, and the
    // triangle stays inside that ring.
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawEllipse(QPointF(W / 2, H / 2), r, r);
    QPainterPath play;
    play.moveTo(W / 2 - r * 0.35, H / 2 - r * 0.5);
    play.lineTo(W / 2 + r * 0.55, H / 2);
    play.lineTo(W / 2 - r * 0.35, H / 2 + r * 0.5);
    play.closeSubpath();
    p.fillPath(play, QColor(255, 255, 255, 220));
    return image;
}

// A head: a shoulder and a face on a plain ground.
QImage drawHead(quint32 seed)
{
    QRandomGenerator rng(seed);
    QImage image(QSize(160, 160), QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(image.rect(), QColor::fromHsv(int(rng.bounded(360)), 70, 230));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromHsv(int(rng.bounded(360)), 150, 120));
    // The shoulder ellipse reaches y = 220, past the 160-pixel image, so only its upper part
    // shows.
    p.drawEllipse(QRectF(20, 110, 120, 110));
    p.setBrush(QColor(240, 205, 170));
    p.drawEllipse(QRectF(50, 35, 60, 70));
    p.setBrush(QColor(40, 30, 25));
    // Angles are in sixteenths of a degree, so 0 to 180 × 16 fills the upper half of the rectangle
    // as hair over the face.
    p.drawChord(QRectF(46, 28, 68, 50), 0, 180 * 16);
    return image;
}

bool save(const QImage &image, const QString &path)
{
    // Writes at JPEG quality 80. On failure it prints the path to stderr, and false tells the
    // caller to stop.
    if (!image.save(path, "JPG", 80)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

bool writeVideoCovers(const QDir &dir)
{
    // Creates dir itself if it is missing. The result is not checked, so a folder that cannot be
    // made shows up as a failed save.
    dir.mkpath(QStringLiteral("."));
    const QSize sizes[] = {QSize(720, 1280), QSize(1280, 720), QSize(640, 640), QSize(480, 640),
                           QSize(960, 540),  QSize(540, 960),  QSize(600, 800), QSize(800, 450)};
    quint32 seed = 500;
    for (int i = 0; i < int(std::size(sizes)); ++i) {
        // Numbers are padded to two digits, so the first cover is video-cover-01.jpg.
        const QString name = QStringLiteral("video-cover-%1.jpg").arg(i + 1, 2, 10, QLatin1Char('0'));
        if (!save(drawCover(sizes[i], seed++), dir.filePath(name)))
            return false;
    }
    // The teaching videos' covers: other sizes, and one wider than 2:1.
    const QSize teachingSizes[] = {QSize(1280, 720), QSize(720, 960), QSize(800, 800),
                                   QSize(1200, 500), QSize(600, 900), QSize(960, 720)};
    // Teaching covers restart at seed 700, so they do not repeat the entertainment covers' seeds
    // 500 to 507.
    seed = 700;
    for (int i = 0; i < int(std::size(teachingSizes)); ++i) {
        const QString name = QStringLiteral("teach-cover-%1.jpg").arg(i + 1, 2, 10, QLatin1Char('0'));
        if (!save(drawCover(teachingSizes[i], seed++), dir.filePath(name)))
            return false;
    }
    for (int i = 0; i < 6; ++i) {
        // Heads use seeds 600 to 605 and unpadded names, video-head-1.jpg to video-head-6.jpg.
        if (!save(drawHead(600 + quint32(i)), dir.filePath(QStringLiteral("video-head-%1.jpg").arg(i + 1))))
            return false;
    }
    return true;
}
