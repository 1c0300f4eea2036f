#pragma once

#include "platform/media/AudioCapture.h"
#include "platform/ui/scroll/WeakDelegate.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <functional>

class AlertView;
class BoxView;
class Button;
class ImageView;
class Label;
class RepeatingTimer;

class ReleaseTheRecordingDelegate
{
public:
    virtual ~ReleaseTheRecordingDelegate() = default;
    // The finished clip's full path.
    virtual void clickComplete(const QString &path) = 0;
};

// The composer's voice panel: tap to start, tap to finish. It dims what it covers, records one
// clip of at most 300 s into "Audio/<start time>.wav" of the documents folder, and shows the
// seconds, a progress bar, three pulsing rings and a level bar while it records. A recording that
// cannot start (no microphone) says so and leaves the panel as it was before the tap.
class ReleaseTheRecordingView : public QWidget
{
    Q_OBJECT
public:
    explicit ReleaseTheRecordingView(const QRectF &frame, QWidget *parent = nullptr);
    ~ReleaseTheRecordingView() override;

    static constexpr int kMaxRecordTime = 300;
    static constexpr double kSecondTick = 1.0;
    static constexpr double kMeterTick = 0.1;

    // The wall clock the clip names come from (tests set a fixed one); empty restores the real one.
    static void setClock(std::function<QDateTime()> clock);

    void setDelegate(ReleaseTheRecordingDelegate *delegate) { m_delegate.set(delegate); }

    // The button's action: start, or finish.
    void playClick();
    void startTimer();
    // Stops both timers and the recording; the level bar goes back to its resting height.
    void stopTimer();
    // Progress, seconds and title back to the start; the file and the count stay.
    void clearData();
    void updateMeters();
    void updateMetersByAvgPower(float dB);
    void timeUpdata();

    int curCount() const { return m_curCount; }
    int maxRecordTime() const { return m_maxRecordTime; }
    QString audioPath() const { return m_audioPath; }
    AudioCapture *recorder() const { return m_recorder; }
    // 0..1.
    double progress() const { return m_progress; }

    Button *playButton() const { return m_playButton; }
    Label *leftLbl() const { return m_leftLbl; }
    Label *rightLbl() const { return m_rightLbl; }
    BoxView *blueView() const { return m_blueView; }
    ImageView *audioImage() const { return m_audioImage; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildViews();
    void layoutViews();
    void setProgress(double progress);
    void setLevelHeight(qreal height);
    void pulseRing(int index);
    QRectF ringFrame() const;
    void showAlert(const QString &message, const QString &button);
    void recordingFailed();
    // The microphone, its ring and the level bar.
    void setPictureShown(bool shown);
    void recorderInterrupted();
    static QString secondsText(int seconds);

    QPointer<AudioCapture> m_recorder;
    RepeatingTimer *m_timer = nullptr;
    RepeatingTimer *m_timerMeters = nullptr;
    int m_curCount = 0;
    int m_maxRecordTime = kMaxRecordTime;
    QString m_audioPath;
    double m_progress = 0;
    qreal m_levelHeight = 11;
    bool m_pictureShown = true;
    WeakDelegate<ReleaseTheRecordingDelegate> m_delegate;

    BoxView *m_backView = nullptr;
    ImageView *m_rounds[3] = {};
    ImageView *m_audioImage = nullptr;
    BoxView *m_blueView = nullptr;
    ImageView *m_blueUpView = nullptr;
    BoxView *m_progressTrack = nullptr;
    BoxView *m_progressFill = nullptr;
    Label *m_leftLbl = nullptr;
    Label *m_rightLbl = nullptr;
    Button *m_playButton = nullptr;
    QPointer<AlertView> m_alert;
};
