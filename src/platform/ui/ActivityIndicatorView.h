#pragma once

#include <QColor>
#include <QTimer>
#include <QWidget>

// The spinning wheel shown while something loads: twelve spokes whose brightness turns round.
// Created stopped and hidden-when-stopped; its size is fixed, callers place it by its centre.
class ActivityIndicatorView : public QWidget
{
    Q_OBJECT
public:
    struct Style
    {
        static constexpr int side = 20;
        static constexpr int spokes = 12;
        static constexpr int stepMs = 80;
    };

    explicit ActivityIndicatorView(QWidget *parent = nullptr);

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return m_timer.isActive(); }
    bool hidesWhenStopped() const { return m_hidesWhenStopped; }
    void setHidesWhenStopped(bool hides);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    void setCenter(QPointF center);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QTimer m_timer;
    int m_step = 0;
    bool m_hidesWhenStopped = true;
    QColor m_color = Qt::white;
};
