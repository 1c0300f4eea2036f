// Draws the sample pictures of the local server and the demo photo library: still lifes, pencil
// sketches and calligraphy, made with QPainter from a fixed seed (the same files on every run).
//
//   tamor-picturegen --samples <dir>   writes the server samples into <dir> (testserver/samples/files/media):
//                                      the ten pictures above and the theme-row set (heads, paintings as
//                                      thumbnail and large, wide and tall ones, banners and strip pictures)
//                                      and the video covers and uploader heads (VideoCovers.cpp)
//   tamor-picturegen --library <home>  fills <home>/Media: a camera roll of 20 pictures, the albums
//                                      "素描" and "色彩" and an empty "新建相册"
#include "CircleHeads.h"
#include "HomePictures.h"
#include "VideoCovers.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>

#include <cstdio>

namespace {

// The order of the values matters: writeLibrary turns i % 3 into a Kind, so the first three give
// the camera roll its still lives, sketches and calligraphy.
enum class Kind
{
    StillLife,
    Sketch,
    Calligraphy,
    ColourStudy,
    Head,
    Banner
};

// A fruit or a vase lit from the upper left, with its shadow on the table.
void drawBody(QPainter &p, QRandomGenerator &rng, QRectF box, QColor colour, bool vase)
{
    // The vase outline starts at a neck 0.36 of the box wide at the top. It bows out through two
    // cubic curves and stands on a base 0.7 wide. Any other body is the ellipse that fills the
    // box.
    QPainterPath body;
    if (vase) {
        const qreal cx = box.center().x();
        body.moveTo(cx - box.width() * 0.18, box.top());
        body.cubicTo(cx - box.width() * 0.2, box.top() + box.height() * 0.3, cx - box.width() * 0.55,
                     box.top() + box.height() * 0.45, cx - box.width() * 0.35, box.bottom());
        body.lineTo(cx + box.width() * 0.35, box.bottom());
        body.cubicTo(cx + box.width() * 0.55, box.top() + box.height() * 0.45, cx + box.width() * 0.2,
                     box.top() + box.height() * 0.3, cx + box.width() * 0.18, box.top());
        body.closeSubpath();
    } else {
        body.addEllipse(box);
    }
    // The radial light's centre, 35% across and 30% down, puts the highlight at the upper left.
    // Its one random draw sets how much the highlight is lightened.
    QRadialGradient light(box.left() + box.width() * 0.35, box.top() + box.height() * 0.3, box.width() * 0.9);
    light.setColorAt(0, colour.lighter(150 + int(rng.bounded(30))));
    light.setColorAt(0.5, colour);
    light.setColorAt(1, colour.darker(260));
    p.setPen(Qt::NoPen);
    // The shadow is drawn before the body so the body covers it. It sits at the box's bottom,
    // shifted a fifth of the width to the right, away from the light.
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawEllipse(QRectF(box.left() + box.width() * 0.2, box.bottom() - box.height() * 0.08,
                         box.width() * 1.1, box.height() * 0.16));
    p.setBrush(light);
    p.drawPath(body);
}

void drawStillLife(QPainter &p, QRandomGenerator &rng, QSize size, bool colourful)
{
    const qreal W = size.width();
    const qreal H = size.height();
    // The table edge falls between 55% and 65% of the height; the wall fills the area above it and
    // the cloth the area below.
    const qreal table = H * (0.55 + rng.bounded(0.1));
    QLinearGradient wall(0, 0, 0, table);
    // Colour draws happen only when colourful is true. So with the same seed, a colour picture and
    // a grey picture get different layouts.
    wall.setColorAt(0, colourful ? QColor::fromHsv(int(rng.bounded(360)), 40, 120) : QColor(90, 90, 90));
    wall.setColorAt(1, colourful ? QColor::fromHsv(int(rng.bounded(360)), 30, 200) : QColor(170, 170, 170));
    p.fillRect(QRectF(0, 0, W, table), wall);
    QLinearGradient cloth(0, table, 0, H);
    const QColor clothColour =
        colourful ? QColor::fromHsv(int(rng.bounded(360)), 90, 210) : QColor(215, 215, 210);
    cloth.setColorAt(0, clothColour.darker(130));
    cloth.setColorAt(1, clothColour);
    p.fillRect(QRectF(0, table, W, H - table), cloth);
    // Folds of the drapery.
    p.setPen(QPen(clothColour.darker(150), W / 200.0));
    // Five folds run from the table edge to the bottom. Their control points and end are shifted
    // at random by up to W/10, W/8 and W/6 either way.
    for (int i = 0; i < 5; ++i) {
        QPainterPath fold;
        const qreal x = rng.bounded(W);
        fold.moveTo(x, table);
        fold.cubicTo(x + rng.bounded(W / 5.0) - W / 10, table + (H - table) / 3,
                     x + rng.bounded(W / 4.0) - W / 8, H * 0.9, x + rng.bounded(W / 3.0) - W / 6, H);
        p.drawPath(fold);
    }
    // The picture has two to four bodies, and only the first may be a vase, on a coin toss. A vase
    // is 0.3 W wide and 1.6 times as tall; a fruit is a square 0.16 to 0.24 W across, whose size
    // draw happens only for fruit.
    const int bodies = 2 + int(rng.bounded(3));
    for (int i = 0; i < bodies; ++i) {
        const bool vase = i == 0 && rng.bounded(2) == 0;
        const qreal side = W * (vase ? 0.3 : 0.16 + rng.bounded(0.08));
        const qreal height = vase ? side * 1.6 : side;
        // Left edges are spread so the last body ends at 0.85 W. With W = 800 and three fruits of
        // side 160, they land at x = 80, 300 and 520. The max keeps the divisor at least 1.
        const qreal x = W * 0.1 + (W * 0.75 - side) * i / std::max(1, bodies - 1);
        // Each body's bottom rests 35% of the way down the cloth.
        const qreal y = table + (H - table) * 0.35 - height;
        const QColor colour = colourful
                                  ? QColor::fromHsv(int(rng.bounded(360)), 180 + int(rng.bounded(60)), 200)
                                  : QColor(200, 200, 200);
        drawBody(p, rng, QRectF(x, y, side, height), colour, vase);
    }
}

// Geometric solids in pencil: outlines and hatching on paper.
void drawSketch(QPainter &p, QRandomGenerator &rng, QSize size)
{
    const qreal W = size.width();
    const qreal H = size.height();
    p.fillRect(QRectF(0, 0, W, H), QColor(238, 234, 224));
    p.setRenderHint(QPainter::Antialiasing);
    const QColor lead(60, 60, 60, 150);
    // Paper grain.
    p.setPen(QPen(QColor(0, 0, 0, 12), 1));
    // 1500 faint dots are scattered over the paper as grain, each taking two random draws.
    for (int i = 0; i < 1500; ++i) {
        const QPointF at(rng.bounded(W), rng.bounded(H));
        p.drawPoint(at);
    }
    // A cube.
    const qreal s = W * 0.28;
    // The cube's front square has side 0.28 W and its top-left corner at (0.15 W, 0.45 H). The
    // depth offset, up and to the right, builds the top and right faces from the front's corners.
    const QPointF a(W * 0.15, H * 0.45);
    const QPointF depth(s * 0.45, -s * 0.3);
    const QPolygonF front({a, a + QPointF(s, 0), a + QPointF(s, s), a + QPointF(0, s)});
    const QPolygonF top({a, a + depth, a + depth + QPointF(s, 0), a + QPointF(s, 0)});
    const QPolygonF side(
        {a + QPointF(s, 0), a + depth + QPointF(s, 0), a + depth + QPointF(s, s), a + QPointF(s, s)});
    p.setPen(QPen(lead, W / 300.0));
    p.setBrush(Qt::NoBrush);
    for (const QPolygonF &face : {front, top, side})
        p.drawPolygon(face);
    // Hatching: dense on the side in shade, light on the front.
    const auto hatch = [&](const QPolygonF &face, int lines, qreal angle) {
        // save and restore limit the clip to one face. Lines start one bounding-box height left of
        // the box so that slanted lines still cover its left part. Angle times the height is how
        // far each line's top leans right. Each line takes two draws from the shared generator.
        p.save();
        QPainterPath clip;
        clip.addPolygon(face);
        p.setClipPath(clip);
        const QRectF bounds = face.boundingRect();
        for (int i = 0; i < lines; ++i) {
            const qreal t = bounds.left() - bounds.height() + (bounds.width() + bounds.height()) * i / lines;
            p.drawLine(QPointF(t + rng.bounded(2.0), bounds.bottom()),
                       QPointF(t + bounds.height() * angle + rng.bounded(2.0), bounds.top()));
        }
        p.restore();
    };
    // Seventy lines go on the right face, the one in shade, and twenty-five on the front.
    hatch(side, 70, 0.6);
    hatch(front, 25, 0.4);
    // A sphere with its core shadow.
    const QRectF ball(W * 0.58, H * 0.5, W * 0.3, W * 0.3);
    // Both sides of ball come from W, so it stays a circle whatever the aspect ratio.
    p.drawEllipse(ball);
    // Forty arcs start at −60° and span 150°, each on a rectangle shrunk from the top left by up
    // to 30%. They pile up at the lower right as the core shadow.
    for (int i = 0; i < 40; ++i) {
        const qreal t = i / 40.0;
        p.drawArc(ball.adjusted(ball.width() * t * 0.3, ball.height() * t * 0.3, 0, 0), -60 * 16, 150 * 16);
    }
    // The ground line and cast shadows.
    p.drawLine(QPointF(0, H * 0.82), QPointF(W, H * 0.8));
    // The cast shadow is a quadrilateral off the cube's lower right corner, hatched lightly.
    hatch(QPolygonF({a + QPointF(s, s), a + QPointF(s * 1.7, s * 0.95), a + QPointF(s * 1.5, s * 1.1),
                     a + QPointF(s * 0.9, s * 1.05)}),
          20, 0.3);
}

// Brush strokes on rice paper: thick and thin, with dry-brush edges, and a red seal.
void drawCalligraphy(QPainter &p, QRandomGenerator &rng, QSize size)
{
    const qreal W = size.width();
    const qreal H = size.height();
    p.fillRect(QRectF(0, 0, W, H), QColor(245, 238, 218));
    p.setRenderHint(QPainter::Antialiasing);
    // There are two or three columns of three or four characters. cell is the largest square that
    // fits both ways: 500 × 900 with 2 columns and 3 rows gives min(166.7, 200) = 166.7.
    const int columns = 2 + int(rng.bounded(2));
    const int perColumn = 3 + int(rng.bounded(2));
    const qreal cell = std::min(W / (columns + 1.0), H / (perColumn + 1.5));
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < perColumn; ++r) {
            // Columns run from right to left, the first starting 1.3 cells from the right edge,
            // and characters go down from half a cell below the top.
            const QPointF origin(W - (c + 1.2) * cell - cell * 0.1, cell * 0.5 + r * cell);
            // Each character gets three to seven strokes, each a quadratic curve inside its cell,
            // with widths from 4% to 11% of the cell.
            const int strokes = 3 + int(rng.bounded(5));
            for (int k = 0; k < strokes; ++k) {
                QPainterPath stroke;
                const QPointF from = origin + QPointF(rng.bounded(cell * 0.7), rng.bounded(cell * 0.7));
                const QPointF to = origin + QPointF(rng.bounded(cell * 0.8), rng.bounded(cell * 0.8));
                stroke.moveTo(from);
                stroke.quadTo(origin + QPointF(rng.bounded(cell * 0.8), rng.bounded(cell * 0.8)), to);
                const qreal width = cell * (0.04 + rng.bounded(0.07));
                p.setPen(QPen(QColor(20, 18, 16, 230), width, Qt::SolidLine, Qt::RoundCap));
                p.drawPath(stroke);
                // Dry brush: thin broken lines along the stroke.
                p.setPen(QPen(QColor(20, 18, 16, 90), width * 0.2));
                // A faint, thin copy of the stroke, offset by a fraction of its width, gives the
                // dry edge.
                p.drawPath(stroke.translated(width * 0.4, width * 0.3));
            }
        }
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(190, 30, 30));
    // The red seal sits at the lower left, with its size taken from cell.
    p.drawRect(QRectF(cell * 0.3, H - cell * 1.1, cell * 0.45, cell * 0.45));
}

// A colour study: overlapping translucent washes in one harmony, as in a gouache exercise.
void drawColourStudy(QPainter &p, QRandomGenerator &rng, QSize size)
{
    const qreal W = size.width();
    const qreal H = size.height();
    // Every wash stays within 90° of hue above the ground's, keeping one harmony. Alpha between
    // 110 and 199 lets earlier washes show through.
    const int hue = int(rng.bounded(360));
    p.fillRect(QRectF(0, 0, W, H), QColor::fromHsv(hue, 25, 235));
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 14; ++i) {
        QColor wash = QColor::fromHsv((hue + int(rng.bounded(90))) % 360, 90 + int(rng.bounded(140)),
                                      120 + int(rng.bounded(120)));
        wash.setAlpha(110 + int(rng.bounded(90)));
        p.setBrush(wash);
        const qreal w = W * (0.2 + rng.bounded(0.5)), h = H * (0.15 + rng.bounded(0.4));
        QPainterPath blot;
        // Each rectangle starts up to a third of its size before a random point, so washes can run
        // off any edge.
        blot.addRoundedRect(QRectF(rng.bounded(W) - w / 3, rng.bounded(H) - h / 3, w, h), w / 4, h / 3);
        p.drawPath(blot);
    }
}

// A student's head picture: a face and shoulders on a flat colour.
void drawHead(QPainter &p, QRandomGenerator &rng, QSize size)
{
    // Only the width is read and the fill covers S × S, so the picture assumes a square size. Head
    // is drawn only at 120 × 120, in writeRowSamples.
    const qreal S = size.width();
    p.fillRect(QRectF(0, 0, S, S), QColor::fromHsv(int(rng.bounded(360)), 70, 225));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromHsv(int(rng.bounded(360)), 120, 150));
    // The shoulders run below the bottom edge and are clipped there.
    p.drawEllipse(QRectF(S * 0.12, S * 0.68, S * 0.76, S * 0.7));
    const QColor skin = QColor::fromHsv(25, 60 + int(rng.bounded(40)), 230);
    p.setBrush(skin);
    p.drawEllipse(QRectF(S * 0.3, S * 0.22, S * 0.4, S * 0.48));
    p.setBrush(QColor(40 + int(rng.bounded(40)), 30, 25));
    QPainterPath hair;
    hair.moveTo(S * 0.28, S * 0.45);
    // Two cubics, an outer dome and an inner return curve, form a cap over the top of the face.
    hair.cubicTo(S * 0.25, S * 0.1, S * 0.75, S * 0.1, S * 0.72, S * 0.45);
    hair.cubicTo(S * 0.66, S * 0.3, S * 0.4, S * 0.25, S * 0.28, S * 0.45);
    p.drawPath(hair);
    p.setBrush(QColor(40, 40, 40));
    p.drawEllipse(QPointF(S * 0.42, S * 0.47), S * 0.025, S * 0.025);
    p.drawEllipse(QPointF(S * 0.58, S * 0.47), S * 0.025, S * 0.025);
}

// An advert banner: a gradient, an easel with a canvas and a row of brushes, no words.
void drawBanner(QPainter &p, QRandomGenerator &rng, QSize size)
{
    const qreal W = size.width();
    const qreal H = size.height();
    const int hue = int(rng.bounded(360));
    // The gradient runs diagonally from top left to bottom right, between two hues 50° apart.
    QLinearGradient ground(0, 0, W, H);
    ground.setColorAt(0, QColor::fromHsv(hue, 160, 230));
    ground.setColorAt(1, QColor::fromHsv((hue + 50) % 360, 200, 150));
    p.fillRect(QRectF(0, 0, W, H), ground);
    p.setPen(QPen(QColor(110, 70, 40), H / 25));
    // The easel's two legs meet at (0.7 W, 0.08 H); the canvas is drawn after them, so it covers
    // them.
    p.drawLine(QPointF(W * 0.62, H * 0.95), QPointF(W * 0.7, H * 0.08));
    p.drawLine(QPointF(W * 0.78, H * 0.95), QPointF(W * 0.7, H * 0.08));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 248, 240));
    const QRectF canvas(W * 0.6, H * 0.15, W * 0.2, H * 0.5);
    p.drawRect(canvas);
    // The disc on the canvas takes the complementary hue, 180° round from the ground's.
    p.setBrush(QColor::fromHsv((hue + 180) % 360, 150, 220));
    p.drawEllipse(canvas.adjusted(canvas.width() * 0.2, canvas.height() * 0.2, -canvas.width() * 0.2,
                                  -canvas.height() * 0.2));
    // Five brushes stand on the left, 0.07 W apart, each a handle and a tip, with tip hues 60°
    // apart.
    for (int i = 0; i < 5; ++i) {
        const qreal x = W * (0.08 + 0.07 * i);
        p.setBrush(QColor(150, 100, 60));
        p.drawRect(QRectF(x, H * 0.35, W * 0.015, H * 0.5));
        p.setBrush(QColor::fromHsv((hue + 60 * i) % 360, 200, 230));
        p.drawEllipse(QRectF(x - W * 0.008, H * 0.22, W * 0.031, H * 0.16));
    }
}

// Each call makes a fresh generator from seed, so the same kind, size, seed and colourful flag
// give the same pixels. colourful is read only by StillLife.
QImage draw(Kind kind, QSize size, quint32 seed, bool colourful = true)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QRandomGenerator rng(seed);
    switch (kind) {
    case Kind::StillLife:
        drawStillLife(p, rng, size, colourful);
        break;
    case Kind::Sketch:
        drawSketch(p, rng, size);
        break;
    case Kind::Calligraphy:
        drawCalligraphy(p, rng, size);
        break;
    case Kind::ColourStudy:
        drawColourStudy(p, rng, size);
        break;
    case Kind::Head:
        drawHead(p, rng, size);
        break;
    case Kind::Banner:
        drawBanner(p, rng, size);
        break;
    }
    return image;
}

bool save(const QImage &image, const QString &path)
{
    if (!image.save(path, "JPG", 80)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// The pictures of the theme rows: each painting as a grid thumbnail and a large picture, one wide
// and one tall painting, heads, advert banners (720 x 202) and three-picture strip pictures.
bool writeRowSamples(const QDir &dir)
{
    const Kind paintings[] = {Kind::StillLife, Kind::ColourStudy, Kind::Sketch};
    for (int i = 0; i < 9; ++i) {
        const Kind kind = paintings[i % 3];
        const quint32 seed = 500 + quint32(i);
        // Odd i gives a portrait 720 × 960, even i a landscape 960 × 720. The kinds cycle still
        // life, colour study, sketch over seeds 500 to 508.
        const QSize large = i % 2 ? QSize(720, 960) : QSize(960, 720);
        // The thumbnail redraws with the same seed, so it shows the same picture as the large one.
        // Scaling by expanding to 240 × 240 keeps the ratio, so 960 × 720 becomes 320 × 240,
        // uncropped. The || stops at the first failed save.
        if (!save(draw(kind, large, seed), dir.filePath(QStringLiteral("paint-%1-large.jpg").arg(i + 1))) ||
            !save(draw(kind, large, seed)
                      .scaled(240, 240, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation),
                  dir.filePath(QStringLiteral("paint-%1-thumb.jpg").arg(i + 1))))
            return false;
    }
    // One picture is twice as wide as tall and one twice as tall as wide, from seeds 520 and 521.
    if (!save(draw(Kind::ColourStudy, QSize(1000, 500), 520),
              dir.filePath(QStringLiteral("paint-wide.jpg"))) ||
        !save(draw(Kind::StillLife, QSize(500, 1000), 521), dir.filePath(QStringLiteral("paint-tall.jpg"))))
        return false;
    for (int i = 0; i < 6; ++i)
        if (!save(draw(Kind::Head, QSize(120, 120), 600 + quint32(i)),
                  dir.filePath(QStringLiteral("head-%1.jpg").arg(i + 1))))
            return false;
    for (int i = 0; i < 3; ++i) {
        // Banners use seeds 700 to 702 and strips 710 to 712. The middle strip is a sketch and the
        // other two are still lives.
        if (!save(draw(Kind::Banner, QSize(720, 202), 700 + quint32(i)),
                  dir.filePath(QStringLiteral("banner-%1.jpg").arg(i + 1))) ||
            !save(draw(i == 1 ? Kind::Sketch : Kind::StillLife, QSize(432, 280), 710 + quint32(i)),
                  dir.filePath(QStringLiteral("strip-%1.jpg").arg(i + 1))))
            return false;
    }
    return true;
}

bool writeSamples(const QDir &dir)
{
    // Creates dir itself if it is missing. The result is not checked, so a folder that cannot be
    // made shows up as a failed save.
    dir.mkpath(QStringLiteral("."));
    struct Sample
    {
        const char *name;
        Kind kind;
        QSize size;
        bool colourful;
    };
    // Entries take seeds 1 to 10 in array order, so inserting or moving one changes every picture
    // after it.
    const Sample samples[] = {
        {"still-life-1.jpg", Kind::StillLife, QSize(800, 600), true},
        {"still-life-2.jpg", Kind::StillLife, QSize(600, 800), true},
        {"still-life-3.jpg", Kind::StillLife, QSize(800, 800), false},
        {"sketch-1.jpg", Kind::Sketch, QSize(600, 800), false},
        {"sketch-2.jpg", Kind::Sketch, QSize(800, 600), false},
        {"sketch-3.jpg", Kind::Sketch, QSize(700, 700), false},
        {"calligraphy-1.jpg", Kind::Calligraphy, QSize(500, 900), false},
        {"calligraphy-2.jpg", Kind::Calligraphy, QSize(900, 500), false},
        {"calligraphy-3.jpg", Kind::Calligraphy, QSize(600, 800), false},
        {"still-life-4.jpg", Kind::StillLife, QSize(800, 600), true},
    };
    quint32 seed = 1;
    for (const Sample &sample : samples) {
        if (!save(draw(sample.kind, sample.size, seed++, sample.colourful),
                  dir.filePath(QLatin1String(sample.name))))
            return false;
    }
    // The row samples go into the same directory after these ten pictures.
    return writeRowSamples(dir);
}

bool writeLibrary(const QDir &home)
{
    const QDir media(home.filePath(QStringLiteral("Media")));
    const QString roll = QStringLiteral("PhotoAlbum");
    const QString sketches = QStringLiteral("素描");
    const QString colours = QStringLiteral("色彩");
    // mkpath also creates Media itself. 新建相册 receives no pictures and stays empty.
    for (const QString &album : {roll, sketches, colours, QStringLiteral("新建相册")})
        media.mkpath(album);
    // Camera-sized pictures in the roll, as a phone's camera takes them.
    const QSize camera(1600, 1200);
    for (int i = 0; i < 20; ++i) {
        // i = 1 gives a grey sketch at 1200 × 1600 from seed 101. Even i are colourful, which
        // matters only for still lives: i = 0, 6, 12 and 18 are in colour, while 3, 9 and 15 are
        // grey.
        const Kind kind = Kind(i % 3);
        const QSize size = i % 4 == 1 ? camera.transposed() : camera;
        // Names have four digits, IMG_0001.JPG to IMG_0020.JPG.
        const QString name = QStringLiteral("IMG_%1.JPG").arg(i + 1, 4, 10, QLatin1Char('0'));
        if (!save(draw(kind, size, 100 + quint32(i), i % 2 == 0),
                  media.filePath(roll + QLatin1Char('/') + name)))
            return false;
    }
    for (int i = 0; i < 6; ++i) {
        // The two albums both use the names IMG_0001.JPG to IMG_0006.JPG, in separate folders,
        // with seeds 200 to 205 and 300 to 305.
        const QString name = QStringLiteral("IMG_%1.JPG").arg(i + 1, 4, 10, QLatin1Char('0'));
        if (!save(draw(Kind::Sketch, QSize(900, 1200), 200 + quint32(i)),
                  media.filePath(sketches + QLatin1Char('/') + name)))
            return false;
        if (!save(draw(Kind::StillLife, QSize(1200, 900), 300 + quint32(i), true),
                  media.filePath(colours + QLatin1Char('/') + name)))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    // The variable is set before the application is built, so it starts with the offscreen
    // platform and needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    // Exactly two arguments must follow the program name. Anything else is a usage error with exit
    // code 2.
    if (args.size() != 3 ||
        (args.at(1) != QLatin1String("--samples") && args.at(1) != QLatin1String("--library"))) {
        std::fprintf(stderr, "usage: tamor-picturegen --samples <dir> | --library <home>\n");
        return 2;
    }
    const QDir target(args.at(2));
    // && runs the sample writers in order and skips the rest after the first failure, which gives
    // exit code 1.
    const bool ok = args.at(1) == QLatin1String("--samples")
                        ? writeSamples(target) && writeVideoCovers(target) && writeCircleHeads(target) &&
                              writeHomePictures(target)
                        : writeLibrary(target);
    return ok ? 0 : 1;
}
