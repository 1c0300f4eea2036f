#pragma once

#include <QColor>
#include <QFont>
#include <QSizeF>
#include <QString>
#include <QWidget>

class BoxView;
class Label;

// A timed tip: a dark rounded box with a bold title over a message, popped in the middle of the
// key window and removed after the given seconds; the box widens a little for a message that then
// keeps one line. While shown it covers the window and takes its touches. Every call makes its own
// tip, which replaces the one shown, if any.
class QDAlerterView : public QWidget
{
    Q_OBJECT
public:
    struct Style
    {
        static constexpr qreal boxWidth = 170;
        static constexpr qreal minBoxHeight = 150;
        static constexpr qreal textWidth = 140;
        // A message a little too long for textWidth widens the box to keep one line, up to this
        // (and a margin of the window's sides); a longer one wraps in lines of even length, so no
        // character is left alone on the last line.
        static constexpr qreal widestText = 230;
        static constexpr qreal windowMargin = 30;
        static constexpr qreal messageLeft = 15;
        static constexpr qreal gap = 20; // between title and message, and added to the content
        static constexpr qreal fontSize = 15;
        static constexpr qreal cornerRadius = 5;
        static constexpr double popIn = 0.2;
        static constexpr qreal popInScale = 0.01;
        // Black at alpha 0.6 as it looks over a white page, drawn opaque: nothing under the box (a
        // picture, a dimmed panel) shows through between its words.
        static inline const QColor box{102, 102, 102};
    };

    explicit QDAlerterView(QWidget *parent = nullptr);

    // Makes a new tip and shows it on the key window for seconds.
    static QDAlerterView *alerterTitle(const QString &title, const QString &message, double seconds);
    // Lays out, animates, shows and schedules the removal.
    void changeViewFrame(double seconds, const QString &title, const QString &message);
    // Makes the box and the two labels once.
    void createView();
    // The text's bounding size within maxSize; the maximum size itself when nothing measures.
    static QSizeF boundingRectWithSizeOne(QSizeF maxSize, const QFont &font, const QString &text);
    // Measures the longest "/n"-separated piece within size, then the whole text on the smaller
    // of that width and maxWidth with an unbounded height.
    static QSizeF boundingRectWithSizeOne(QSizeF size, const QFont &font, qreal maxWidth,
                                          const QString &text);
    // The width the message wraps in: textWidth, widened for a message that then keeps one line,
    // narrowed to the least that keeps the same number of lines for a longer one.
    static qreal messageWidth(const QFont &font, const QString &text, qreal windowWidth);
    // The pop-in: scale 0.01 to 1 over 0.2 s.
    void animations(QWidget *view);
    // Removes the tip at once.
    void dismiss();
    void setViewData() {}

    BoxView *showAlerterView() const { return m_box; }
    Label *lableTitle() const { return m_title; }
    Label *lableMessage() const { return m_message; }
    double time() const { return m_time; }

    // Kept for the record; nothing reads them (the texts live in the labels).
    QString title, message;

private:
    BoxView *m_box = nullptr;
    Label *m_title = nullptr;
    Label *m_message = nullptr;
    double m_time = 0;
};
