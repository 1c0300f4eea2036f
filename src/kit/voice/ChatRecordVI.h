#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class BoxView;
class ImageView;
class Label;

// The hold-to-record overlay: a grey rounded square with the microphone and the level picture,
// the hint "松开发送" along the bottom, or, while the finger is in the cancel zone, the cancel
// picture and "松开撤销". The last ten seconds show a countdown in the same strip.
class ChatRecordVI : public QWidget
{
    Q_OBJECT
public:
    explicit ChatRecordVI(QWidget *parent = nullptr);
    explicit ChatRecordVI(const QRect &frame, QWidget *parent = nullptr);

    void restoreDisplay();
    void prepareToDelete(bool prepare);
    void rockTrashCan(bool rock);
    void updateMetersByAvgPower(float averagePower);
    // The countdown text; empty hides it.
    void setCountdownText(const QString &text);

    // The level picture index (0..6) for an average power in dB.
    static int levelIndex(float averagePower);

    bool isPrepareDelete() const { return m_isPrepareDelete; }
    bool isTrashCanRocking() const { return m_isTrashCanRocking; }
    QStringList peakImageAry() const { return m_peakImageAry; }
    ImageView *peakMeterIV() const { return m_peakMeterIV; }
    ImageView *trashCanIV() const { return m_trashCanIV; }
    ImageView *trashCanYiLang() const { return m_trashCanYiLang; }
    Label *countDownLabel() const { return m_countDownLabel; }
    Label *timeLable() const { return m_timeLable; }

private:
    void initilization();
    void showCountdownOverHint();

    QStringList m_peakImageAry;
    bool m_isPrepareDelete = false;
    bool m_isTrashCanRocking = false;
    BoxView *m_backView = nullptr;
    ImageView *m_peakMeterIV = nullptr;
    ImageView *m_trashCanIV = nullptr;
    ImageView *m_trashCanYiLang = nullptr;
    Label *m_countDownLabel = nullptr;
    Label *m_timeLable = nullptr;
};
