/*
 * Starts the local server for a test, points the app configuration at it and can shorten the
 * request queue's timeout until the fixture is destroyed. RequestMatch builds named tests on
 * recorded requests, which combine with | into one match whose name joins both. nothingSentFor
 * uses a match to check that no such request arrives during a span of time.
 */
#include "ServerFixture.h"

#include <optional>

#include "Waits.h"

#include "net/request/FormRequest.h"
#include "net/request/RequestQueue.h"
#include "net/request/SessionClient.h"
#include "platform/services/AppConfig.h"

ServerFixture::ServerFixture(int deadlineMs)
{
    // Started before its URL is read, so the configuration gets the address it actually listens
    // on.
    m_server.start();
    AppConfig::instance().setServerBase(m_server.serverUrl());
    // Zero or a negative deadline leaves the queue's current timeout as it is.
    if (deadlineMs > 0)
        RequestQueue::setTimeout(deadlineMs);
}

ServerFixture::~ServerFixture()
{
    // Restored even when the constructor never changed it.
    RequestQueue::setTimeout(RequestQueue::kDefaultTimeout);
}

QString ServerFixture::samplesFolder()
{
    return QStringLiteral(TAMOR_SOURCE_DIR "/testserver/samples");
}

RequestMatch::RequestMatch(QString name, std::function<bool(const RecordedRequest &)> test)
    : m_name(std::move(name)), m_test(std::move(test))
{
}

RequestMatch RequestMatch::action(const QString &code)
{
    return actions({code});
}

RequestMatch RequestMatch::actions(const QStringList &codes)
{
    return {QStringLiteral("Action ") + codes.join(QStringLiteral(", ")),
            [codes](const RecordedRequest &r) { return codes.contains(r.action()); }};
}

RequestMatch RequestMatch::path(const QString &path)
{
    return {path, [path](const RecordedRequest &r) {
                // "/media/" matches "/media/upload" and "/media/a.jpg"; "/media/upload" matches
                // only itself.
                return path.endsWith(QLatin1Char('/')) ? r.path.startsWith(path) : r.path == path;
            }};
}

RequestMatch RequestMatch::actionWith(const QString &code, const QString &key, const QVariant &value)
{
    return {QStringLiteral("Action %1 with %2=%3").arg(code, key, value.toString()),
            [code, key, value](const RecordedRequest &r) {
                // Both sides are compared as strings, so a value of 7 matches a Param value of
                // "7".
                return r.action() == code && r.param().value(key).toString() == value.toString();
            }};
}

RequestMatch operator|(const RequestMatch &a, const RequestMatch &b)
{
    // The name reads, for example, "Action A, B or /media/".
    return {a.m_name + QStringLiteral(" or ") + b.m_name,
            [a, b](const RecordedRequest &r) { return a.matches(r) || b.matches(r); }};
}

bool ServerFixture::nothingSentFor(const RequestMatch &what, int ms)
{
    // Only requests from this index on count; those recorded before the call are ignored.
    const qsizetype before = m_server.requestCount();
    const auto arrived = [this, &what, before]() -> std::optional<RecordedRequest> {
        const QList<RecordedRequest> requests = m_server.requests();
        for (qsizetype i = before; i < requests.size(); ++i)
            if (what.matches(requests.at(i)))
                return requests.at(i);
        return std::nullopt;
    };
    if (Waits::holdsFor(ms, [&arrived] { return !arrived(); }))
        return true;
    // holdsFor failed, so a later scan finds a matching request, since recorded requests only
    // accumulate.
    const RecordedRequest request = *arrived();
    qWarning("%s was sent: %s %s", qPrintable(what.name()), qPrintable(request.method),
             qPrintable(request.path));
    return false;
}
