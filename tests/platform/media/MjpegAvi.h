#pragma once

// Writes a small Motion-JPEG AVI file (one video stream, a JPEG per frame), enough for the
// media back end to play and probe. Header only; used by the video tests and the sample clip maker.

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QList>
#include <QString>
#include <QtEndian>

namespace MjpegAvi {

inline QByteArray le32(quint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

inline QByteArray le16(quint16 v)
{
    QByteArray b(2, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

inline QByteArray chunk(const char *id, const QByteArray &data)
{
    QByteArray out = QByteArray(id, 4) + le32(quint32(data.size())) + data;
    if (data.size() % 2)
        out += '\0';
    return out;
}

inline QByteArray list(const char *type, const QByteArray &data)
{
    return chunk("LIST", QByteArray(type, 4) + data);
}

// An AVI of ready JPEG frames of one size, at fps frames per second.
inline QByteArray fromJpegs(const QList<QByteArray> &jpegs, QSize size, int fps)
{
    quint32 largest = 0;
    for (const QByteArray &jpeg : jpegs)
        largest = qMax(largest, quint32(jpeg.size()));
    const quint32 w = quint32(size.width()), h = quint32(size.height()), n = quint32(jpegs.size());
    const QByteArray avih = le32(1000000 / fps) + le32(largest * fps) + le32(0) + le32(0x10) + le32(n) +
                            le32(0) + le32(1) + le32(largest) + le32(w) + le32(h) + QByteArray(16, '\0');
    const QByteArray strh = QByteArray("vidsMJPG", 8) + le32(0) + le16(0) + le16(0) + le32(0) + le32(1) +
                            le32(quint32(fps)) + le32(0) + le32(n) + le32(largest) + le32(0xFFFFFFFF) +
                            le32(0) + le16(0) + le16(0) + le16(quint16(w)) + le16(quint16(h));
    const QByteArray strf = le32(40) + le32(w) + le32(h) + le16(1) + le16(24) + QByteArray("MJPG", 4) +
                            le32(w * h * 3) + QByteArray(16, '\0');
    const QByteArray hdrl =
        list("hdrl", chunk("avih", avih) + list("strl", chunk("strh", strh) + chunk("strf", strf)));
    QByteArray movi;
    QByteArray index;
    for (const QByteArray &jpeg : jpegs) {
        index +=
            QByteArray("00dc", 4) + le32(0x10) + le32(quint32(movi.size() + 4)) + le32(quint32(jpeg.size()));
        movi += chunk("00dc", jpeg);
    }
    const QByteArray body = QByteArray("AVI ", 4) + hdrl + list("movi", movi) + chunk("idx1", index);
    return QByteArray("RIFF", 4) + le32(quint32(body.size())) + body;
}

inline QByteArray jpeg(const QImage &image, int quality = 90)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", quality);
    return bytes;
}

// One frame per colour, at fps frames per second.
inline QByteArray build(const QList<QColor> &frames, QSize size, int fps)
{
    QList<QByteArray> jpegs;
    for (const QColor &color : frames) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(color);
        jpegs.append(jpeg(image));
    }
    return fromJpegs(jpegs, size, fps);
}

inline bool write(const QString &path, const QList<QColor> &frames, QSize size, int fps)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(build(frames, size, fps)) > 0;
}

} // namespace MjpegAvi
