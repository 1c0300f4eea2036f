#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

class ViewController;
class SoftKeyboard;

// The application's one phone-sized window. It hosts the root screen, the screens presented
// modally above it and, above those, the overlays raised on the whole window (toasts, alerts,
// action sheets, drawers, share panels, pickers, players). Every mouse or touch event that reaches
// it is broadcast first as "nScreenTouch" with {"data": ScreenTouch}.
class Window : public QWidget
{
    Q_OBJECT
public:
    explicit Window(QWidget *parent = nullptr);
    ~Window() override;

    // The window most recently made key (or created); nullptr when none is alive.
    static Window *keyWindow();
    void makeKeyAndVisible();

    ViewController *rootViewController() const;
    // The old root (and what it presents) disappears and is released unless kept alive.
    void setRootViewController(ViewController *controller);

    // The widget overlays are parented to (the window itself).
    QWidget *overlayHost() { return this; }
    // Puts an overlay on top of everything; with fillWindow it keeps the window's size.
    void addOverlay(QWidget *overlay, bool fillWindow = true);
    // Keeps overlays above screens after something else was raised.
    void raiseOverlays();
    QList<QWidget *> overlays() const;

    // Used by modal presentation: the view covers the window, above the root and earlier modals.
    void addPresentedView(QWidget *view);

    SoftKeyboard *softKeyboard() const { return m_keyboard; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void broadcastTouch(QEvent *event);
    void layoutRoot();
    void raiseKeyboard();

    QPointer<ViewController> m_root;
    QList<QPointer<QWidget>> m_overlays;
    QList<QPointer<QWidget>> m_filling;
    SoftKeyboard *m_keyboard = nullptr;
    struct LastTouch
    {
        int type = 0;
        quint64 timestamp = 0;
        QPointF global;
    } m_lastTouch;
    // Each finger's last broadcast window position, by point id, while it is down.
    QHash<int, QPointF> m_fingerPositions;
};

// What "nScreenTouch" carries as "data": the kind of touch and where it is in the window.
struct ScreenTouch
{
    enum Phase
    {
        Began,
        Moved,
        Ended,
        Cancelled,
        Stationary // a finger that did not move while another did (points only)
    };
    Phase phase = Began;
    QPointF windowPos;
    quint64 timestamp = 0;
    int eventType = 0; // the QEvent::Type it came from

    // Every finger of the event; phase and windowPos above are those of the first.
    struct Point
    {
        int id = 0;
        Phase phase = Began;
        QPointF windowPos;
        // Where this finger was at its previous broadcast (its own position when it began).
        QPointF previousWindowPos;
    };
    QList<Point> points;
};
Q_DECLARE_METATYPE(ScreenTouch)
