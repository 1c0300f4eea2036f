// A bare player: QMediaPlayer and QVideoSink, each frame converted and painted fitted into a
// phone-sized window, nothing else. Prints the meter's figures at the end of the clip.
//   video_playback_bare <clip>

#include "PlaybackMeter.h"

#include <QMediaPlayer>
#include <QPainter>
#include <QVideoFrame>
#include <QVideoSink>
#include <QWidget>

namespace {
class FrameWidget : public QWidget
{
public:
    QImage image;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        if (image.isNull())
            return;
        // The frame is scaled to fit, keeping its aspect ratio, and centred. For example, a 480 x
        // 480 frame in this 375 x 667 window becomes 375 x 375 and is drawn at y = (667 - 375) / 2
        // = 146.
        const QSizeF size = QSizeF(image.size()).scaled(QSizeF(this->size()), Qt::KeepAspectRatio);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size),
                          image);
    }
};
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
    MeteredApplication app(argc, argv);
    if (argc != 2)
        return 2;
    FrameWidget window;
    // The paint event fills the whole rectangle black before drawing, so Qt can skip erasing the
    // background for each frame.
    window.setAttribute(Qt::WA_OpaquePaintEvent);
    window.resize(375, 667);
    window.show();
    QMediaPlayer player;
    QVideoSink sink;
    player.setVideoSink(&sink);
    QObject::connect(&sink, &QVideoSink::videoFrameChanged, &window, [&](const QVideoFrame &frame) {
        // markFrame runs first, so the meter counts the event that runs this call, including its
        // toImage conversion, as the start of the new frame's busy time.
        app.markFrame();
        window.image = frame.toImage();
        window.update();
    });
    // EndOfMedia prints the figures line and quits. InvalidMedia exits with 1, so no figures line
    // is printed.
    QObject::connect(&player, &QMediaPlayer::mediaStatusChanged, &app, [&](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::EndOfMedia)
            app.report();
        if (status == QMediaPlayer::InvalidMedia)
            app.exit(1);
    });
    player.setSource(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1])));
    player.play();
    return app.exec();
}
