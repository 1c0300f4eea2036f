/*
 * Draws the hold-to-record overlay and switches it between two states. rockTrashCan flips which
 * pictures and which hint show. prepareToDelete reaches it only when the cancel-zone state really
 * changes, and restoreDisplay forces the normal state at the start of a take. The level picture is
 * swapped on each meter reading through levelIndex. The countdown label replaces the send hint in
 * the bottom strip only while the overlay is not in the cancel state.
 */
#include "ChatRecordVI.h"

#include "platform/ui/BoxView.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {
const QColor kHintColor(Qt::red);
const QColor kBack(128, 128, 128, 128);
} // namespace

ChatRecordVI::ChatRecordVI(QWidget *parent) : ChatRecordVI(QRect(0, 0, 160, 160), parent) {}

ChatRecordVI::ChatRecordVI(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    setGeometry(frame);
    initilization();
}

void ChatRecordVI::initilization()
{
    // Seven level pictures, measure_volume1.png to measure_volume7.png, one for each index
    // levelIndex can answer.
    for (int i = 1; i <= 7; ++i)
        m_peakImageAry.append(QStringLiteral("measure_volume%1.png").arg(i));
    const qreal w = width();
    const qreal h = height();

    m_backView = new BoxView(kBack, this);
    m_backView->setCornerRadius(10);
    m_backView->setGeometry(rect());

    m_peakMeterIV = new ImageView(QStringLiteral("留言语音撤销.png"), this);
    m_peakMeterIV->setContentMode(ImageView::ContentMode::AspectFit);
    m_peakMeterIV->setGeometry(QRectF(w / 4, w / 4, w / 2, h / 2).toRect());
    m_peakMeterIV->hide();

    m_trashCanIV = new ImageView(QStringLiteral("留言语音图标.png"), this);
    m_trashCanIV->setContentMode(ImageView::ContentMode::AspectFit);
    // The two pictures of the normal state sit side by side above the 20-point text strip; in the
    // default 160 square the first spans x 30 to 100 and the second about 97 to 140.
    m_trashCanIV->setGeometry(QRectF(30, 0, w / 2 - 10, h - 20).toRect());

    m_trashCanYiLang = new ImageView(m_peakImageAry.first(), this);
    m_trashCanYiLang->setGeometry(QRectF(2 * w / 3 - 10, 0, w / 3 - 10, h - 20).toRect());

    m_countDownLabel = new Label(QStringLiteral("松开发送"), this);
    m_countDownLabel->setTextColor(kHintColor);
    m_countDownLabel->setTextAlignment(Qt::AlignCenter);
    m_countDownLabel->setFont(Fonts::system(14));
    m_countDownLabel->setGeometry(QRectF(0, h - 20, w, 20).toRect());

    m_timeLable = new Label(QString(), this);
    m_timeLable->setTextColor(kHintColor);
    m_timeLable->setTextAlignment(Qt::AlignCenter);
    m_timeLable->setFont(Fonts::system(14));
    m_timeLable->setGeometry(m_countDownLabel->geometry());
    m_timeLable->hide();

    // Mouse events on the pictures and labels go to this overlay instead of stopping at a child.
    for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
}

int ChatRecordVI::levelIndex(float averagePower)
{
    // Each threshold is an upper bound, checked from the quietest up: -27 dB is not below -30 but
    // is below -25, giving index 2, while -10 and anything louder give 6.
    if (averagePower < -40)
        return 0;
    if (averagePower < -30)
        return 1;
    if (averagePower < -25)
        return 2;
    if (averagePower < -20)
        return 3;
    if (averagePower < -15)
        return 4;
    if (averagePower < -10)
        return 5;
    return 6;
}

void ChatRecordVI::restoreDisplay()
{
    m_trashCanYiLang->setImageName(m_peakImageAry.first());
    // Setting the flag true first keeps rockTrashCan(false) from returning early, so the normal
    // pictures and the send hint are applied whatever state the overlay was left in.
    m_isTrashCanRocking = true;
    rockTrashCan(false);
}

void ChatRecordVI::prepareToDelete(bool prepare)
{
    // Repeated moves inside the same zone do nothing; only a crossing between zones reaches
    // rockTrashCan.
    if (prepare == m_isPrepareDelete)
        return;
    m_isPrepareDelete = prepare;
    rockTrashCan(prepare);
}

void ChatRecordVI::rockTrashCan(bool rock)
{
    if (rock == m_isTrashCanRocking)
        return;
    m_isTrashCanRocking = rock;
    // In the cancel state only the picture at m_peakMeterIV shows, and the other two pictures
    // hide.
    m_peakMeterIV->setVisible(rock);
    m_countDownLabel->setText(rock ? QStringLiteral("松开撤销") : QStringLiteral("松开发送"));
    m_countDownLabel->show();
    m_trashCanIV->setVisible(!rock);
    m_trashCanYiLang->setVisible(!rock);
    // Runs last so the countdown, if any, yields to the cancel hint or comes back after it.
    showCountdownOverHint();
}

void ChatRecordVI::updateMetersByAvgPower(float averagePower)
{
    m_trashCanYiLang->setImageName(m_peakImageAry.at(levelIndex(averagePower)));
}

void ChatRecordVI::setCountdownText(const QString &text)
{
    m_timeLable->setText(text);
    showCountdownOverHint();
}

void ChatRecordVI::showCountdownOverHint()
{
    // Both texts share the bottom strip: the countdown stands in for "松开发送", while the cancel
    // hint always stays readable.
    const bool countdown = !m_timeLable->text().isEmpty() && !m_isTrashCanRocking;
    m_timeLable->setVisible(countdown);
    m_countDownLabel->setVisible(!countdown);
}
