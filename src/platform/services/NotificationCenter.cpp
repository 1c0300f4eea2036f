#include "NotificationCenter.h"

#include <algorithm>

NotificationCenter &NotificationCenter::defaultCenter()
{
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(QObject *observer, const QString &name, Handler handler)
{
    if (!observer || !handler)
        return;
    // One clean-up hook per observer, however many names it observes.
    const bool known = std::any_of(m_entries.begin(), m_entries.end(),
                                   [observer](const Entry &e) { return e.observer == observer; });
    m_entries.push_back(Entry{observer, name, std::move(handler), m_nextId++});
    if (!known)
        connect(observer, &QObject::destroyed, this, [this] { prune(); });
}

void NotificationCenter::removeObserver(QObject *observer, const QString &name)
{
    std::erase_if(m_entries, [&](const Entry &e) {
        return e.observer.isNull() || (e.observer == observer && (name.isEmpty() || e.name == name));
    });
}

void NotificationCenter::post(const QString &name, const QVariant &object, const QVariantMap &userInfo)
{
    const Notification note{name, object, userInfo};
    // Handlers may add or remove observers while we deliver: work from a snapshot of ids and look
    // each one up again before calling it.
    std::vector<quint64> ids;
    for (const Entry &e : m_entries) {
        if (e.name == name && !e.observer.isNull())
            ids.push_back(e.id);
    }
    for (quint64 id : ids) {
        auto it =
            std::find_if(m_entries.begin(), m_entries.end(), [id](const Entry &e) { return e.id == id; });
        if (it == m_entries.end() || it->observer.isNull())
            continue;
        const Handler handler = it->handler; // the entry may go away during the call
        handler(note);
    }
}

void NotificationCenter::post(const QString &name, QObject *object, const QVariantMap &userInfo)
{
    post(name, QVariant::fromValue(object), userInfo);
}

int NotificationCenter::observerCount(const QString &name) const
{
    return int(std::count_if(m_entries.begin(), m_entries.end(),
                             [&](const Entry &e) { return e.name == name && !e.observer.isNull(); }));
}

void NotificationCenter::prune()
{
    std::erase_if(m_entries, [](const Entry &e) { return e.observer.isNull(); });
}
