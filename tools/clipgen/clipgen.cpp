// Makes the sample video clips the local test server serves: Motion-JPEG AVI files and one MP4 of
// JPEG frames (formats the GStreamer back end plays with the set-up script's plugins), drawn here
// frame by frame: a colour wash turning with time, a ball crossing the picture and the clip's own
// clock. An MP4 clip also gets its cover: the first frame as "<name>-cover.jpg".
//   tamor-clipgen <folder>              the clips the test server serves
//   tamor-clipgen --recorder <folder>   the clips the demo's record screen offers

#include "../../tests/platform/media/MjpegAvi.h"
#include "../../tests/platform/media/MjpegMp4.h"

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QTextStream>

namespace {
struct Clip
{
    const char *name;
    QSize size;
    double seconds;
    int fps;
    int quality;
};

// 75 s clips run at 2 frames a second and lower quality to stay small; their clock shows minutes.
const Clip kClips[] = {
    {"clip-3s-480x480.avi", {480, 480}, 3, 15, 60},  {"clip-3s-640x360.avi", {640, 360}, 3, 15, 60},
    {"clip-75s-480x480.avi", {480, 480}, 75, 2, 40}, {"clip-75s-640x360.avi", {640, 360}, 75, 2, 40},
    {"clip-4s-640x360.mp4", {640, 360}, 4, 10, 50},
};

// As if just recorded: one frame, three frames and a longer take of the videos tab's recorder.
const Clip kRecorderClips[] = {
    {"take-2.5s.avi", {480, 480}, 2.5, 8, 50},
    {"take-3s.avi", {480, 480}, 3, 8, 50},
    {"take-12s.avi", {480, 480}, 12, 4, 40},
};

QImage drawFrame(const Clip &clip, int index)
{
    const double t = double(index) / clip.fps;
    const double share = t / clip.seconds;
    QImage image(clip.size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor wash = QColor::fromHsvF(std::fmod(0.55 + share, 1.0), 0.55, 0.75);
    painter.fillRect(image.rect(), wash);
    // A ball crossing once a second, so motion shows at any frame rate.
    const double phase = std::fmod(t, 1.0);
    const qreal r = clip.size.height() / 10.0;
    const QPointF ball(r + (clip.size.width() - 2 * r) * phase, clip.size.height() * 0.75);
    painter.setBrush(Qt::white);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(ball, r, r);
    // The clip's clock and its size.
    QFont font;
    font.setPixelSize(clip.size.height() / 5);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    const int whole = int(t);
    painter.drawText(QRectF(0, 0, clip.size.width(), clip.size.height() * 0.55), Qt::AlignCenter,
                     QStringLiteral("%1:%2")
                         .arg(whole / 60, 2, 10, QLatin1Char('0'))
                         .arg(whole % 60, 2, 10, QLatin1Char('0')));
    font.setPixelSize(clip.size.height() / 16);
    font.setBold(false);
    painter.setFont(font);
    painter.drawText(QRectF(0, clip.size.height() * 0.05, clip.size.width(), clip.size.height() / 10.0),
                     Qt::AlignCenter,
                     QStringLiteral("tamor %1×%2").arg(clip.size.width()).arg(clip.size.height()));
    painter.end();
    return image;
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const bool recorder = argc == 3 && QByteArray(argv[1]) == "--recorder";
    if (argc != 2 && !recorder) {
        err << "usage: tamor-clipgen [--recorder] <folder>" << Qt::endl;
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[argc - 1]));
    if (!folder.exists() && !QDir().mkpath(folder.path())) {
        err << "cannot make " << folder.path() << Qt::endl;
        return 1;
    }
    const QList<Clip> clips = recorder ? QList<Clip>(std::begin(kRecorderClips), std::end(kRecorderClips))
                                       : QList<Clip>(std::begin(kClips), std::end(kClips));
    for (const Clip &clip : clips) {
        QList<QByteArray> jpegs;
        const int frames = qRound(clip.seconds * clip.fps);
        for (int i = 0; i < frames; ++i)
            jpegs.append(MjpegAvi::jpeg(drawFrame(clip, i), clip.quality));
        const QString name = QString::fromLatin1(clip.name);
        QFile file(folder.filePath(name));
        const bool mp4 = name.endsWith(QLatin1String(".mp4"));
        const QByteArray bytes = mp4 ? MjpegMp4::fromJpegs(jpegs, clip.size, clip.fps)
                                     : MjpegAvi::fromJpegs(jpegs, clip.size, clip.fps);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            err << "cannot write " << file.fileName() << Qt::endl;
            return 1;
        }
        QTextStream(stdout) << file.fileName() << " " << bytes.size() << " bytes" << Qt::endl;
        if (mp4) {
            QFile cover(folder.filePath(name.chopped(4) + QLatin1String("-cover.jpg")));
            if (!cover.open(QIODevice::WriteOnly) || cover.write(jpegs.first()) != jpegs.first().size()) {
                err << "cannot write " << cover.fileName() << Qt::endl;
                return 1;
            }
        }
    }
    return 0;
}
