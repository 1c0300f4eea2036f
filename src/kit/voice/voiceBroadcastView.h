#pragma once

#include "platform/media/AudioPlayer.h"
#include "platform/ui/scroll/WeakDelegate.h"

#include <QPointer>
#include <QWidget>

class Button;
class Label;
class RepeatingTimer;
class VoiceProgressLine;

class voiceBroadcastViewDelegate
{
public:
    virtual ~voiceBroadcastViewDelegate() = default;
    virtual void deleteForkClick() = 0;
};

// The voice player bar: a pill with a play/stop button, a progress line and the clip's length in
// whole seconds, with an optional delete fork at its upper right. It measures the clip when a path
// is set (times()) and shows progress on a 1-second timer, which also ends the play one tick after
// the whole seconds have passed. Every tap on the button posts "playAudio" first, so other players
// can stop.
class voiceBroadcastView : public QWidget
{
    Q_OBJECT
public:
    explicit voiceBroadcastView(QWidget *parent = nullptr);
    explicit voiceBroadcastView(const QRectF &frame, QWidget *parent = nullptr);
    ~voiceBroadcastView() override;

    // Applies the frame and builds the subviews again (the player, path and fork setting stay; the
    // button and the length text go back to idle).
    void setFrame(const QRectF &frame);

    QString soundRecordingPath() const { return m_soundRecordingPath; }
    // Stores the path and prepares the clip.
    void setSoundRecordingPath(const QString &path);
    bool isShowFork() const { return m_isShowFork; }
    void setIsShowFork(bool show);
    // Another clip's animated picture and player, stopped when this bar starts playing.
    void setSelectView(QWidget *view) { m_selectView = view; }
    void setSelectPlay(AudioPlayer *player) { m_selectPlay = player; }
    void setDelegate(voiceBroadcastViewDelegate *delegate) { m_delegate.set(delegate); }

    double times() const { return m_times; }
    int timerCount() const { return m_timerCount; }
    AudioPlayer *playerOne() const { return m_playerOne; }

    // Prepares the clip, or stops it while it plays.
    void playAudio();
    void playClick();
    void startTimer();
    void timeUpdata();
    void stopTimer();
    bool ToDetermineWhetherTheFileExists(const QString &path) const;
    // Stops and drops the player and deletes the clip's file.
    void removePlayer();
    void forkLableClick();

    Button *btn_playAudioBtn() const { return m_playButton; }
    Label *lbl_audioLbl() const { return m_audioLabel; }
    Button *lbl_forkLbl() const { return m_fork; }
    QWidget *img_audioView() const { return m_audioView; }
    // 0..1.
    double progress() const;

private:
    void createAudioView();

    QString m_soundRecordingPath;
    QPointer<AudioPlayer> m_playerOne;
    double m_times = 0;
    RepeatingTimer *m_timer = nullptr;
    int m_timerCount = 0;
    bool m_isShowFork = false;
    QPointer<QWidget> m_selectView;
    QPointer<AudioPlayer> m_selectPlay;
    WeakDelegate<voiceBroadcastViewDelegate> m_delegate;

    QWidget *m_audioView = nullptr;
    Button *m_playButton = nullptr;
    VoiceProgressLine *m_progress = nullptr;
    Label *m_audioLabel = nullptr;
    Button *m_fork = nullptr;
};
