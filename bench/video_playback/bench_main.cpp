// Plays one 480x480 clip offscreen in tamor's player and in a bare QMediaPlayer + QVideoSink
// program, each in a process of its own, alternating, and prints both side by side.
//   video_playback [runs]

#include "../../tests/platform/media/MjpegAvi.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <map>

namespace {
// Ten seconds at 25 frames a second: a colour wash and a ball moving across.
QByteArray makeClip()
{
    const QSize size(480, 480);
    const int fps = 25;
    QList<QByteArray> jpegs;
    for (int i = 0; i < 10 * fps; ++i) {
        QImage image(size, QImage::Format_RGB32);
        // The hue is i / 250, so the wash goes once round the colour wheel over the 250 frames.
        // fmod keeps the value below 1.
        image.fill(QColor::fromHsvF(std::fmod(i / 250.0, 1.0), 0.5, 0.8));
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(Qt::white);
        // The ball's x is 40 + (i % 25) * 16, so it sweeps from 40 to 424 each second. With a
        // radius of 40 its right edge reaches at most 464, inside the 480-point frame.
        painter.drawEllipse(QPointF(40 + (i % fps) * 16, 240), 40, 40);
        painter.end();
        jpegs.append(MjpegAvi::jpeg(image, 75));
    }
    return MjpegAvi::fromJpegs(jpegs, size, fps);
}

using Figures = std::map<QString, double>;

// Runs one player program on the clip and parses its single output line of space-separated
// key=value pairs. A pair with no '=' or with an empty key is skipped. A program that fails, exits
// early or prints nothing yields an empty map.
Figures run(const QString &program, const QString &clip)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(program, {clip});
    // Waits at most 60 s; whatever stdout holds by then is parsed.
    process.waitForFinished(60000);
    Figures figures;
    const QString line = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    for (const QString &pair : line.split(u' ', Qt::SkipEmptyParts)) {
        const qsizetype eq = pair.indexOf(u'=');
        if (eq > 0)
            figures[pair.left(eq)] = pair.mid(eq + 1).toDouble();
    }
    return figures;
}

// Takes the upper middle for an even count, so {1, 2, 3, 4} gives 3. An empty list gives 0.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Defaults to 3 runs. A non-numeric or zero argument makes atoi return 0, which max lifts to
    // 1.
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    QTemporaryDir dir;
    const QString clip = dir.filePath(QStringLiteral("clip-480.avi"));
    QFile file(clip);
    if (!file.open(QIODevice::WriteOnly) || file.write(makeClip()) <= 0)
        return 1;
    file.close();
    const QString here = QCoreApplication::applicationDirPath();
    // Both player programs are expected next to this one, in the same directory.
    const QStringList programs{here + QStringLiteral("/video_playback_bare"),
                               here + QStringLiteral("/video_playback_app")};
    std::map<QString, std::map<QString, std::vector<double>>> all;
    QTextStream out(stdout);
    for (int i = 0; i < runs; ++i) {
        // Alternate the order so neither always runs on a warmer machine.
        for (int j = 0; j < 2; ++j) {
            // On even rounds the bare player goes first; on odd rounds the app goes first.
            const QString program = programs[(i + j) % 2];
            const Figures figures = run(program, clip);
            const QString name = QFileInfo(program).fileName();
            out << name;
            for (const auto &[key, value] : figures) {
                out << " " << key << "=" << value;
                // Figures are grouped by program file name and key. Since std::map keeps keys
                // sorted, the medians below print in key order.
                all[name][key].push_back(value);
            }
            out << Qt::endl;
        }
    }
    out << "\nmedians over " << runs
        << " runs (busy ms per frame on the GUI thread, process CPU ms while playing)\n";
    for (const auto &[name, keys] : all) {
        out << name;
        for (const auto &[key, values] : keys)
            out << " " << key << "=" << median(values);
        out << Qt::endl;
    }
    // operator[] adds an empty list for a program that never reported, and its median is 0. The
    // ratio is printed only when the bare CPU median is above 0, which avoids dividing by zero.
    const double bareCpu = median(all[QStringLiteral("video_playback_bare")][QStringLiteral("cpu_ms")]);
    const double appCpu = median(all[QStringLiteral("video_playback_app")][QStringLiteral("cpu_ms")]);
    if (bareCpu > 0)
        out << "CPU ratio tamor / bare: " << appCpu / bareCpu << Qt::endl;
    return 0;
}
