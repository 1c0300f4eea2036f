#pragma once

#include <QWidget>

#include <functional>

class Window;

// A window-wide overlay that dims what lies under it and holds one panel (alerts, action sheets).
// It takes every touch while shown, and while it comes and goes no touch reaches anything (the
// coming and the going are transitions, TouchLock): a second tap on a button of a leaving alert
// falls on nothing. Showing fades the dimming in while the subclass moves its panel in with the
// same progress; dismissing runs it backwards and then deletes the overlay.
class DimmingOverlay : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(qreal progress READ progress WRITE setProgress)
public:
    static constexpr double duration = 0.25;
    static constexpr qreal dimAlpha = 0.4;

    explicit DimmingOverlay(QWidget *parent = nullptr);

    // Shows on the key window (or the given one).
    void showOverlay(Window *window = nullptr);
    // Animates out, then runs done and deletes the overlay.
    void dismissOverlay(bool animated, std::function<void()> done = {});
    bool isDismissing() const { return m_dismissing; }

    qreal progress() const { return m_progress; }
    void setProgress(qreal progress);

protected:
    // Lays the panel out for a show progress from 0 (off) to 1 (fully shown).
    virtual void layoutPanel(qreal progress) = 0;
    // A tap on the dimmed area outside the panel.
    virtual void dimmedAreaTapped() {}
    // The panel's rectangle (taps inside it are not dimmed-area taps).
    virtual QRect panelRect() const = 0;

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    qreal m_progress = 0;
    bool m_dismissing = false;
    bool m_pressedOutside = false;
};
