/*
 * Writes a looping animated GIF without real compression and uses it for a six-frame test picture.
 * encodeGif maps every pixel onto a 128-entry palette and emits each pixel as its own one-byte LZW
 * code. A clear code comes often enough that the decoder's code width never grows.
 * writeCircleHeads draws the frames and saves the result.
 */
#include "CircleHeads.h"

#include <QFile>
#include <QPainter>
#include <QtMath>

#include <cmath>
#include <cstdio>

namespace {

constexpr int kLevels = 5;      // per channel
constexpr int kMinCodeSize = 7; // a 128-entry table, so every code is one byte
constexpr int kClear = 1 << kMinCodeSize;
constexpr int kEnd = kClear + 1;
// Codes between clears, fewer than would widen the code (126), so no real compression is needed.
constexpr int kRun = 100;

void le16(QByteArray &out, int value)
{
    out.append(char(value & 0xff));
    out.append(char((value >> 8) & 0xff));
}

int level(int channel)
{
    // Rounds a 0-255 channel to the nearest of five levels: 0 gives 0, 128 gives (512 + 127) / 255
    // = 2, and 255 gives 4.
    return (channel * (kLevels - 1) + 127) / 255;
}

} // namespace

QByteArray encodeGif(const QList<QImage> &frames, int delayCs)
{
    QByteArray out;
    if (frames.isEmpty())
        return out;
    const QSize size = frames.first().size();
    out.append("GIF89a");
    le16(out, size.width());
    le16(out, size.height());
    // Global colour table present, with size field 6, i.e. 2^(6+1) = 128 entries, matching the
    // palette loop below.
    out.append(char(0x80 | ((kMinCodeSize - 1) << 4) | (kMinCodeSize - 1)));
    out.append(char(0));
    out.append(char(0));
    // Entries 0 to 124 are the cube at index r*25 + g*5 + b; 124 is 4,4,4, white. The last three
    // entries are black.
    for (int i = 0; i < kClear; ++i) {
        const int r = i / (kLevels * kLevels), g = (i / kLevels) % kLevels, b = i % kLevels;
        const bool cube = i < kLevels * kLevels * kLevels;
        out.append(char(cube ? r * 255 / (kLevels - 1) : 0));
        out.append(char(cube ? g * 255 / (kLevels - 1) : 0));
        out.append(char(cube ? b * 255 / (kLevels - 1) : 0));
    }
    out.append("\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    for (const QImage &source : frames) {
        // Each frame is resized to the first frame's size, the only size the header carries.
        const QImage image = source.convertToFormat(QImage::Format_RGB32).scaled(size);
        out.append("\x21\xf9\x04\x00", 4);
        le16(out, delayCs);
        out.append(char(0));
        out.append(char(0));
        out.append(char(0x2c));
        le16(out, 0);
        le16(out, 0);
        le16(out, size.width());
        le16(out, size.height());
        out.append(char(0));
        out.append(char(kMinCodeSize));
        QByteArray codes;
        int run = 0;
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                // The run counts across rows, so a clear code comes before every 100 pixels
                // wherever they fall.
                if (run == 0)
                    codes.append(char(kClear));
                const QRgb rgb = image.pixel(x, y);
                codes.append(char(level(qRed(rgb)) * kLevels * kLevels + level(qGreen(rgb)) * kLevels +
                                  level(qBlue(rgb))));
                run = (run + 1) % kRun;
            }
        }
        codes.append(char(kEnd));
        // Image data goes out in sub-blocks of at most 255 bytes, each led by its length, and the
        // zero byte below ends them.
        for (qsizetype at = 0; at < codes.size(); at += 255) {
            const qsizetype n = qMin<qsizetype>(255, codes.size() - at);
            out.append(char(n));
            out.append(codes.mid(at, n));
        }
        out.append(char(0));
    }
    out.append(char(0x3b));
    return out;
}

bool writeCircleHeads(const QDir &dir)
{
    const QColor colours[] = {QColor(255, 0, 0),   QColor(255, 128, 0), QColor(128, 191, 0),
                              QColor(0, 128, 128), QColor(0, 64, 255),  QColor(128, 0, 191)};
    QList<QImage> frames;
    for (int i = 0; i < 6; ++i) {
        QImage frame(96, 96, QImage::Format_RGB32);
        frame.fill(colours[i]);
        QPainter p(&frame);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::white, 8));
        p.drawEllipse(QRectF(20, 20, 56, 56));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        // A dot going round the ring.
        const qreal angle = i * 60 * M_PI / 180;
        // The dot's centre, at radius 40, lies outside the ring (radius 28, pen 8) and steps 60
        // degrees per frame; frame 0 puts it at (88, 48).
        p.drawEllipse(QPointF(48 + 40 * std::cos(angle), 48 + 40 * std::sin(angle)), 5, 5);
        frames.append(frame);
    }
    QFile file(dir.filePath(QStringLiteral("circle-head.gif")));
    // 25 hundredths per frame makes the six-frame loop last 1.5 seconds.
    if (!file.open(QIODevice::WriteOnly) || file.write(encodeGif(frames, 25)) < 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        return false;
    }
    return true;
}
