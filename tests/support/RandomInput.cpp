/*
 * Draws RandomEvent values from a seeded QRandomGenerator and replays them through Touch and
 * QTest. next() returns a pending leaving event or draws a new kind, using anywhere(), drag() and
 * tabPoint() for places. Each draw depends only on the seed and the order of calls. toLine and
 * fromLine share kindNames and the field names, so a logged run reads back into events that
 * perform() sends before waiting out their pause.
 */
#include "RandomInput.h"

#include "Touch.h"

#include "platform/ui/NavigationController.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QStringList>
#include <QTest>
#include <QUrl>
#include <QWidget>

#include <algorithm>

namespace {

// What the finger types: letters and digits key by key, Chinese as an input method commits it,
// text longer than most fields take, and an address with the symbols of one.
const QStringList &typedTexts()
{
    static const QStringList texts{
        QStringLiteral("abc"),  QStringLiteral("123"),      QStringLiteral("abc123"),
        QStringLiteral("9.5"),  QStringLiteral(" "),        QStringLiteral("wang@example.com"),
        QStringLiteral("画画"), QStringLiteral("素描很好"), QString(40, QLatin1Char('x')),
    };
    return texts;
}

const QList<int> &pressedKeys()
{
    // Return and Escape appear twice, so each is drawn twice as often as Backspace or Enter.
    static const QList<int> keys{Qt::Key_Return, Qt::Key_Return,    Qt::Key_Escape,
                                 Qt::Key_Escape, Qt::Key_Backspace, Qt::Key_Enter};
    return keys;
}

// Each kind's word in an event line.
const QList<std::pair<RandomEvent::Kind, QString>> &kindNames()
{
    // toLine dereferences its search without a check, so every Kind needs an entry here.
    static const QList<std::pair<RandomEvent::Kind, QString>> names{
        {RandomEvent::Kind::Tap, QStringLiteral("tap")},
        {RandomEvent::Kind::DoubleTap, QStringLiteral("doubletap")},
        {RandomEvent::Kind::Drag, QStringLiteral("drag")},
        {RandomEvent::Kind::LongPress, QStringLiteral("longpress")},
        {RandomEvent::Kind::Type, QStringLiteral("type")},
        {RandomEvent::Kind::Key, QStringLiteral("key")},
        {RandomEvent::Kind::TabTap, QStringLiteral("tab")},
    };
    return names;
}

QString pointText(QPoint p)
{
    return QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
}

QPoint pointOf(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    // Anything but exactly two comma-separated parts reads as (0,0); a part that is not a number
    // reads as 0.
    return parts.size() == 2 ? QPoint(parts.at(0).toInt(), parts.at(1).toInt()) : QPoint();
}

bool isKeyTyped(const QString &text)
{
    // All-ASCII text is typed key by key; any other character sends the whole text as one input
    // method commit. An empty text counts as ASCII and types nothing.
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

// Where a key goes: the focused widget, else the window itself. Asked again for the release, as
// the press may have moved the focus or closed the screen that had it.
QWidget *keyTarget(QWidget *window)
{
    QWidget *focus = QApplication::focusWidget();
    return focus ? focus : window;
}

void pressKey(QWidget *window, Qt::Key key)
{
    QTest::keyPress(keyTarget(window), key);
    QTest::keyRelease(keyTarget(window), key);
}

void pressCharacter(QWidget *window, char ascii)
{
    QTest::keyPress(keyTarget(window), ascii);
    QTest::keyRelease(keyTarget(window), ascii);
}

// A drag whose finger rests where it went down before it moves (the rest is the finger's own, as
// a long press holds); then as Touch::drag, still before it lifts unless it flings.
void restThenDrag(QWidget *window, const RandomEvent &event)
{
    constexpr int stillBeforeLiftMs = 120;
    Touch::press(window, event.from);
    QTest::qWait(event.restMs);
    // At least one step, so the finger always moves. Move i of n lies i/n of the way: from (0,100)
    // to (200,120) in 4 steps, the first move is at (50,105).
    const int steps = std::max(1, event.steps);
    for (int i = 1; i <= steps; ++i) {
        QTest::qWait(event.stepMs);
        Touch::move(window, event.from + (event.to - event.from) * i / steps);
    }
    // Without a fling the finger stays still 120 ms at the end, so it lifts after it has stopped.
    if (!event.fling)
        QTest::qWait(stillBeforeLiftMs);
    Touch::release(window, event.to);
}

} // namespace

QString RandomEvent::toLine() const
{
    const auto name = std::find_if(kindNames().cbegin(), kindNames().cend(),
                                   [this](const auto &entry) { return entry.first == kind; });
    // The kind's word comes first, then only the fields that kind uses; pauseMs ends every line,
    // e.g. "longpress at=10,40 holdMs=700 pauseMs=120".
    QStringList fields{name->second};
    switch (kind) {
    case Kind::Tap:
    case Kind::DoubleTap:
        fields << QStringLiteral("at=") + pointText(from);
        break;
    case Kind::Drag:
        fields << QStringLiteral("from=") + pointText(from) << QStringLiteral("to=") + pointText(to)
               << QStringLiteral("steps=%1").arg(steps) << QStringLiteral("stepMs=%1").arg(stepMs)
               << QStringLiteral("fling=%1").arg(fling ? 1 : 0) << QStringLiteral("restMs=%1").arg(restMs);
        break;
    case Kind::LongPress:
        fields << QStringLiteral("at=") + pointText(from) << QStringLiteral("holdMs=%1").arg(holdMs);
        break;
    case Kind::Type:
        // Percent-encoding keeps spaces and non-ASCII out of the line, so the typed single space
        // and the Chinese texts survive fromLine's split on spaces.
        fields << QStringLiteral("text=") + QString::fromLatin1(QUrl::toPercentEncoding(text));
        break;
    case Kind::Key:
        // Hexadecimal without padding, so Qt::Key_Escape becomes key=0x1000000; fromLine reads it
        // back in base 16.
        fields << QStringLiteral("key=0x%1").arg(key, 0, 16);
        break;
    case Kind::TabTap:
        fields << QStringLiteral("tab=%1").arg(tab) << QStringLiteral("at=") + pointText(from);
        break;
    }
    fields << QStringLiteral("pauseMs=%1").arg(pauseMs);
    return fields.join(QLatin1Char(' '));
}

std::optional<RandomEvent> RandomEvent::fromLine(const QString &line)
{
    // An empty line or an unknown first word gives nullopt. Unknown fields are skipped and absent
    // ones keep their defaults, so tab stays -1.
    const QStringList fields = line.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (fields.isEmpty())
        return std::nullopt;
    const auto kind = std::find_if(kindNames().cbegin(), kindNames().cend(),
                                   [&fields](const auto &entry) { return entry.second == fields.first(); });
    if (kind == kindNames().cend())
        return std::nullopt;
    RandomEvent event;
    event.kind = kind->first;
    for (const QString &field : fields.mid(1)) {
        const QString name = field.section(QLatin1Char('='), 0, 0);
        // Everything after the first '=' is the value; a field without '=' gets an empty value,
        // which reads as 0.
        const QString value = field.section(QLatin1Char('='), 1);
        if (name == QLatin1String("at") || name == QLatin1String("from"))
            event.from = pointOf(value);
        else if (name == QLatin1String("to"))
            event.to = pointOf(value);
        else if (name == QLatin1String("steps"))
            event.steps = value.toInt();
        else if (name == QLatin1String("stepMs"))
            event.stepMs = value.toInt();
        else if (name == QLatin1String("fling"))
            event.fling = value == QLatin1String("1");
        else if (name == QLatin1String("restMs"))
            event.restMs = value.toInt();
        else if (name == QLatin1String("holdMs"))
            event.holdMs = value.toInt();
        else if (name == QLatin1String("text"))
            event.text = QUrl::fromPercentEncoding(value.toLatin1());
        else if (name == QLatin1String("key"))
            event.key = value.toInt(nullptr, 16);
        else if (name == QLatin1String("tab"))
            event.tab = value.toInt();
        else if (name == QLatin1String("pauseMs"))
            event.pauseMs = value.toInt();
    }
    return event;
}

RandomInput::RandomInput(quint32 seed, QSize window, int tabCount, int barHeight)
    : m_random(seed), m_window(window), m_tabCount(tabCount), m_barHeight(barHeight)
{
}

QPoint RandomInput::tabPoint(int index) const
{
    // The bar splits into equal cells, and the point is a cell's centre at mid-bar height: 390
    // wide with 5 tabs and a 50-high bar puts tab 2 at (195, height - 25).
    const qreal width = qreal(m_window.width()) / m_tabCount;
    return QPoint(int(width * (index + 0.5)), m_window.height() - m_barHeight / 2);
}

QPoint RandomInput::anywhere()
{
    const int w = m_window.width();
    const int h = m_window.height();
    // Upper bounds are exclusive. 12% land near the top-left corner (x 5 to 49, y 22 to 61), 10%
    // along that band at any x, 14% in the bottom 216 points, 64% anywhere at least 1 point
    // inside.
    const int area = m_random.bounded(100);
    // The navigation bar ("<", the bar's buttons) and the keyboard's place get more than their
    // share of the touches: that is where screens go and keys type.
    if (area < 12)
        return QPoint(m_random.bounded(5, 50), m_random.bounded(22, 62));
    if (area < 22)
        return QPoint(m_random.bounded(1, w - 1), m_random.bounded(22, 62));
    if (area < 36)
        return QPoint(m_random.bounded(1, w - 1), m_random.bounded(h - 216, h - 1));
    return QPoint(m_random.bounded(1, w - 1), m_random.bounded(1, h - 1));
}

RandomEvent RandomInput::drag()
{
    const int w = m_window.width();
    const int h = m_window.height();
    RandomEvent event;
    event.kind = RandomEvent::Kind::Drag;
    // 40% back swipes, 30% mostly horizontal drags either way, 30% mostly vertical ones; a third
    // of the back swipes rest 150 to 449 ms first.
    const int shape = m_random.bounded(100);
    if (shape < 40) {
        // A back swipe, from anywhere down the edge it may start at: over the bar, a list's rows,
        // a pager. Now and then the finger rests first, long enough for a list under it to hand
        // its held-back press to the row.
        event.from = QPoint(m_random.bounded(0, int(NavigationController::Style::edgeWidth) + 1),
                            m_random.bounded(22, h - 60));
        event.to =
            QPoint(event.from.x() + m_random.bounded(20, w - 20), event.from.y() + m_random.bounded(-30, 31));
        if (m_random.bounded(3) == 0)
            event.restMs = m_random.bounded(150, 450);
    } else if (shape < 70) {
        event.from = anywhere();
        const int dx = m_random.bounded(30, w - 40) * (m_random.bounded(2) ? 1 : -1);
        event.to = event.from + QPoint(dx, m_random.bounded(-20, 21));
    } else {
        event.from = anywhere();
        const int dy = m_random.bounded(20, h - 100) * (m_random.bounded(2) ? 1 : -1);
        event.to = event.from + QPoint(m_random.bounded(-20, 21), dy);
    }
    // Only the end is clamped, to 1 point inside the window; a back swipe may still start at x 0.
    event.to.setX(std::clamp(event.to.x(), 1, w - 2));
    event.to.setY(std::clamp(event.to.y(), 1, h - 2));
    // Every drag then draws 3 to 20 steps, 4 to 30 ms apart, and a fling at even odds. These draws
    // follow the shape's, which fixes a seed's sequence.
    event.steps = m_random.bounded(3, 21);
    event.stepMs = m_random.bounded(4, 31);
    event.fling = m_random.bounded(2) == 1;
    return event;
}

RandomEvent RandomInput::leaving()
{
    RandomEvent event;
    // Three ways at equal odds. The back swipe always flings level, to 55 to 89% of the width: 60%
    // of a 400-wide window gives x 240.
    const int way = m_random.bounded(3);
    if (way == 0) {
        event.kind = RandomEvent::Kind::Tap; // where "<" sits in the bar
        event.from = QPoint(m_random.bounded(10, 36), m_random.bounded(30, 56));
    } else if (way == 1) {
        event.kind = RandomEvent::Kind::Drag;
        event.from = QPoint(m_random.bounded(0, int(NavigationController::Style::edgeWidth) + 1),
                            m_random.bounded(80, m_window.height() - 80));
        event.to = QPoint(m_window.width() * m_random.bounded(55, 90) / 100, event.from.y());
        event.steps = m_random.bounded(4, 11);
        event.stepMs = m_random.bounded(8, 17);
        event.fling = true;
    } else {
        event.kind = RandomEvent::Kind::TabTap;
        event.tab = m_random.bounded(m_tabCount);
        event.from = tabPoint(event.tab);
    }
    event.pauseMs = m_random.bounded(30, 600);
    return event;
}

bool RandomInput::startsAtLeftEdge(const RandomEvent &event)
{
    // edgeWidth itself counts as the edge, and the drag must head right; a leftward drag from the
    // edge does not count.
    return event.kind == RandomEvent::Kind::Drag &&
           event.from.x() <= NavigationController::Style::edgeWidth && event.to.x() > event.from.x();
}

RandomEvent RandomInput::next()
{
    // A pending leaving event is returned before anything new is drawn, so it always directly
    // follows its tap.
    if (m_leaving) {
        const RandomEvent leave = *m_leaving;
        m_leaving.reset();
        return leave;
    }
    RandomEvent event;
    // 8% of events start such a pair. The leaving event is drawn now, so its draws precede the
    // next event's.
    if (m_random.bounded(100) < 8) {
        // A screen left soon after it was opened: the finger rests half the wait after the tap
        // and the walk the other half.
        event.kind = RandomEvent::Kind::Tap;
        event.from = anywhere();
        event.pauseMs = m_random.bounded(50, 1501);
        m_leaving = leaving();
        return event;
    }
    // Shares: tap 34%, double tap 8%, drag 20%, long press 4% (held 500 to 1599 ms), typing 10%,
    // key 10%, tab tap 14%.
    const int what = m_random.bounded(100);
    if (what < 34) {
        event.kind = RandomEvent::Kind::Tap;
        event.from = anywhere();
    } else if (what < 42) {
        event.kind = RandomEvent::Kind::DoubleTap;
        event.from = anywhere();
    } else if (what < 62) {
        event = drag();
    } else if (what < 66) {
        event.kind = RandomEvent::Kind::LongPress;
        event.from = anywhere();
        event.holdMs = m_random.bounded(500, 1600);
    } else if (what < 76) {
        event.kind = RandomEvent::Kind::Type;
        event.text = typedTexts().at(m_random.bounded(int(typedTexts().size())));
    } else if (what < 86) {
        event.kind = RandomEvent::Kind::Key;
        event.key = pressedKeys().at(m_random.bounded(int(pressedKeys().size())));
    } else {
        event.kind = RandomEvent::Kind::TabTap;
        event.tab = m_random.bounded(m_tabCount);
        event.from = tabPoint(event.tab);
    }
    // Mostly a hasty finger; now and then one that waits for a page to load.
    const int rest = m_random.bounded(100);
    // 70% wait 30 to 299 ms, 25% 300 to 899 ms, 5% 900 to 1999 ms.
    event.pauseMs = rest < 70   ? m_random.bounded(30, 300)
                    : rest < 95 ? m_random.bounded(300, 900)
                                : m_random.bounded(900, 2000);
    return event;
}

void RandomInput::perform(QWidget *window, const RandomEvent &event)
{
    switch (event.kind) {
    case RandomEvent::Kind::Tap:
    // A tab tap uses only its point here; the index is kept for the line.
    case RandomEvent::Kind::TabTap:
        Touch::tapAt(window, event.from);
        break;
    case RandomEvent::Kind::DoubleTap:
        Touch::doubleTap(window, event.from);
        break;
    case RandomEvent::Kind::Drag:
        // Only a rested drag takes the local path; the rest go to Touch::drag with at least one
        // step.
        if (event.restMs > 0)
            restThenDrag(window, event);
        else
            Touch::drag(window, event.from, event.to, std::max(1, event.steps), event.stepMs, event.fling);
        break;
    case RandomEvent::Kind::LongPress:
        Touch::longPress(window, event.from, event.holdMs);
        break;
    case RandomEvent::Kind::Type:
        if (isKeyTyped(event.text)) {
            for (QChar c : event.text)
                pressCharacter(window, char(c.unicode()));
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(event.text);
            QApplication::sendEvent(keyTarget(window), &commit);
        }
        break;
    case RandomEvent::Kind::Key:
        pressKey(window, Qt::Key(event.key));
        break;
    }
    QTest::qWait(event.pauseMs);
}
