#include "PageCacheBypass.h"

#include <QMutexLocker>

void PageCacheBypass::clear()
{
    const QMutexLocker locker(&m_lock);
    m_cleared = true;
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

void PageCacheBypass::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    const QString address = info.requestUrl().toString(QUrl::RemoveFragment);
    const QMutexLocker locker(&m_lock);
    if (!m_disabled) {
        if (!m_cleared || m_fresh.contains(address))
            return;
        m_fresh.insert(address);
    }
    // The engine's cache takes a request that asks for no cached copy to the server, and keeps
    // the answer for the requests after it.
    info.setHttpHeader(QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("no-cache"));
}
