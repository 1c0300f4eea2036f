/*
 * Draws the home screen's sample pictures with QPainter and saves them as JPEG files: six carousel
 * adverts and three tiles. Each picture has a diagonal gradient ground, soft circles from a
 * generator seeded by its kind, and one of six simple subjects. The seeding makes every run draw
 * the same image. Adverts add a headline, a subline and a pill button, with the text shrunk until
 * it fits left of the subject. writeHomePictures stops at the first file that fails to save.
 */
#include "HomePictures.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>

#include <cstdio>

namespace {

struct AdvertText
{
    const char *headline;
    const char *subline;
    int hue;
};

QFont homeFont(qreal pixels, int weight)
{
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    // The pixel size is cut to a whole pixel; H * 0.14 for a 424-pixel advert gives 59.
    font.setPixelSize(int(pixels));
    font.setWeight(QFont::Weight(weight));
    return font;
}

// Soft round shapes in the ground's hue family, as a poster's background.
void drawBokeh(QPainter &p, QRandomGenerator &rng, QSizeF size, int hue)
{
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 14; ++i) {
        // Radius 8% to 30% of the height, centred anywhere on the picture, so circles may hang
        // over its edges.
        const qreal r = size.height() * (0.08 + rng.bounded(0.22));
        const QPointF c(rng.bounded(size.width()), rng.bounded(size.height()));
        QRadialGradient glow(c, r);
        // Each circle fades from a hue up to 60 degrees past the ground's, partly opaque, to fully
        // transparent at its rim.
        glow.setColorAt(0, QColor::fromHsv((hue + int(rng.bounded(60))) % 360, 90, 255, 110));
        glow.setColorAt(1, QColor::fromHsv(hue, 90, 255, 0));
        p.setBrush(glow);
        p.drawEllipse(c, r, r);
    }
}

// The advert's subject on the right: an easel with a sketch, a dancer's arc, a microphone, a brush.
void drawAdvertSubject(QPainter &p, int kind, QRectF box, int hue)
{
    // save and restore keep the pens, brushes and hints set here from reaching the caller's later
    // text drawing.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(40, 30, 30);
    const QColor light(252, 249, 240);
    // Only kind % 6 equal to 5 falls to the default case, the books and arch.
    switch (kind % 6) {
    case 0: { // easel and canvas
        p.setPen(QPen(QColor(120, 80, 45), box.width() / 22, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(box.left() + box.width() * 0.25, box.bottom()),
                   box.center() - QPointF(0, box.height() * 0.45));
        p.drawLine(QPointF(box.right() - box.width() * 0.25, box.bottom()),
                   box.center() - QPointF(0, box.height() * 0.45));
        p.setPen(Qt::NoPen);
        p.setBrush(light);
        const QRectF canvas(box.left() + box.width() * 0.18, box.top() + box.height() * 0.12,
                            box.width() * 0.64, box.height() * 0.55);
        p.drawRect(canvas);
        p.setPen(QPen(QColor(90, 90, 90), 2));
        p.setBrush(QColor(200, 200, 200));
        p.drawEllipse(canvas.adjusted(canvas.width() * 0.25, canvas.height() * 0.3, -canvas.width() * 0.25,
                                      -canvas.height() * 0.12));
        p.drawRect(QRectF(canvas.left() + canvas.width() * 0.12, canvas.top() + canvas.height() * 0.2,
                          canvas.width() * 0.22, canvas.height() * 0.55));
        break;
    }
    case 1: { // a film frame with a play mark
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(25, 25, 30));
        const QRectF frame = box.adjusted(0, box.height() * 0.15, 0, -box.height() * 0.15);
        p.drawRoundedRect(frame, 12, 12);
        p.setBrush(light);
        for (int i = 0; i < 6; ++i) {
            // Six holes along the top and bottom edges, 16% of the width apart, starting at 6%.
            const qreal x = frame.left() + frame.width() * (0.06 + 0.16 * i);
            p.drawRect(QRectF(x, frame.top() + 6, frame.width() * 0.08, frame.height() * 0.08));
            p.drawRect(QRectF(x, frame.bottom() - 6 - frame.height() * 0.08, frame.width() * 0.08,
                              frame.height() * 0.08));
        }
        // The play mark takes the hue 180 degrees from the ground's.
        p.setBrush(QColor::fromHsv((hue + 180) % 360, 200, 240));
        QPainterPath play;
        const QPointF c = frame.center();
        const qreal s = frame.height() * 0.22;
        play.moveTo(c.x() - s * 0.7, c.y() - s);
        play.lineTo(c.x() + s, c.y());
        play.lineTo(c.x() - s * 0.7, c.y() + s);
        play.closeSubpath();
        p.drawPath(play);
        break;
    }
    case 2: { // a dancer's silhouette as arcs
        p.setPen(QPen(light, box.width() / 16, Qt::SolidLine, Qt::RoundCap));
        const QPointF c = box.center();
        p.drawEllipse(QPointF(c.x(), box.top() + box.height() * 0.15), box.width() * 0.07,
                      box.width() * 0.07);
        QPainterPath body;
        body.moveTo(c.x(), box.top() + box.height() * 0.25);
        body.quadTo(c.x() + box.width() * 0.1, c.y(), c.x() - box.width() * 0.05,
                    box.bottom() - box.height() * 0.1);
        p.drawPath(body);
        QPainterPath arms;
        arms.moveTo(box.left() + box.width() * 0.1, box.top() + box.height() * 0.1);
        arms.quadTo(c.x(), box.top() + box.height() * 0.45, box.right() - box.width() * 0.05,
                    box.top() + box.height() * 0.2);
        p.drawPath(arms);
        QPainterPath leg;
        leg.moveTo(c.x() + box.width() * 0.03, c.y() + box.height() * 0.1);
        leg.quadTo(box.right(), c.y() + box.height() * 0.05, box.right() - box.width() * 0.05,
                   c.y() + box.height() * 0.35);
        p.drawPath(leg);
        break;
    }
    case 3: { // a brush and an ink stroke
        p.setPen(Qt::NoPen);
        p.setBrush(light);
        p.drawRect(
            box.adjusted(box.width() * 0.05, box.height() * 0.05, -box.width() * 0.05, -box.height() * 0.05));
        p.setBrush(ink);
        QPainterPath stroke;
        stroke.moveTo(box.left() + box.width() * 0.2, box.top() + box.height() * 0.3);
        stroke.cubicTo(box.left() + box.width() * 0.5, box.top() + box.height() * 0.15,
                       box.right() - box.width() * 0.2, box.top() + box.height() * 0.5,
                       box.left() + box.width() * 0.35, box.bottom() - box.height() * 0.2);
        stroke.cubicTo(box.left() + box.width() * 0.7, box.top() + box.height() * 0.55,
                       box.left() + box.width() * 0.4, box.top() + box.height() * 0.25,
                       box.left() + box.width() * 0.2, box.top() + box.height() * 0.3);
        p.drawPath(stroke);
        p.setBrush(QColor(170, 30, 35));
        p.drawRect(QRectF(box.right() - box.width() * 0.28, box.bottom() - box.height() * 0.3,
                          box.width() * 0.12, box.width() * 0.12));
        break;
    }
    case 4: { // a microphone
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 60, 70));
        const QRectF head(box.center().x() - box.width() * 0.16, box.top() + box.height() * 0.08,
                          box.width() * 0.32, box.height() * 0.45);
        p.drawRoundedRect(head, head.width() / 2, head.width() / 2);
        p.setBrush(QColor(200, 200, 210));
        for (int i = 1; i < 5; ++i)
            p.drawRect(QRectF(head.left() + 6, head.top() + head.height() * 0.18 * i, head.width() - 12, 3));
        p.setPen(QPen(light, box.width() / 24));
        p.setBrush(Qt::NoBrush);
        // Angles are in sixteenths of a degree; a 180-degree span starting at 180 draws the lower
        // half arc below the head.
        p.drawArc(
            head.adjusted(-box.width() * 0.08, head.height() * 0.2, box.width() * 0.08, head.height() * 0.2),
            180 * 16, 180 * 16);
        p.drawLine(QPointF(head.center().x(), head.bottom() + head.height() * 0.2),
                   QPointF(head.center().x(), box.bottom() - box.height() * 0.05));
        break;
    }
    default: { // a stack of books with a school gate's arch
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 4; ++i) {
            // Each book moves 40 degrees of hue and 3% of the width to the right, stacked upward
            // from the box's bottom.
            p.setBrush(QColor::fromHsv((hue + 40 * i) % 360, 140, 210));
            p.drawRect(QRectF(box.left() + box.width() * (0.1 + 0.03 * i),
                              box.bottom() - box.height() * (0.12 * (i + 1)), box.width() * 0.75,
                              box.height() * 0.11));
        }
        p.setPen(QPen(light, box.width() / 20));
        p.setBrush(Qt::NoBrush);
        const QRectF arch(box.left() + box.width() * 0.2, box.top(), box.width() * 0.6, box.height() * 0.7);
        // Upper half arc, then short posts from the arch's middle height down to the middle of the
        // box.
        p.drawArc(arch, 0, 180 * 16);
        p.drawLine(QPointF(arch.left(), arch.center().y()),
                   QPointF(arch.left(), box.bottom() - box.height() * 0.5));
        p.drawLine(QPointF(arch.right(), arch.center().y()),
                   QPointF(arch.right(), box.bottom() - box.height() * 0.5));
        break;
    }
    }
    p.restore();
}

QImage drawAdvert(const AdvertText &text, int kind, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Seed 700 plus kind gives each advert subject its own bokeh, the same on every run.
    QRandomGenerator rng(quint32(700 + kind));
    const qreal W = size.width();
    const qreal H = size.height();
    QLinearGradient ground(0, 0, W, H);
    ground.setColorAt(0, QColor::fromHsv(text.hue, 170, 235));
    ground.setColorAt(1, QColor::fromHsv((text.hue + 40) % 360, 210, 140));
    p.fillRect(QRectF(0, 0, W, H), ground);
    drawBokeh(p, rng, QSizeF(W, H), text.hue);
    // The subject box spans 64% to 92% of the width, clear of the text column that ends at 63%.
    drawAdvertSubject(p, kind, QRectF(W * 0.64, H * 0.3, W * 0.28, H * 0.56), text.hue);
    // The headline sits left, below the search bar that lies over the top of the carousel (its lower
    // edge is at 0.28 of the carousel's height on the narrow screen) and above the page dots.
    const QRectF headline(W * 0.07, H * 0.3, W * 0.56, H * 0.18);
    // For a 750 x 424 advert the headline starts at 59 pixels and drops two at a time while wider
    // than 420 pixels, stopping once it is no longer above 12.
    QFont big = homeFont(H * 0.14, QFont::Black);
    // The headline shrinks until it fits its box.
    while (QFontMetricsF(big).horizontalAdvance(QString::fromUtf8(text.headline)) > headline.width() &&
           big.pixelSize() > 12)
        big.setPixelSize(big.pixelSize() - 2);
    // A translucent black copy offset by 3 pixels is drawn first, as a shadow under the white
    // headline.
    p.setPen(QColor(0, 0, 0, 70));
    p.setFont(big);
    p.drawText(headline.translated(3, 3), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(text.headline));
    p.setPen(Qt::white);
    p.drawText(headline, Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(text.headline));
    // The subline starts at 27 pixels for a 424-pixel height and drops one at a time, no lower
    // than 10, against the same 56% width.
    QFont small = homeFont(H * 0.065, QFont::Medium);
    // The subline too keeps clear of the subject on the right.
    while (QFontMetricsF(small).horizontalAdvance(QString::fromUtf8(text.subline)) > W * 0.56 &&
           small.pixelSize() > 10)
        small.setPixelSize(small.pixelSize() - 1);
    p.setFont(small);
    p.setPen(QColor(255, 255, 255, 230));
    p.drawText(QRectF(W * 0.07, H * 0.49, W * 0.56, H * 0.1), Qt::AlignLeft | Qt::AlignVCenter,
               QString::fromUtf8(text.subline));
    // A pill-shaped call to action.
    const QRectF pill(W * 0.07, H * 0.64, W * 0.2, H * 0.11);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 235));
    p.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    p.setPen(QColor::fromHsv(text.hue, 200, 170));
    p.setFont(homeFont(H * 0.055, QFont::Bold));
    p.drawText(pill, Qt::AlignCenter, QStringLiteral("立即查看"));
    return image;
}

// A tile picture: a scene in muted tones, drawn to be dimmed under white titles.
QImage drawTile(int kind, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QRandomGenerator rng(quint32(800 + kind));
    const qreal W = size.width();
    const qreal H = size.height();
    // Tile kinds 0, 1 and 2 take hues 20, 200 and 330, with the film frame, the books and arch,
    // and the dancer as subjects.
    const int hue = kind == 0 ? 20 : kind == 1 ? 200 : 330;
    QLinearGradient ground(0, 0, W, H);
    ground.setColorAt(0, QColor::fromHsv(hue, 120, 200));
    ground.setColorAt(1, QColor::fromHsv((hue + 30) % 360, 160, 110));
    p.fillRect(QRectF(0, 0, W, H), ground);
    drawBokeh(p, rng, QSizeF(W, H), hue);
    // The activity tile, half as tall as the others, holds its subject on the left; the other two
    // hold it in the upper left.
    const QRectF subject = kind == 2 ? QRectF(W * 0.05, H * 0.15, W * 0.4, H * 0.7)
                                     : QRectF(W * 0.08, H * 0.06, W * 0.55, H * 0.5);
    drawAdvertSubject(p, kind == 0 ? 1 : kind == 1 ? 5 : 2, subject, hue);
    return image;
}

bool saveHomePicture(const QImage &image, const QString &path)
{
    // Quality 85; a failed save is reported on stderr and returns false to the caller.
    if (!image.save(path, "JPG", 85)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

bool writeHomePictures(const QDir &dir)
{
    const AdvertText adverts[] = {
        {"2027艺考报名指南", "校考时间表 · 专业要求 · 备考建议", 350},
        {"素描头像三小时", "名师示范 从起形到深入刻画", 25},
        {"色彩静物公开课", "每周三晚 八点直播 免费观看", 200},
        {"央美校考经验谈", "往届考生分享 备考心得与时间安排", 140},
        {"中央美术学院招生简章", "专业设置 · 报考条件 · 招生计划", 280},
        {"书法临帖打卡", "颜真卿《多宝塔碑》21天精讲", 45},
    };
    // Subject kind for each advert by position; advert 1 gets the dancer and advert 5 the books
    // and arch.
    const int subjects[] = {2, 1, 0, 4, 5, 3};
    // Files are numbered from 1 to 6, and the first failure returns false before later files are
    // written.
    for (int i = 0; i < 6; ++i)
        if (!saveHomePicture(drawAdvert(adverts[i], subjects[i], QSize(750, 424)),
                             dir.filePath(QStringLiteral("home-advert-%1.jpg").arg(i + 1))))
            return false;
    // The && chain also stops at the first tile that fails to save.
    return saveHomePicture(drawTile(0, QSize(400, 440)),
                           dir.filePath(QStringLiteral("home-tile-video.jpg"))) &&
           saveHomePicture(drawTile(1, QSize(400, 440)),
                           dir.filePath(QStringLiteral("home-tile-circle.jpg"))) &&
           saveHomePicture(drawTile(2, QSize(400, 220)),
                           dir.filePath(QStringLiteral("home-tile-activity.jpg")));
}
