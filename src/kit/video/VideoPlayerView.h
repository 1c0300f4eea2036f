#pragma once

#include "platform/media/VideoPlayback.h"
#include "platform/ui/TurnView.h"

#include <QPointer>
#include <QRectF>

#include <functional>
#include <memory>

class BufferBar;
class Button;
class GestureRecognizer;
class Label;
class PlayerSlider;
class VideoSurface;

// A player for one clip (a local file or a network address) over the window: the picture, a close
// button and a bottom bar (play/pause, elapsed clock, seek slider with the buffered bar, total
// clock, full-screen button). It zooms open from a thumbnail, can fill the screen turned to the
// device's orientation while the interface stays portrait, and zooms back into the thumbnail when
// closed. Its frame is the unturned rectangle; the widget itself takes the turned bounding box.
class VideoPlayerView : public TurnView
{
    Q_OBJECT
public:
    enum Tag
    {
        PlayTag = 10,
        FullScreenTag = 11,
        CloseTag = 12
    };

    VideoPlayerView(const QRectF &frame, const QString &url, bool isNetwork, QWidget *parent = nullptr);
    ~VideoPlayerView() override;

    // Every frame change lays the controls out again.
    void setFrame(const QRectF &frame);
    QRectF frame() const;
    void setIsShowFull(bool show);
    // Runs the opening zoom from the thumbnail's rectangle in window coordinates.
    void setAnimationView(QWidget *thumbnail);
    void setCloseView(std::function<void()> onClose) { m_onClose = std::move(onClose); }

    // "00:09" below a minute; from 60 s on minutes and seconds ("01:15").
    static QString clockText(double seconds);

    bool isFull() const { return m_isFull; }
    bool isPlay() const { return m_isPlay; }
    bool isShowFull() const { return m_isShowFull; }
    int orientationQuanPing() const { return m_orientation; }
    QRectF selectFrame() const { return m_selectFrame; }
    QRectF convertRect() const { return m_convertRect; }
    VideoPlayback *player() const { return m_player.get(); }
    QWidget *container() const { return m_container; }
    VideoSurface *surface() const { return m_surface; }
    Button *closeButton() const { return m_closeButton; }
    QWidget *downMenuView() const { return m_downMenuView; }
    Button *playOrPause() const { return m_playOrPause; }
    PlayerSlider *slider() const { return m_slider; }
    BufferBar *progress() const;
    Button *fullScreen() const { return m_fullScreen; }
    Label *scheduleTime() const { return m_scheduleTime; }
    Label *totalTime() const { return m_totalTime; }

private:
    void setMyView();
    void setupUI(const QString &url, bool isNetwork);
    void observe();
    void statusChanged();
    void bufferChanged();
    void positionTick();
    void playbackFinished();
    void playClick(Button *button);
    void CloseClick();
    void containerTapped();
    void singleTap();
    void doubleTap();
    void durationSliderTouchBegan();
    void durationSliderTouchEnded();
    void changeViewFrameFull(bool full);
    void changeFrames(int orientation);
    void setGlyph(const QString &glyph);
    void fadeBars(bool show);
    void animateFrame(const QRectF &to, double seconds, std::function<void()> done = {});
    QRectF fullFrame(int orientation) const;

    QString m_videoUrl;
    bool m_isNetwork = false;
    QRectF m_selectFrame;
    QRectF m_convertRect;
    QPointer<QWidget> m_animationView;
    bool m_isShowFull = false;
    bool m_isFull = false;
    bool m_isPlay = false;
    bool m_ready = false;
    bool m_barsShown = true;
    bool m_closing = false;
    bool m_built = false;
    int m_orientation = 0;
    quint64 m_tapGeneration = 0;
    bool m_tapPending = false;
    std::unique_ptr<VideoPlayback> m_player;
    std::function<void()> m_onClose;

    QWidget *m_body = nullptr;
    QWidget *m_container = nullptr;
    VideoSurface *m_surface = nullptr;
    Button *m_closeButton = nullptr;
    QWidget *m_downMenuView = nullptr;
    Button *m_playOrPause = nullptr;
    Label *m_scheduleTime = nullptr;
    PlayerSlider *m_slider = nullptr;
    Label *m_totalTime = nullptr;
    Button *m_fullScreen = nullptr;
};
