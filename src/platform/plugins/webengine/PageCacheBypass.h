#pragma once

#include <QMutex>
#include <QSet>
#include <QString>
#include <QWebEngineUrlRequestInterceptor>

// The page cache as the app clears and disables it. The engine's own clearing and switching of
// the cache stall loads started while they run, and give no word when they end: about one load in
// four right after a clearing never finished. So the clearings the app makes before its pages ask
// nothing of the engine: after a clearing each address's next request goes past the cache to the
// server, whose answer replaces what the cache held (later requests may use it again, as after a
// real clearing); once the cache is disabled every request goes past it.
class PageCacheBypass : public QWebEngineUrlRequestInterceptor
{
    Q_OBJECT
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    // Whatever the cache holds is stale from now on.
    void clear();
    // No request is answered from the cache from now on.
    void disable();
    bool isDisabled() const;

    // Sends the request past the cache when what the cache holds for it is stale.
    void interceptRequest(QWebEngineUrlRequestInfo &info) override;

private:
    mutable QMutex m_lock; // the engine calls from its own thread in some versions
    bool m_cleared = false;
    bool m_disabled = false;
    // The addresses fetched from the server since the last clearing.
    QSet<QString> m_fresh;
};
