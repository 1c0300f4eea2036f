/*
 * A recording panel whose button title serves as its state: one tap starts a WAV take in the
 * cache's Audio folder, named from the clock, and a later tap finishes it. While recording, a
 * second-tick timer advances the count, label and progress bar and pulses the rings in turn. A
 * meter timer turns the recorder's average power into the height of a pink level bar. Finishing
 * stops everything, hides the panel and gives the file path to the delegate, but a take with no
 * completed tick is refused with an alert. If recording fails to start, or is interrupted before
 * the first tick, the recorder and file are deleted and the panel resets; a later interruption
 * only stops the timers.
 */
#include "ReleaseTheRecordingView.h"

#include "core/common/CommonHelper.h"
#include "kit/ui/Palette.h"
#include "kit/ui/QDAlerterView.h"
#include "kit/voice/MyPathObject.h"
#include "kit/voice/VoiceRecorderBaseVC.h"
#include "platform/media/AudioCapture.h"
#include "platform/media/AudioSession.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animations.h"
#include "platform/ui/BoxView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RepeatingTimer.h"
#include "platform/ui/View.h"

#include <QDebug>
#include <QVariantAnimation>

namespace {

const QColor kPink = Palette::rosePink;
const QString kCannotRecord = QStringLiteral("无法录音,请检查麦克风");
const QColor kTrack(185, 186, 187);
constexpr qreal kLevelWidth = 22;
constexpr qreal kRestingLevel = 11;

std::function<QDateTime()> &wallClock()
{
    // Shared by every panel: setClock replaces it for all of them, and an empty function falls
    // back to the current time.
    static std::function<QDateTime()> fn;
    return fn;
}

QDateTime nowOnClock()
{
    return wallClock() ? wallClock()() : QDateTime::currentDateTime();
}

} // namespace

ReleaseTheRecordingView::ReleaseTheRecordingView(const QRectF &frame, QWidget *parent) : QWidget(parent)
{
    setGeometry(frame.toRect());
    m_maxRecordTime = kMaxRecordTime;
    m_timer = new RepeatingTimer(this);
    m_timerMeters = new RepeatingTimer(this);
    buildViews();
    layoutViews();
}

ReleaseTheRecordingView::~ReleaseTheRecordingView()
{
    // A take still running when the panel is destroyed is stopped first.
    if (m_recorder && m_recorder->isRecording())
        m_recorder->stop();
}

void ReleaseTheRecordingView::setClock(std::function<QDateTime()> fn)
{
    wallClock() = std::move(fn);
}

QString ReleaseTheRecordingView::secondsText(int seconds)
{
    // For example, 12 gives 12".
    return QString::number(seconds) + QLatin1Char('"');
}

void ReleaseTheRecordingView::buildViews()
{
    m_backView = new BoxView(QColor(0, 0, 0, 128), this);
    for (ImageView *&ring : m_rounds) {
        ring = new ImageView(QStringLiteral("voice_ugc_icon_recordinglight.png"), this);
        // Rings start invisible and appear only while pulseRing animates them.
        View::setAlpha(ring, 0);
    }
    m_audioImage = new ImageView(QStringLiteral("voice_ugc_icon_recording.png"), this);
    m_blueView = new BoxView(kPink, this);
    m_blueUpView = new ImageView(QStringLiteral("voice_ugc_icon_recordingring.9.png"), this);

    m_progressTrack = new BoxView(kTrack, this);
    m_progressTrack->setCornerRadius(5);
    m_progressFill = new BoxView(kPink, m_progressTrack);
    m_progressFill->setCornerRadius(5);

    m_leftLbl = new Label(secondsText(0), this);
    m_rightLbl = new Label(secondsText(m_maxRecordTime), this);
    m_rightLbl->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (Label *label : {m_leftLbl, m_rightLbl}) {
        label->setTextColor(Qt::white);
        label->setFont(Fonts::system(12));
    }

    m_playButton = new Button(this);
    m_playButton->setTitle(QStringLiteral("开始录音"));
    m_playButton->setTitleColor(Qt::white);
    m_playButton->setTitleFont(Fonts::system(16));
    m_playButton->setBackgroundColor(kPink);
    m_playButton->setCornerRadius(15);
    connect(m_playButton, &Button::clicked, this, [this] { playClick(); });
}

void ReleaseTheRecordingView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutViews();
}

void ReleaseTheRecordingView::layoutViews()
{
    const qreal w = width();
    const qreal h = height();
    const QPointF centre(w / 2, h / 2);
    m_backView->setGeometry(rect());

    // Rings and pictures centred 64 above the panel's centre.
    for (ImageView *ring : m_rounds)
        ring->setGeometry(ringFrame().toRect());
    // An 80 × 120 box whose centre is 64 above the panel's centre, so its top is 124 above the
    // centre.
    const QRect picture = QRectF(centre.x() - 40, centre.y() - 64 - 60, 80, 120).toRect();
    m_audioImage->setGeometry(picture);
    m_blueUpView->setGeometry(picture);
    // Re-applied so the level bar and the progress fill follow a new size.
    setLevelHeight(m_levelHeight);

    m_progressTrack->setGeometry(QRectF(20, h - 90, w - 40, 10).toRect());
    setProgress(m_progress);
    m_leftLbl->setGeometry(QRectF(20, h - 100 - 10, 50, 10).toRect());
    m_rightLbl->setGeometry(QRectF(w - 20 - 50, h - 100 - 10, 50, 10).toRect());
    m_playButton->setGeometry(QRectF(70, h - 30 - 30, w - 140, 30).toRect());
}

void ReleaseTheRecordingView::setLevelHeight(qreal height)
{
    m_levelHeight = height;
    const qreal cx = width() / 2.0;
    const qreal cy = this->height() / 2.0;
    // Grows upwards from 55 above the centre: its top is 55 + height above the centre.
    m_blueView->setGeometry(QRectF(cx - kLevelWidth / 2, cy - 55 - height, kLevelWidth, height).toRect());
    // Hidden while the microphone picture has stepped aside, or while the height is 0.
    m_blueView->setVisible(m_pictureShown && height > 0);
}

void ReleaseTheRecordingView::setProgress(double progress)
{
    // Clamped, so for example 1.2 fills the track and -0.1 empties it.
    m_progress = qBound(0.0, progress, 1.0);
    m_progressFill->setGeometry(
        QRectF(0, 0, m_progressTrack->width() * m_progress, m_progressTrack->height()).toRect());
}

void ReleaseTheRecordingView::showAlert(const QString &message, const QString &button)
{
    // Any earlier alert is closed without animation, so only one shows at a time.
    if (m_alert)
        m_alert->dismissWithClickedButtonIndex(0, false);
    m_alert = new AlertView(QStringLiteral("提示"), message, button);
    m_alert->show();
}

void ReleaseTheRecordingView::playClick()
{
    if (m_playButton->title() == QStringLiteral("开始录音")) {
        m_playButton->setTitle(QStringLiteral("完成录制"));
        const QString folder = VoiceRecorderBaseVC::getCacheDirectory() + QStringLiteral("/Audio");
        // Returns with the title already set to finish and without creating a new recorder.
        if (!MyPathObject::ToDetermineWhetherThePathExists(folder)) {
            qWarning().noquote() << QStringLiteral("发生错误，请重新录制");
            return;
        }
        // Named to the second, so two takes started within the same second share a file name.
        m_audioPath = folder + QLatin1Char('/') + nowOnClock().toString(QStringLiteral("yyyyMMddHHmmss")) +
                      QStringLiteral(".wav");
        // A previous recorder is stopped and deleted later, after this slot returns.
        if (m_recorder) {
            if (m_recorder->isRecording())
                m_recorder->stop();
            m_recorder->deleteLater();
        }
        m_recorder = new AudioCapture(m_audioPath, VoiceRecorderBaseVC::getAudioRecorderSettingDict(), this);
        // Queued: the capture finishes its take after reporting; only this take's report counts.
        AudioCapture *take = m_recorder;
        connect(
            m_recorder, &AudioCapture::beginInterruption, this,
            [this, take] {
                if (take == m_recorder.data())
                    recorderInterrupted();
            },
            Qt::QueuedConnection);
        m_recorder->setMeteringEnabled(true);
        m_recorder->prepareToRecord();
        // The tick count restarts with each take; finishing depends on it being above 0.
        m_curCount = 0;

        AudioSession &session = AudioSession::sharedInstance();
        session.setCategory(AudioSession::kPlayAndRecord);
        session.setActive(true);
        session.overrideOutputToSpeaker(true);

        // clearData inside recordingFailed puts the title back to start.
        if (!m_recorder->record()) {
            recordingFailed();
            return;
        }
        startTimer();
        return;
    }
    // Finishing with no recorder (the folder could not be made) starts over instead.
    if (!m_recorder) {
        m_playButton->setTitle(QStringLiteral("开始录音"));
        return;
    }
    // A count of 0 means no tick has completed, so the take stays open.
    if (m_curCount == 0) {
        showAlert(QStringLiteral("录音时长过短,请继续录制"), QStringLiteral("OK"));
        return;
    }
    m_playButton->setTitle(QStringLiteral("开始录音"));
    // stopTimer also stops the recorder, so the file is finished before its path is handed over.
    stopTimer();
    hide();
    if (ReleaseTheRecordingDelegate *delegate = m_delegate.get())
        delegate->clickComplete(m_audioPath);
}

void ReleaseTheRecordingView::recordingFailed()
{
    // No microphone, or none we may use: say so and go back to the start, leaving no file.
    stopTimer();
    // Deleted now: a capture that never started drops its part file as it goes.
    delete m_recorder.data();
    // The file is deleted after the recorder, and the path is cleared so nothing later refers to
    // it.
    VoiceRecorderBaseVC::deleteFileAtPath(m_audioPath);
    m_audioPath.clear();
    m_curCount = 0;
    clearData();
    // The message stands where the microphone is drawn, which would stick out around its box:
    // the picture steps aside while the message shows.
    QDAlerterView *tip = CommonHelper::showAlertWithMsg(kCannotRecord, 1.0);
    setPictureShown(false);
    connect(tip, &QObject::destroyed, this, [this] { setPictureShown(true); });
}

void ReleaseTheRecordingView::setPictureShown(bool shown)
{
    m_pictureShown = shown;
    m_audioImage->setVisible(shown);
    m_blueUpView->setVisible(shown);
    // Re-applies the level bar's visibility, which depends on whether the picture is shown.
    setLevelHeight(m_levelHeight);
}

void ReleaseTheRecordingView::recorderInterrupted()
{
    // The input went away. Before the first second nothing was recorded: the recording never
    // really started. Later the seconds taken stay, to be finished by the button.
    if (m_curCount == 0) {
        recordingFailed();
        return;
    }
    stopTimer();
}

void ReleaseTheRecordingView::startTimer()
{
    m_timer->start(kSecondTick, [this] { timeUpdata(); });
    m_timerMeters->start(kMeterTick, [this] { updateMeters(); });
}

void ReleaseTheRecordingView::stopTimer()
{
    // The meter timer is stopped together with the second timer, gated on the second timer
    // running.
    if (m_timer->isValid()) {
        m_timer->stop();
        m_timerMeters->stop();
    }
    // The bar drops to its resting height whenever the timers stop.
    setLevelHeight(kRestingLevel);
    if (m_recorder && m_recorder->isRecording())
        m_recorder->stop();
}

void ReleaseTheRecordingView::clearData()
{
    setProgress(0);
    m_leftLbl->setText(secondsText(0));
    m_playButton->setTitle(QStringLiteral("开始录音"));
}

void ReleaseTheRecordingView::pulseRing(int index)
{
    // Grown about its centre rather than scaled, so the fading picture keeps its transparency.
    ImageView *ring = m_rounds[index];
    // Example: a base 140 wide grows by up to 35 on each side, so at the end the ring is 210 wide
    // and fully transparent.
    const QRectF base = ringFrame();
    ring->setGeometry(base.toRect());
    View::setAlpha(ring, 1);
    Animations::run(Animations::value(ring, 0.0, 1.0, 3.0, [ring, base](const QVariant &v) {
        const double t = v.toDouble();
        const double grow = base.width() * 0.5 * t / 2;
        ring->setGeometry(base.adjusted(-grow, -grow, grow, grow).toRect());
        View::setAlpha(ring, 1.0 - t);
    }));
}

QRectF ReleaseTheRecordingView::ringFrame() const
{
    // 140 square, sharing its centre with the microphone picture 64 above the panel's centre.
    return QRectF(width() / 2.0 - 70, height() / 2.0 - 64 - 70, 140, 140);
}

void ReleaseTheRecordingView::timeUpdata()
{
    // Ticks arriving after the recorder has stopped change nothing.
    if (!m_recorder || !m_recorder->isRecording())
        return;
    // Pulses rings 0, 1 and 2 in turn, one per tick.
    pulseRing(m_curCount % 3);
    ++m_curCount;
    m_leftLbl->setText(secondsText(m_curCount));
    // For example, a count of 30 with a maximum of 60 fills half the track.
    setProgress(double(m_curCount) / m_maxRecordTime);
    // At the limit the title stays on finish, so the next tap completes the take.
    if (m_curCount >= m_maxRecordTime) {
        stopTimer();
        m_playButton->setTitle(QStringLiteral("完成录制"));
        showAlert(QStringLiteral("已达到最大录音时间,请点击完成录制!"), QStringLiteral("确定"));
    }
}

void ReleaseTheRecordingView::updateMeters()
{
    if (!m_recorder || !m_recorder->isRecording())
        return;
    m_recorder->updateMeters();
    const float power = m_recorder->averagePowerForChannel(0);
    // Only readings below -5 dB change the bar; louder ones leave the last height in place.
    if (power < -5.0f)
        updateMetersByAvgPower(power);
}

void ReleaseTheRecordingView::updateMetersByAvgPower(float dB)
{
    qreal height = 0;
    // Steps of 7 up to 49. For example, -27 dB falls in the -30 to -25 band and gives 21.
    if (dB < -80)
        height = 0;
    else if (dB < -40)
        height = 7;
    else if (dB < -30)
        height = 14;
    else if (dB < -25)
        height = 21;
    else if (dB < -20)
        height = 28;
    else if (dB < -15)
        height = 35;
    else if (dB < -10)
        height = 42;
    else
        height = 49;
    setLevelHeight(height);
}
