#pragma once

// A hasty, aimless user: taps, double taps, drags and swipes of any length and speed (a share of
// them back swipes from the left edge, some after the finger rested there), long presses, typing,
// Return and Escape, and now and then a tap on the tab bar, all at window coordinates through the
// test finger (Touch). Now and then a tap that may open a screen is followed soon after (0.1 to 3
// s, while the screen may still be arriving or loading) by a way out of it: "<", a back swipe or a
// tab. The events of a seed are drawn without looking
// at the screen, so a seed (or the lines an earlier run wrote) gives the same events again.

#include <QList>
#include <QPoint>
#include <QRandomGenerator>
#include <QSize>
#include <QString>

#include <optional>

class QWidget;

struct RandomEvent
{
    enum class Kind
    {
        Tap,
        DoubleTap,
        Drag,
        LongPress,
        Type,
        Key,
        TabTap,
    };

    Kind kind = Kind::Tap;
    QPoint from;
    QPoint to;          // drags
    int steps = 0;      // drags: moves between press and release
    int stepMs = 0;     // drags: real time between moves
    bool fling = false; // drags: released while moving
    int restMs = 0;     // drags: the finger rests where it went down before it moves
    int holdMs = 0;     // long presses
    QString text;       // typing
    int key = 0;        // Qt::Key of a key event
    int tab = -1;       // tab taps: the tab's index
    int pauseMs = 0;    // the finger's rest after the event

    // One line that fromLine reads back.
    QString toLine() const;
    static std::optional<RandomEvent> fromLine(const QString &line);
};

// Draws the events of one seed for a window of the given size with tabCount tabs in a bar of
// barHeight points along its bottom.
class RandomInput
{
public:
    RandomInput(quint32 seed, QSize window, int tabCount, int barHeight);
    RandomEvent next();
    // The window point a tap on tab index reaches when the bar is at the bottom.
    QPoint tabPoint(int index) const;

    // Sends the event to the window through the test finger, then rests its pause.
    static void perform(QWidget *window, const RandomEvent &event);
    // Whether the event is a drag that starts where a navigation stack's back swipe may start.
    static bool startsAtLeftEdge(const RandomEvent &event);

private:
    QPoint anywhere();
    RandomEvent drag();
    // A way out of whatever screen is on top: "<", a quick back swipe or a tab.
    RandomEvent leaving();

    QRandomGenerator m_random;
    QSize m_window;
    int m_tabCount;
    int m_barHeight;
    std::optional<RandomEvent> m_leaving; // the next event, after a tap that may have opened a screen
};
