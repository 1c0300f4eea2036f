#pragma once

#include <QObject>
#include <QPointer>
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
// An observer is a QObject; its registrations end by themselves when it is destroyed.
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
        QString name;
        Handler handler;
        quint64 id;
    };
    void prune();
    std::vector<Entry> m_entries;
    quint64 m_nextId = 1;
};
