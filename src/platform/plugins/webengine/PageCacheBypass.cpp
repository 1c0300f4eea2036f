#include "PageCacheBypass.h"

#include <QMutexLocker>

void PageCacheBypass::clear()
{
    const QMutexLocker locker(&m_lock);
    ++m_clearings;
    m_fresh.clear();
}

void PageCacheBypass::disable()
{
    const QMutexLocker locker(&m_lock);
    m_disabled = true;
}

bool PageCacheBypass::isDisabled() const
{
    const QMutexLocker locker(&m_lock);
    return m_disabled;
}

bool PageCacheBypass::passesCache(const QString &address, Sent *sent) const
{
    const QMutexLocker locker(&m_lock);
    if (!m_disabled && (m_clearings == 0 || m_fresh.contains(address)))
        return false;
    *sent = {address, m_clearings};
    return true;
}

void PageCacheBypass::repliesCame(const QList<Sent> &sent)
{
    const QMutexLocker locker(&m_lock);
    for (const Sent &one : sent)
        if (one.second == m_clearings && m_clearings != 0)
            m_fresh.insert(one.first);
}

PageRequests::PageRequests(PageCacheBypass &bypass, QObject *parent)
    : QWebEngineUrlRequestInterceptor(parent), m_bypass(bypass)
{
}

void PageRequests::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    PageCacheBypass::Sent sent;
    if (!m_bypass.passesCache(info.requestUrl().toString(QUrl::RemoveFragment), &sent))
        return;
    // The engine's cache takes a request that asks for no cached copy to the server, and keeps
    // the answer for the requests after it.
    info.setHttpHeader(QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("no-cache"));
    m_sent.append(sent);
}

void PageRequests::loadStarted()
{
    m_sent.clear();
}

void PageRequests::loadFinished(bool ok)
{
    // A page loads when every part it asked for has been answered.
    if (ok)
        m_bypass.repliesCame(m_sent);
    m_sent.clear();
}
