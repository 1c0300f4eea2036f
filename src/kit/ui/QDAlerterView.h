#pragma once

#include <QColor>
#include <QFont>
#include <QSizeF>
#include <QString>
#include <QWidget>

class BoxView;
class Label;

// A timed tip: a dark rounded box with a bold title over a message, popped in the middle of the
// key window and removed after the given seconds. While shown it covers the window and takes its
// touches. Every call makes its own tip; tips in quick succession overlap.
class QDAlerterView : public QWidget
{
    Q_OBJECT
public:
    struct Style
    {
        static constexpr qreal boxWidth = 170;
        static constexpr qreal minBoxHeight = 150;
        static constexpr qreal textWidth = 140;
        static constexpr qreal messageLeft = 15;
        static constexpr qreal gap = 20; // between title and message, and added to the content
        static constexpr qreal fontSize = 15;
        static constexpr qreal cornerRadius = 5;
        static constexpr double popIn = 0.2;
        static constexpr qreal popInScale = 0.01;
        static inline const QColor box{0, 0, 0, 153}; // black at alpha 0.6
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
