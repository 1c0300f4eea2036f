/*
 * Builds and drives a voice clip player bar. setFrame sizes the widget and rebuilds the pill, play
 * button, progress line, length label and fork button, while the player, path and fork flag live
 * in fields that survive rebuilds. Setting a path calls playAudio, which checks the file, makes
 * the AudioPlayer once, rewinds and prepares it, and shows its length. A button tap goes through
 * playClick, which starts a one-second RepeatingTimer. timeUpdata advances the line until the
 * whole-second count is reached, and stopTimer resets the button, line and counter and re-prepares
 * a clip that is still playing.
 */
#include "voiceBroadcastView.h"

#include "VoiceRecorderBaseVC.h"
#include "kit/ui/Palette.h"
#include "platform/media/AudioPlayer.h"
#include "platform/resources/ImageNamed.h"
#include "platform/services/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BoxView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/RepeatingTimer.h"

#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>

namespace {
// Height of the pill; the play button side is this minus 4 (26), and the length label is a square
// of this side.
constexpr qreal kBarHeight = 30;
const QColor kBarColor = QColor::fromRgbF(0.961f, 0.957f, 0.961f);
const QColor kBarBorder = QColor::fromRgbF(0.776f, 0.776f, 0.776f);
const QColor kTrack = QColor::fromRgbF(0.725f, 0.729f, 0.733f);
const QColor kFilled = Palette::buttonPink;
const QString kPlayImage = QStringLiteral("globle_player_btn_play.png");
const QString kStopImage = QStringLiteral("globle_player_btn_stop.png");
} // namespace

// The thin progress line: a rounded track with the played part over it.
class VoiceProgressLine : public QWidget
{
public:
    using QWidget::QWidget;
    double progress() const { return m_progress; }
    void setProgress(double progress)
    {
        // Clamped so the played fill never runs past the track; 1.4 paints as 1.0 and -0.2 as 0.
        m_progress = qBound(0.0, progress, 1.0);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        QPainterPath clip;
        // Both fills are clipped to this rounded rectangle, so the played part gets the same
        // rounded left end as the track.
        clip.addRoundedRect(QRectF(rect()), 3, 3);
        painter.setClipPath(clip);
        painter.fillRect(rect(), kTrack);
        // Example: a 198-wide line at progress 0.5 fills 99 from the left.
        painter.fillRect(QRectF(0, 0, width() * m_progress, height()), kFilled);
    }

private:
    double m_progress = 0;
};

voiceBroadcastView::voiceBroadcastView(QWidget *parent) : voiceBroadcastView(QRectF(), parent) {}

voiceBroadcastView::voiceBroadcastView(const QRectF &frame, QWidget *parent) : QWidget(parent)
{
    m_timer = new RepeatingTimer(this);
    // The frame constructor builds the subviews at once; the parent-only constructor passes an
    // empty frame, so its parts have zero width until setFrame is called again.
    setFrame(frame);
}

voiceBroadcastView::~voiceBroadcastView() = default;

void voiceBroadcastView::setFrame(const QRectF &frame)
{
    setGeometry(frame.toAlignedRect());
    // Removes the previous subviews so repeated setFrame calls do not stack copies;
    // createAudioView then reassigns every subview pointer.
    qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
    createAudioView();
}

void voiceBroadcastView::createAudioView()
{
    const qreal w = width();
    // Centres the 30-high pill vertically; a 50-high view puts its top at 10.
    const qreal barTop = (height() - kBarHeight) / 2;

    auto *bar = new BoxView(kBarColor, this);
    bar->setCornerRadius(kBarHeight / 2);
    bar->setBorder(1, kBarBorder);
    bar->setGeometry(QRectF(0, barTop, w, kBarHeight).toRect());
    m_audioView = bar;

    const qreal side = kBarHeight - 4;
    m_playButton = new Button(this);
    m_playButton->setGeometry(QRectF(10, barTop + 2, side, side).toRect());
    m_playButton->setImage(ImageNamed::pixmap(kPlayImage, {side, side}));
    m_playButton->setAdjustsImageWhenHighlighted(false);
    connect(m_playButton, &QAbstractButton::clicked, this, &voiceBroadcastView::playClick);

    const qreal lineX = 10 + side + 5;
    // The line takes 66% of the width; at w = 300, lineX is 10 + 26 + 5 = 41 and lineW is 198, so
    // the length label spans 239 to 269.
    const qreal lineW = w - 0.34 * w;
    m_progress = new VoiceProgressLine(this);
    m_progress->setGeometry(QRectF(lineX, barTop + (kBarHeight - 5) / 2, lineW, 5).toRect());
    // Clicks pass through the line and the label to whatever lies beneath.
    m_progress->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_audioLabel = new Label(QStringLiteral("0\""), this);
    m_audioLabel->setFont(Fonts::system(12));
    m_audioLabel->setTextColor(kTrack);
    m_audioLabel->setTextAlignment(Qt::AlignCenter);
    m_audioLabel->setGeometry(QRectF(lineX + lineW, barTop, kBarHeight, kBarHeight).toRect());
    m_audioLabel->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_fork = new Button(this);
    // 10 left of the length label's right edge; on narrow bars (under about 244 points) that
    // would hang past the view, where a child widget is cut off, so it stops at the edge.
    const qreal forkX = qMin(lineX + lineW + kBarHeight - 10, w - 22);
    m_fork->setGeometry(QRectF(forkX, barTop - 10, 22, 22).toRect());
    m_fork->setBackgroundColor(QColor(0, 0, 0, 128));
    m_fork->setCornerRadius(11);
    m_fork->setTitle(QString(QChar(0x00f8)));
    m_fork->setTitleFont(ImageNamed::iconFont(15));
    m_fork->setTitleColor(Palette::salmon);
    // Reads the stored flag, so a rebuild keeps whatever setIsShowFork chose.
    m_fork->setVisible(m_isShowFork);
    connect(m_fork, &QAbstractButton::clicked, this, &voiceBroadcastView::forkLableClick);
}

void voiceBroadcastView::setSoundRecordingPath(const QString &path)
{
    m_soundRecordingPath = path;
    // Setting a path prepares the clip at once, so the label shows its length before any tap.
    playAudio();
}

void voiceBroadcastView::setIsShowFork(bool show)
{
    // The flag is stored for later rebuilds and also applied to the live button.
    m_isShowFork = show;
    if (m_fork)
        m_fork->setVisible(show);
}

bool voiceBroadcastView::ToDetermineWhetherTheFileExists(const QString &path) const
{
    return VoiceRecorderBaseVC::fileExistsAtPath(path);
}

void voiceBroadcastView::playAudio()
{
    // With no path set there is nothing to prepare, and the label keeps its text.
    if (m_soundRecordingPath.isEmpty())
        return;
    // For a missing file an alert is shown, and the player and label are left as they were.
    if (!ToDetermineWhetherTheFileExists(m_soundRecordingPath)) {
        auto *alert =
            new AlertView(QStringLiteral("提示"), QStringLiteral("音频不存在"), QStringLiteral("确定"));
        alert->show();
        return;
    }
    // While the clip plays, a call only stops it. stopTimer stops the clip first, so its follow-up
    // call falls through to the rewind and prepare below.
    if (m_playerOne && m_playerOne->isPlaying()) {
        m_playerOne->stop();
        return;
    }
    // The player is built once per view. A player that fails isValid is deleted and leaves
    // m_playerOne null, so the length becomes 0.
    if (!m_playerOne) {
        auto *player = new AudioPlayer(m_soundRecordingPath, this);
        if (player->isValid())
            m_playerOne = player;
        else
            delete player;
    }
    if (m_playerOne) {
        m_playerOne->setCurrentTime(0);
        m_playerOne->prepareToPlay();
    }
    m_times = m_playerOne ? m_playerOne->duration() : 0;
    // Truncated to whole seconds: a 4.7-second clip shows 4" and gives the timer 4 steps.
    m_audioLabel->setText(QStringLiteral("%1\"").arg(int(m_times)));
}

void voiceBroadcastView::playClick()
{
    NotificationCenter::defaultCenter().post(QStringLiteral("playAudio"), static_cast<QObject *>(this));
    // Selected means playing, so a second tap ends play through stopTimer.
    if (m_playButton->isSelected()) {
        stopTimer();
        return;
    }
    m_playButton->setSelected(true);
    m_playButton->setImage(ImageNamed::pixmap(kStopImage, m_playButton->size()));
    startTimer();
    // Without a valid player the button still turns to stop and the timer runs; with a length of 0
    // it ends on the first tick.
    if (m_playerOne) {
        // The other view's stopAnimating is called only when its meta-object declares a method
        // with that signature.
        if (m_selectView && m_selectView->metaObject()->indexOfMethod("stopAnimating()") >= 0)
            QMetaObject::invokeMethod(m_selectView, "stopAnimating");
        // Skipped when the other player is this one, so this clip is not stopped just before it
        // plays.
        if (m_selectPlay && m_selectPlay != m_playerOne)
            m_selectPlay->stop();
        m_playerOne->play();
    }
}

void voiceBroadcastView::startTimer()
{
    // Ticks once a second; the count and the progress start from the values stopTimer last reset.
    m_timer->start(1.0, [this] { timeUpdata(); });
}

void voiceBroadcastView::timeUpdata()
{
    const int whole = int(m_times);
    // With a 3-second clip the ticks show 1/3, 2/3 and 1, and the fourth tick finds the count at 3
    // and stops. A length of 0 stops on the first tick, before the division below could use 0.
    if (m_timerCount == whole) {
        stopTimer();
        return;
    }
    ++m_timerCount;
    m_progress->setProgress(double(m_timerCount) / whole);
}

void voiceBroadcastView::stopTimer()
{
    m_timer->stop();
    m_playButton->setSelected(false);
    m_playButton->setImage(ImageNamed::pixmap(kPlayImage, m_playButton->size()));
    // Resets the line and the counter so the next play starts from 0.
    m_progress->setProgress(0);
    m_timerCount = 0;
    // A clip still playing is stopped, then rewound, re-prepared and relabelled by playAudio.
    if (m_playerOne && m_playerOne->isPlaying()) {
        m_playerOne->stop();
        playAudio();
    }
}

void voiceBroadcastView::removePlayer()
{
    // The player is stopped and deleted before its file is removed. m_playerOne is a QPointer, so
    // afterwards it reads as null and a later playAudio builds a new player.
    if (m_playerOne) {
        m_playerOne->stop();
        delete m_playerOne;
    }
    if (ToDetermineWhetherTheFileExists(m_soundRecordingPath))
        VoiceRecorderBaseVC::deleteFileAtPath(m_soundRecordingPath);
}

void voiceBroadcastView::forkLableClick()
{
    // Nothing happens when no delegate is available from the weak holder.
    if (voiceBroadcastViewDelegate *delegate = m_delegate.get())
        delegate->deleteForkClick();
}

double voiceBroadcastView::progress() const
{
    return m_progress->progress();
}
