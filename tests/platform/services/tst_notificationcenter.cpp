#include "platform/services/NotificationCenter.h"

#include <QTest>

#include <memory>

class TestNotificationCenter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void deliversNameObjectAndUserInfo();
    void observerLeavesWhenDestroyed();
    void removeByNameKeepsOtherRegistrations();
    void handlerMayRemoveObserversDuringDelivery();
};

void TestNotificationCenter::deliversNameObjectAndUserInfo()
{
    NotificationCenter center;
    QObject observer;
    QList<Notification> seen;
    center.addObserver(&observer, QStringLiteral("changeVC"), [&](const Notification &n) { seen << n; });
    center.post(QStringLiteral("changeVC"), QVariant(QStringLiteral("left")), {{QStringLiteral("k"), 1}});
    center.post(QStringLiteral("other"));
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen.first().name, QStringLiteral("changeVC"));
    QCOMPARE(seen.first().object.toString(), QStringLiteral("left"));
    QCOMPARE(seen.first().userInfo.value(QStringLiteral("k")).toInt(), 1);

    QObject poster;
    center.post(QStringLiteral("changeVC"), &poster);
    QCOMPARE(seen.last().sender(), &poster);
}

void TestNotificationCenter::observerLeavesWhenDestroyed()
{
    NotificationCenter center;
    int calls = 0;
    auto observer = std::make_unique<QObject>();
    center.addObserver(observer.get(), QStringLiteral("themeSkinNot"),
                       [&](const Notification &) { ++calls; });
    QCOMPARE(center.observerCount(QStringLiteral("themeSkinNot")), 1);
    observer.reset();
    center.post(QStringLiteral("themeSkinNot"));
    QCOMPARE(calls, 0);
    QCOMPARE(center.observerCount(QStringLiteral("themeSkinNot")), 0);
}

void TestNotificationCenter::removeByNameKeepsOtherRegistrations()
{
    NotificationCenter center;
    QObject observer;
    QStringList seen;
    center.addObserver(&observer, QStringLiteral("a"), [&](const Notification &n) { seen << n.name; });
    center.addObserver(&observer, QStringLiteral("b"), [&](const Notification &n) { seen << n.name; });
    center.removeObserver(&observer, QStringLiteral("a"));
    center.post(QStringLiteral("a"));
    center.post(QStringLiteral("b"));
    QCOMPARE(seen, QStringList{QStringLiteral("b")});
    center.removeObserver(&observer);
    center.post(QStringLiteral("b"));
    QCOMPARE(seen.size(), 1);
}

void TestNotificationCenter::handlerMayRemoveObserversDuringDelivery()
{
    NotificationCenter center;
    QObject first;
    auto second = std::make_unique<QObject>();
    int secondCalls = 0;
    center.addObserver(&first, QStringLiteral("n"), [&](const Notification &) { second.reset(); });
    center.addObserver(second.get(), QStringLiteral("n"), [&](const Notification &) { ++secondCalls; });
    center.post(QStringLiteral("n"));
    QCOMPARE(secondCalls, 0);
}

QTEST_GUILESS_MAIN(TestNotificationCenter)
#include "tst_notificationcenter.moc"
