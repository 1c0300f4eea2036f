/*
 * Runs one hold-to-record take from start to release. beginRecordByFileName makes the capture,
 * sets up the audio session, starts the 0.1 s meter timer and pops the overlay; once the pop ends,
 * the screen-touch observer follows the finger. touchMoved toggles the cancel state, and
 * touchEnded, reached from the finger or from the time limit in updateMeters, stops the timer and
 * hides the overlay. afterHidden runs when the hide completes: it stops the capture and either
 * deletes the file or passes it to the delegate. m_curCount, the elapsed time in ticks, is shared
 * by the meter, the short-take check and the recorder callbacks.
 */
#include "ChatVoiceRecorderVC.h"

#include "ChatRecordVI.h"
#include "kit/ui/UIViewAnimation.h"
#include "platform/media/AudioCapture.h"
#include "platform/media/AudioSession.h"
#include "platform/services/NotificationCenter.h"
#include "platform/ui/RepeatingTimer.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/StatusOverlay.h"

#include <QDebug>

ChatVoiceRecorderVC::ChatVoiceRecorderVC(QObject *parent) : VoiceRecorderBaseVC(parent)
{
    m_timer = new RepeatingTimer(this);
}

ChatVoiceRecorderVC::~ChatVoiceRecorderVC()
{
    // The observer and a running capture are ended along with the controller.
    removeScreenTouchObserver();
    if (m_recorder && m_recorder->isRecording())
        m_recorder->stop();
}

bool ChatVoiceRecorderVC::beginRecordByFileName(const QString &name)
{
    // The name becomes part of the file path, so only an "Audio/" identifier or a plain identifier
    // is accepted; otherwise nothing is made or started.
    if (!isRecordingName(name))
        return false;
    setMaxRecordTime(120);
    setRecordFileName(name);
    setRecordFilePath(getPathByFileName(name, QStringLiteral("wav")));

    // Any previous capture is deleted here; its still-queued finish report is filtered out by the
    // take comparison below.
    delete m_recorder;
    m_recorder = new AudioCapture(recordFilePath(), getAudioRecorderSettingDict(), this);
    // Queued: the end report follows the release steps and must not change their outcome.
    // Only this take's report counts: an earlier take's may still be queued.
    AudioCapture *take = m_recorder;
    connect(
        m_recorder, &AudioCapture::finishedRecording, this,
        [this, take](bool successfully) {
            if (take == m_recorder.data())
                recorderFinished(successfully);
        },
        Qt::QueuedConnection);
    connect(m_recorder, &AudioCapture::beginInterruption, this, &ChatVoiceRecorderVC::recorderInterrupted);
    m_recorder->setMeteringEnabled(true);
    m_recorder->prepareToRecord();

    // Reset before recording so the short-take and cancel checks in afterHidden read this take
    // only.
    m_curCount = 0;
    m_canNotSend = false;

    AudioSession &session = AudioSession::sharedInstance();
    session.setCategory(AudioSession::kPlayAndRecord);
    session.setActive(true);
    session.overrideOutputToSpeaker(true);

    m_recorder->record();
    startTimer();
    initRecordView();
    return true;
}

void ChatVoiceRecorderVC::initRecordView()
{
    QWidget *top = UIViewAnimation::getTopView();
    Window *window = Window::keyWindow();
    QPointF centre = ScreenMetrics::bounds().center();
    // The overlay is centred on the key window's centre mapped into the top view; without both
    // views it falls back to the centre of the screen bounds.
    if (top && window)
        centre = top->mapFrom(window, QPointF(window->rect().center()) + QPointF(0.5, 0.5));
    const QRectF frame(centre.x() - 80, centre.y() - 80, 160, 160);
    m_recorderView = new ChatRecordVI(frame.toRect());
    m_recorderView->restoreDisplay();
    QPointer<ChatVoiceRecorderVC> self(this);
    // Touches are followed only after the pop ends; the QPointer keeps the completion from
    // reaching a deleted controller.
    UIViewAnimation::showView(m_recorderView, UIViewAnimation::Popping, frame, [self](bool) {
        if (self)
            self->addScreenTouchObserver();
    });
    UIViewAnimation::setTopMaskViewCanTouch(false);
}

void ChatVoiceRecorderVC::startTimer()
{
    m_timer->start(kTick, [this] { updateMeters(); });
}

void ChatVoiceRecorderVC::stopTimer()
{
    m_timer->stop();
}

void ChatVoiceRecorderVC::updateMeters()
{
    if (!m_recorder || !m_recorder->isRecording())
        return;
    m_recorder->updateMeters();
    if (m_recorderView)
        m_recorderView->updateMetersByAvgPower(m_recorder->averagePowerForChannel(0));
    const double max = double(maxRecordTime());
    // With the 120 s limit the countdown shows from 110 s on; at m_curCount 115.3 it reads 4
    // seconds, since int truncates 4.7.
    if (m_curCount >= max - 10 && m_curCount < max) {
        if (m_recorderView)
            m_recorderView->setCountdownText(QStringLiteral("录音剩下:%1秒").arg(int(max - m_curCount)));
    } else if (m_curCount >= max) {
        // Time is up: the release path runs as if the finger had lifted at its last known point.
        touchEnded(m_curTouchPoint);
    }
    // Counted after the checks, so the count holds ticks actually run; 20 ticks make the 2 s
    // minimum.
    m_curCount += kTick;
}

void ChatVoiceRecorderVC::addScreenTouchObserver()
{
    // A non-null m_touchObserver blocks a second registration.
    if (m_touchObserver)
        return;
    m_touchObserver = new QObject(this);
    NotificationCenter::defaultCenter().addObserver(m_touchObserver, QStringLiteral("nScreenTouch"),
                                                    [this](const Notification &n) { onScreenTouch(n); });
}

void ChatVoiceRecorderVC::removeScreenTouchObserver()
{
    delete m_touchObserver;
    m_touchObserver = nullptr;
}

void ChatVoiceRecorderVC::onScreenTouch(const Notification &notification)
{
    const ScreenTouch event = notification.userInfo.value(QStringLiteral("data")).value<ScreenTouch>();
    if (event.points.isEmpty())
        return;
    // With no finger tracked yet or a single point, the first point is taken; otherwise only the
    // point that moved from the tracked position is followed, so a second finger does not steer
    // the take. m_curTouchPoint is null after a release and at the origin.
    if (m_curTouchPoint.isNull() || event.points.size() == 1) {
        transferTouch(event.points.constFirst());
        return;
    }
    for (const ScreenTouch::Point &point : event.points) {
        if (point.previousWindowPos == m_curTouchPoint)
            transferTouch(point);
    }
}

void ChatVoiceRecorderVC::transferTouch(const ScreenTouch::Point &touch)
{
    switch (touch.phase) {
    case ScreenTouch::Began:
        touchBegan(touch.windowPos);
        break;
    case ScreenTouch::Moved:
        touchMoved(touch.windowPos);
        break;
    case ScreenTouch::Ended:
    case ScreenTouch::Cancelled:
        touchEnded(touch.windowPos);
        break;
    case ScreenTouch::Stationary:
        break;
    }
}

void ChatVoiceRecorderVC::touchBegan(const QPointF &point)
{
    // Only the position is recorded; the cancel state keeps its value until the first move.
    m_curTouchPoint = point;
}

void ChatVoiceRecorderVC::touchMoved(const QPointF &point)
{
    m_curTouchPoint = point;
    // Anything above the bottom 70-point band cancels: on an 800-point screen y 729 cancels and y
    // 730 keeps the take.
    m_canNotSend = point.y() < ScreenMetrics::H() - kSendBand;
    if (m_recorderView)
        m_recorderView->prepareToDelete(m_canNotSend);
}

void ChatVoiceRecorderVC::touchEnded(const QPointF &)
{
    // Timer and observer stop first, so neither a meter tick nor another touch reaches a take that
    // is ending.
    stopTimer();
    m_curTouchPoint = QPointF();
    removeScreenTouchObserver();
    QPointer<ChatVoiceRecorderVC> self(this);
    UIViewAnimation::hideViewByCompletion([self](bool) {
        if (self)
            self->afterHidden();
    });
}

void ChatVoiceRecorderVC::afterHidden()
{
    // Stopping here, after the hide, makes the queued finish report, which zeroes m_curCount,
    // arrive only after the checks below have read it.
    if (m_recorder && m_recorder->isRecording())
        m_recorder->stop();
    if (m_canNotSend) {
        deleteFileAtPath(recordFilePath());
        return;
    }
    // Below 2 s the file is deleted and an error is shown; after an interruption m_curCount is
    // already 0, so a release outside the cancel zone also lands here.
    if (m_curCount < 2.0) {
        deleteFileAtPath(recordFilePath());
        StatusOverlay::showError(QStringLiteral("录音时间过短!"), 1.0);
        return;
    }
    if (VoiceRecorderBaseVCDelegate *delegate = vrbDelegate())
        delegate->VoiceRecorderBaseVCRecordFinish(recordFilePath(), recordFileName());
}

void ChatVoiceRecorderVC::recorderFinished(bool successfully)
{
    stopTimer();
    m_curCount = 0;
    qInfo() << "voice recorder finished" << (successfully ? "successfully" : "with an error");
}

void ChatVoiceRecorderVC::recorderInterrupted()
{
    stopTimer();
    m_curCount = 0;
    qInfo() << "voice recorder interrupted";
}
