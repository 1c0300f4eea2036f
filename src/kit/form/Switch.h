#pragma once

#include <QAbstractButton>

class QVariantAnimation;

// Look of the on-off switch.
struct SwitchStyle
{
    static QColor onColor() { return QColor(76, 217, 100); }
    static QColor offBorder() { return QColor(229, 229, 234); }
    static constexpr double duration = 0.2;
};

// The phone's on-off switch: a rounded track that turns green when on and a white knob that
// slides across. A tap toggles it and emits valueChanged.
class Switch : public QAbstractButton
{
    Q_OBJECT
public:
    explicit Switch(QWidget *parent = nullptr);

    bool isOn() const { return isChecked(); }
    void setOn(bool on, bool animated = false);
    QSize sizeHint() const override { return {51, 31}; }

signals:
    void valueChanged(bool on);

protected:
    void paintEvent(QPaintEvent *event) override;
    void nextCheckState() override;

private:
    void slideKnob(bool animated);

    qreal m_position = 0; // 0 off .. 1 on
    QVariantAnimation *m_slide = nullptr;
};
