#pragma once

#include <QColor>
#include <QPointer>
#include <QRectF>
#include <QTimer>
#include <QWidget>

#include <optional>

class QPainter;
class ScrollView;

// Stand-in for the phone's soft keyboard. When a text input (line edit, plain or rich text edit)
// of its window gains the focus, it announces will-show with the keyboard's end frame (216 points
// high at the bottom of the window) and 0.25 s, then did-show; when the focus leaves text inputs,
// will-hide and did-hide. Each notice is a signal and a notification:
// "UIKeyboardWillShowNotification", "UIKeyboardDidShowNotification",
// "UIKeyboardWillHideNotification", "UIKeyboardDidHideNotification" and, with every will-show and
// will-hide, "UIKeyboardWillChangeFrameNotification"; user info {"frame": end frame (QRectF, window
// coordinates), "beginFrame": QRectF, "duration": seconds}. While shown it is a keyboard: a tap
// on a key types it into the input (as key events, so the input's validator and limits apply)
// and nothing under the keyboard gets the tap. The keyboard belongs to the input's screen: an
// input hidden or taken out of the window loses the focus, and the keyboard goes. It shows a decimal pad
// (digits and ".") for an input of formatted numbers, a number pad for digits or dialable characters only,
// letters otherwise. The letters have a phone's pages: "123" turns to the digits and common symbols, "#+="
// from there to more symbols, "ABC" back; shift types one capital. Each input the keyboard comes
// to starts on the letters. An input inside a scroll view that the keyboard covers is scrolled
// above it, the scroll view making room under its content for as long as the keyboard stays.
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
        NumberPad,
        DecimalPad
    };

    // The pages of the letters layout.
    enum class Page
    {
        Letters,
        Digits,  // 1 to 0 and the common symbols
        Symbols, // the rest of the symbols
    };

    // One key: where it lies in the keyboard, what it shows, and what a tap sends.
    struct Key
    {
        QRectF rect;
        QString label;
        int qtKey = 0;
        QString text; // what it types; empty for a key that only acts (delete, return)
        bool function = false;
        Qt::KeyboardModifiers modifiers = Qt::NoModifier; // shift for a capital
        // A key of the keyboard itself, which types nothing: the page it turns to, or shift.
        std::optional<Page> turnsTo = std::nullopt;
        bool shift = false;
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
    // The page of the letters layout, and whether the next letter comes as a capital.
    Page page() const { return m_page; }
    bool isShifted() const { return m_shifted; }
    // The keys of the current layout, in keyboard coordinates.
    QList<Key> keys() const;
    // The key at a point of the keyboard, or the nearest one from a gap between keys.
    const Key *keyAt(const QList<Key> &keys, QPointF pos) const;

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
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void onFocusChanged(QWidget *old, QWidget *now);
    // Makes input the current one, watched for being hidden (which ends its editing).
    void watchInput(QWidget *input);
    // The input method was told the focused widget's input changed.
    void onInputMethodUpdate();
    void post(const QString &name, const QRectF &begin, const QRectF &end);
    QList<Key> letterKeys() const;
    QList<Key> padKeys(bool decimal) const;
    // A tap on a key of the keyboard itself: turns the page or shift.
    void turn(const Key &key);
    void type(const Key &key);
    // Scrolls the input's scroll view (or lays its web page out above the keyboard) so the input
    // shows above the keyboard; releases the one
    // that made room before when the input lies elsewhere (or none is given).
    void revealInput(QWidget *input);
    // The same for the current input, on the next turn of the loop (after the event at hand).
    void revealInputLater();

    QPointer<QWidget> m_input;
    QPointer<QWidget> m_roomMaker; // the scroll or web view that made room for the keyboard
    QString m_pressedKey;
    QTimer m_pageEditingWatch; // runs while a web page's field has the keyboard
    Page m_page = Page::Letters;
    bool m_shifted = false;
    bool m_shown = false;
    bool m_revealAfterLift = false;
};
