#pragma once

#include "net/request/RequestQueue.h"

#include <QTest>

#include <optional>

// Waits for checks that something does not happen.
namespace Waits {

// Runs events for ms while the condition holds; stops at once when it breaks. True when it held
// the whole time. A plain sleep would wait out the full time even after the fault showed.
template <typename Condition> bool holdsFor(int ms, Condition condition)
{
    return !QTest::qWaitFor([&condition] { return !condition(); }, ms);
}

// Whether every request the app sent has been answered and its reply handled. A screen that
// rebuilds a list on a reply drops a touch under way, as a rebuilt list does on the phone: tests
// that tap rows wait for this first.
inline bool repliesHandled()
{
    return RequestQueue::sentCount() == 0 && RequestQueue::waitingCount() == 0;
}

// What an asynchronous call hands its callback, waiting for it up to ms; nothing when no answer
// came. ask(context, done) starts the call; the context goes when the wait ends.
template <typename T, typename Ask> std::optional<T> answerOf(Ask ask, int ms = 15000)
{
    QObject context;
    std::optional<T> answer;
    ask(&context, [&answer](const T &value) { answer = value; });
    QTest::qWaitFor([&answer] { return answer.has_value(); }, ms);
    return answer;
}

} // namespace Waits
