#include "NotificationCenter.h"

#include "Teardown.h"

#include <QMetaObject>

#include <algorithm>

NotificationCenter &NotificationCenter::defaultCenter()
{
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(QObject *observer, const QString &name, Handler handler)
{
    if (!observer || !handler || Teardown::isUnderway(observer))
        return;
    m_entries.push_back(
        Entry{observer, observer, name, std::move(handler), m_nextId++, observer->metaObject()});
    // ~QWidget emits destroyed before it deletes the widget's children, whose going (a focused
    // field among them) may post; ~QObject clears the QPointer only later. So the registrations
    // end on destroyed, by address: the QPointer is still set at that point.
    // One clean-up hook per observer, however many names it observes and however often.
    if (!m_watched.contains(observer)) {
        m_watched.insert(observer);
        connect(observer, &QObject::destroyed, this, [this, observer] { forget(observer); });
    }
}

void NotificationCenter::removeObserver(QObject *observer, const QString &name)
{
    std::erase_if(m_entries, [&](const Entry &e) {
        return e.observer.isNull() || (e.key == observer && (name.isEmpty() || e.name == name));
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
        if (it == m_entries.end() || !isWhole(*it))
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

bool NotificationCenter::isWhole(Entry &entry)
{
    QObject *observer = entry.observer.data();
    if (!observer || Teardown::isUnderway(observer))
        return false;
    // Before destroyed, a destructor has already run when the observer's class has unwound to one
    // of its bases (C++ makes a virtual call from within a destructor answer for the destructor's
    // class): the subclass's members are gone, though ~QWidget has not reached destroyed yet (its
    // layout and its own focus go first). A registration made in a base class's constructor
    // learns the final class on the way.
    const QMetaObject *now = observer->metaObject();
    if (now == entry.type || now->inherits(entry.type)) {
        entry.type = now;
        return true;
    }
    return false;
}

void NotificationCenter::forget(const QObject *observer)
{
    m_watched.remove(observer);
    std::erase_if(m_entries, [observer](const Entry &e) { return e.key == observer || e.observer.isNull(); });
}
