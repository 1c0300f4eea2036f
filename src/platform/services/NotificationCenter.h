#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <vector>

// A posted notification: a name, an optional object (a QObject* or a value such as "left") and
// a user-info map.
struct Notification
{
    QString name;
    QVariant object;
    QVariantMap userInfo;

    // The object as a QObject when one was posted.
    QObject *sender() const { return object.value<QObject *>(); }
};

// Process-wide broadcast by name, delivered synchronously on the posting thread (the main thread).
// An observer is a QObject; its registrations end by themselves as soon as its destruction begins,
// so a notice posted while it is taken down (a focus lost as its children go) never reaches it.
class NotificationCenter : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<void(const Notification &)>;

    static NotificationCenter &defaultCenter();

    void addObserver(QObject *observer, const QString &name, Handler handler);
    // Removes the observer's registrations for name, or all of them when name is empty.
    void removeObserver(QObject *observer, const QString &name = QString());
    void post(const QString &name, const QVariant &object = QVariant(), const QVariantMap &userInfo = {});
    void post(const QString &name, QObject *object, const QVariantMap &userInfo = {});

    int observerCount(const QString &name) const;

private:
    struct Entry
    {
        QPointer<QObject> observer;
        const QObject *key; // the observer's address, compared only, for an observer going away
        QString name;
        Handler handler;
        quint64 id;
        const QMetaObject *type; // the most derived class seen of the observer
    };
    // Whether the entry's observer is whole: not destroyed, not in a destructor, not among the
    // children of an object being destroyed.
    static bool isWhole(Entry &entry);
    void forget(const QObject *observer);
    std::vector<Entry> m_entries;
    QSet<const QObject *> m_watched; // observers whose destroyed is connected
    quint64 m_nextId = 1;
};
