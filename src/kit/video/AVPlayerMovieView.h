#pragma once

#include "platform/media/VideoPlayback.h"
#include "platform/ui/VideoSurface.h"

#include <QPointer>
#include <QWidget>

#include <memory>

// One video over the whole window without controls: it zooms open from a thumbnail, plays in a
// loop from the moment it is made, and on a tap drops the picture at once and shrinks its black
// container back into the thumbnail while the sound runs on, then removes itself.
class AVPlayerMovieView : public QWidget
{
    Q_OBJECT
public:
    AVPlayerMovieView(const QRectF &frame, const QString &videoPath, bool isNetwork,
                      QWidget *parent = nullptr);
    ~AVPlayerMovieView() override;

    QString videoPath() const { return m_videoPath; }
    void setVideoPath(const QString &path) { m_videoPath = path; }
    // Runs the opening zoom from the thumbnail's rectangle in window coordinates.
    void setAnimationView(QWidget *thumbnail);
    QWidget *animationView() const { return m_animationView; }

    QRectF convertRect() const { return m_convertRect; }
    QWidget *container() const { return m_container; }
    // Null once the picture is gone.
    VideoSurface *surface() const { return m_surface; }
    VideoPlayback *player() const { return m_player.get(); }

private:
    void setupUI();
    void playbackFinished();
    void blackClick();

    QString m_videoPath;
    bool m_isNetwork = false;
    QRectF m_convertRect;
    QPointer<QWidget> m_animationView;
    QWidget *m_container = nullptr;
    QPointer<VideoSurface> m_surface;
    std::unique_ptr<VideoPlayback> m_player;
    bool m_closing = false;
};
