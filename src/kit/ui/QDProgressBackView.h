#pragma once

#include <QColor>
#include <QWidget>

class Label;

// A filled circle with a pie sector that grows clockwise from twelve o'clock.
class QDProgressView : public QWidget
{
    Q_OBJECT
public:
    explicit QDProgressView(QWidget *parent = nullptr);

    void setTrackBackColor(const QColor &color);
    void setProgressColor(const QColor &color);
    void setProgress(double progress);
    double progress() const { return m_progress; }
    QColor trackBackColor() const { return m_track; }
    QColor progressColor() const { return m_color; }
    // The circle's radius: (width - 5) / 2.
    qreal radius() const { return (width() - 5) / 2.0; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Shape layers fill black until told otherwise.
    QColor m_track = Qt::black;
    QColor m_color = Qt::black;
    double m_progress = 0;
};

// The one upload overlay of the run: a progress circle with a short text under it, over the whole
// key window. Its colours, progress and text stay between showings.
class QDProgressBackView : public QWidget
{
    Q_OBJECT
public:
    struct Style
    {
        static constexpr qreal circleSide = 60;
        static constexpr qreal labelWidth = 50;
        static constexpr qreal labelHeight = 25;
        static constexpr qreal fontSize = 16;
    };

    static QDProgressBackView *sharedProgressBackView();

    void setTrackColor(const QColor &color);
    void setProColor(const QColor &color);
    void setProgressCount(double progress);
    void setProgressText(const QString &text);
    // The overlay has no colour of its own until a caller gives it one.
    void setBackgroundColor(const QColor &color);
    // Adds the overlay to the key window (once, however often it is called).
    void progressShow();
    // Removes it from the window.
    void progressDismiss();

    QDProgressView *progressView() const { return m_progress; }
    Label *progreeLable() const { return m_label; }

private:
    QDProgressBackView();
    void layout();

    QDProgressView *m_progress = nullptr;
    Label *m_label = nullptr;
};
