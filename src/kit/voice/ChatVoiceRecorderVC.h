#pragma once

#include "VoiceRecorderBaseVC.h"

#include "platform/ui/Window.h"

#include <QPointF>
#include <QPointer>

#include "ChatRecordVI.h"
#include "platform/media/AudioCapture.h"
class RepeatingTimer;
struct Notification;

// The hold-to-record recorder of comments. It never takes touches itself: it follows the finger
// through the window's "nScreenTouch" broadcasts, shows its overlay over the kit's mask, meters the
// level every 0.1 s, counts down the last ten seconds of 120, and on release deletes the take
// (cancel zone, or shorter than 2 s with "录音时间过短!") or hands it to the delegate.
class ChatVoiceRecorderVC : public VoiceRecorderBaseVC
{
    Q_OBJECT
public:
    explicit ChatVoiceRecorderVC(QObject *parent = nullptr);
    ~ChatVoiceRecorderVC() override;

    // Starts a take named "Audio/<identifier>" (or a plain identifier) under the documents folder;
    // any other name starts nothing and answers false.
    bool beginRecordByFileName(const QString &name);

    void initRecordView();
    void startTimer();
    void stopTimer();
    void updateMeters();
    void addScreenTouchObserver();
    void removeScreenTouchObserver();
    void onScreenTouch(const Notification &notification);
    void transferTouch(const ScreenTouch::Point &touch);
    void touchBegan(const QPointF &point);
    void touchMoved(const QPointF &point);
    void touchEnded(const QPointF &point);

    AudioCapture *recorder() const { return m_recorder; }
    ChatRecordVI *recorderView() const { return m_recorderView; }
    double curCount() const { return m_curCount; }
    QPointF curTouchPoint() const { return m_curTouchPoint; }
    bool canNotSend() const { return m_canNotSend; }

    // Height of the band at the bottom of the screen where lifting the finger keeps the take.
    static constexpr qreal kSendBand = 70;
    // The meter interval as the single-precision 0.1 it is counted in.
    static constexpr double kTick = double(0.1f);

private:
    void recorderFinished(bool successfully);
    void recorderInterrupted();
    void afterHidden();

    QPointer<AudioCapture> m_recorder;
    QPointer<ChatRecordVI> m_recorderView;
    double m_curCount = 0;
    QPointF m_curTouchPoint;
    bool m_canNotSend = false;
    RepeatingTimer *m_timer = nullptr;
    QObject *m_touchObserver = nullptr;
};
