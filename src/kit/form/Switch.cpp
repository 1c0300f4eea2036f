/*
 * Draws and drives the on-off switch: the checked state is the truth, and m_position follows it
 * from 0 to 1, either at once or through an animation, and paintEvent draws both the fill and the
 * knob from m_position. A tap goes through nextCheckState, which toggles, slides and emits
 * valueChanged; setOn from code changes the state without emitting.
 */
#include "Switch.h"

#include "platform/ui/Animations.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

Switch::Switch(QWidget *parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setFocusPolicy(Qt::NoFocus); // a switch never takes the keyboard's text input
    setCursor(Qt::PointingHandCursor);
}

void Switch::setOn(bool on, bool animated)
{
    // Setting the current state does nothing, so no slide restarts.
    if (on == isChecked())
        return;
    setChecked(on);
    slideKnob(animated);
}

// QAbstractButton calls this on a click; only this path emits valueChanged.
void Switch::nextCheckState()
{
    setChecked(!isChecked());
    slideKnob(true);
    emit valueChanged(isChecked());
}

void Switch::slideKnob(bool animated)
{
    // The animation starts from m_position rather than from an end, so a tap during a slide
    // reverses from wherever the knob is.
    const qreal target = isChecked() ? 1 : 0;
    if (m_slide)
        m_slide->stop();
    if (!animated) {
        m_position = target;
        update();
        return;
    }
    m_slide =
        Animations::value(this, m_position, target, SwitchStyle::duration, [this](const QVariant &value) {
            m_position = value.toReal();
            update();
        });
    // The pointer is cleared when the animation goes away, so the stop above never reaches a
    // deleted animation.
    connect(m_slide, &QObject::destroyed, this, [this] { m_slide = nullptr; });
    Animations::run(m_slide);
}

void Switch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in keeps the 1.5 pen's stroke within the widget.
    const QRectF track = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = track.height() / 2;
    // The track fills with green as the knob moves across.
    painter.setPen(QPen(SwitchStyle::offBorder(), 1.5));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(track, radius, radius);
    QColor fill = SwitchStyle::onColor();
    // At m_position 0.5 the green is half transparent over the white track.
    fill.setAlphaF(float(m_position));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(track, radius, radius);

    const qreal inset = 2;
    const qreal knob = track.height() - 2 * inset;
    // For a 50 by 30 switch: track 49 by 29, knob 25, travel 49 - 25 - 4 = 20, so when on the
    // knob's left is 0.5 + 2 + 20 = 22.5.
    const qreal x = track.left() + inset + (track.width() - knob - 2 * inset) * m_position;
    const QRectF knobRect(x, track.top() + inset, knob, knob);
    painter.setBrush(QColor(0, 0, 0, 30));
    // A faint copy one pixel lower under the knob serves as its shadow.
    painter.drawEllipse(knobRect.translated(0, 1));
    painter.setBrush(Qt::white);
    painter.drawEllipse(knobRect);
}
