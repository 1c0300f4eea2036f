#pragma once

#include <QColor>
#include <QPointer>
#include <QRectF>
#include <QWidget>

class QPainter;

// Stand-in for the phone's soft keyboard. When a text input (line edit, plain or rich text edit)
// of its window gains the focus, it announces will-show with the keyboard's end frame (216 points
// high at the bottom of the window) and 0.25 s, then did-show; when the focus leaves text inputs,
// will-hide and did-hide. Each notice is a signal and a notification:
// "UIKeyboardWillShowNotification", "UIKeyboardDidShowNotification",
// "UIKeyboardWillHideNotification", "UIKeyboardDidHideNotification" and, with every will-show and
// will-hide, "UIKeyboardWillChangeFrameNotification"; user info {"frame": end frame (QRectF, window
// coordinates), "beginFrame": QRectF, "duration": seconds}. While shown it paints a keyboard-like
// panel that lets touches through: a number pad for an input that takes only numbers (its input
// method hints ask for digits, formatted numbers or dialable characters), letters otherwise.
class SoftKeyboard : public QWidget
{
    Q_OBJECT
public:
    static constexpr double duration = 0.25;

    // The keyboard's own look (the toolkit sees no application palette).
    struct Style
    {
        static inline const QColor board = QColor(209, 212, 217);
        static inline const QColor keyShadow = QColor(136, 138, 142);
        static inline const QColor functionKey = QColor(171, 178, 189);
        static inline const QColor keyLabel = QColor(30, 30, 30);
        static constexpr qreal keyRadius = 5;
        static constexpr qreal gap = 6;
    };

    enum class Layout
    {
        Letters,
        NumberPad
    };

    explicit SoftKeyboard(QWidget *window);

    bool isShown() const { return m_shown; }
    // The keyboard's frame when shown, in window coordinates.
    QRectF shownFrame() const;
    QRectF hiddenFrame() const;
    QWidget *input() const { return m_input; }
    // What the keyboard shows for the current input (letters while none has the focus).
    Layout layout() const;
    static Layout layoutFor(const QWidget *input);

    // Tests (and the focus watcher) drive it: a text input took or lost the focus.
    void inputFocused(QWidget *input);
    void inputUnfocused();
    // Takes the focus from the current text input (hides the keyboard).
    void dismiss();

    static bool isTextInput(const QWidget *widget);

signals:
    void willShow(const QRectF &frame, double duration);
    void didShow(const QRectF &frame);
    void willHide(const QRectF &frame, double duration);
    void didHide(const QRectF &frame);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void onFocusChanged(QWidget *old, QWidget *now);
    void post(const QString &name, const QRectF &begin, const QRectF &end);
    void paintLetters(QPainter &p) const;
    void paintNumberPad(QPainter &p) const;

    QPointer<QWidget> m_input;
    bool m_shown = false;
};
