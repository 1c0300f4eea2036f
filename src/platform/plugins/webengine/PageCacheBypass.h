#pragma once

#include <QList>
#include <QMutex>
#include <QPair>
#include <QSet>
#include <QString>
#include <QWebEngineUrlRequestInterceptor>

// The page cache as the app clears and disables it. The engine's own clearing and switching of
// the cache stall loads started while they run, and give no word when they end: about one load in
// four right after a clearing never finished. So the clearings the app makes before its pages ask
// nothing of the engine: after a clearing each address's requests go past the cache to the server
// until one of its replies has come, which replaces what the cache held (later requests may use it
// again, as after a real clearing); once the cache is disabled every request goes past it.
class PageCacheBypass
{
public:
    // Whatever the cache holds is stale from now on.
    void clear();
    // No request is answered from the cache from now on.
    void disable();
    bool isDisabled() const;

    // A request sent past the cache: its address and the clearing it was sent after.
    using Sent = QPair<QString, quint64>;
    // Whether a request for the address must go past the cache; if so, sent is what to report
    // once its reply has come.
    bool passesCache(const QString &address, Sent *sent) const;
    // The replies to these requests have come: their addresses are fresh, unless the cache was
    // cleared again after they were sent.
    void repliesCame(const QList<Sent> &sent);

private:
    mutable QMutex m_lock; // the engine may call interceptors from its own thread
    quint64 m_clearings = 0;
    bool m_disabled = false;
    // The addresses whose replies have come since the last clearing.
    QSet<QString> m_fresh;
};

// One page's requests: each one that must go past the cache is sent so, and the page's replies are
// reported to the bypass when its load has finished (a load stopped or failed reports none, so
// what the cache holds for those addresses stays stale).
class PageRequests : public QWebEngineUrlRequestInterceptor
{
    Q_OBJECT
public:
    PageRequests(PageCacheBypass &bypass, QObject *parent);

    void interceptRequest(QWebEngineUrlRequestInfo &info) override;
    void loadStarted();
    void loadFinished(bool ok);

private:
    PageCacheBypass &m_bypass;
    QList<PageCacheBypass::Sent> m_sent;
};
