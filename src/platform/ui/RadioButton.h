#pragma once

#include "platform/ui/Button.h"

#include <QList>
#include <QPointer>

// A radio button: a grey circle with a red dot when chosen, followed by its title. Buttons that
// share a group are exclusive: choosing one (by a tap or setChecked) clears the others. The
// circle's side and colours may be set per button; a title of any number of lines wraps at
// words beside the circle.
class RadioButton : public Button
{
    Q_OBJECT
public:
    struct Style
    {
        static constexpr qreal side = 25;
        static constexpr qreal ring = 1.5;
        static constexpr qreal dot = 0.5; // of the side
        static constexpr qreal titleGap = 6;
        static constexpr qreal fontSize = 14;
        static inline const QColor circle{176, 176, 176};
        static inline const QColor indicator{230, 0, 68};
    };

    explicit RadioButton(const QString &title, QWidget *parent = nullptr);

    // Makes the buttons one exclusive group.
    static void group(const QList<RadioButton *> &buttons);
    QList<RadioButton *> otherButtons() const;

    bool isChecked() const { return isSelected(); }
    void setChecked(bool checked);

    qreal indicatorSide() const { return m_side; }
    void setIndicatorSide(qreal side);
    QColor circleColor() const { return m_circle; }
    void setCircleColor(const QColor &color);
    QColor indicatorColor() const { return m_indicator; }
    void setIndicatorColor(const QColor &color);
    // The rectangle the title is drawn in.
    QRectF titleRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<QPointer<RadioButton>> m_group;
    qreal m_side = Style::side;
    QColor m_circle = Style::circle;
    QColor m_indicator = Style::indicator;
};
