#include "platform/services/NotificationCenter.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>
#include <memory>

namespace {

const QString kNotice = QStringLiteral("UIKeyboardWillHideNotification");

// Posts the notice when it goes: a focused field taken down with its screen does the same.
class PostsWhenGone : public QObject
{
public:
    PostsWhenGone(NotificationCenter &center, QObject *parent) : QObject(parent), m_center(center) {}
    ~PostsWhenGone() override { m_center.post(kNotice); }

private:
    NotificationCenter &m_center;
};

// The same as a widget's layout, which ~QWidget deletes before it emits destroyed.
class PostingLayout : public QVBoxLayout
{
public:
    PostingLayout(NotificationCenter &center, QWidget *parent) : QVBoxLayout(parent), m_center(center) {}
    ~PostingLayout() override { m_center.post(kNotice); }

private:
    NotificationCenter &m_center;
};

// An observer that answers a notice from its own members, as a screen's board moving itself does.
class BoardLike : public QWidget
{
    Q_OBJECT
public:
    BoardLike(NotificationCenter &center, QStringList &heard, QWidget *parent = nullptr) : QWidget(parent)
    {
        center.addObserver(this, kNotice, [this, &heard](const Notification &) { heard << answer(); });
    }
    virtual QString answer() const { return m_answer; }

private:
    QString m_answer = QStringLiteral("moved");
};

// A class built on one that registers in its constructor.
class DerivedBoard : public BoardLike
{
    Q_OBJECT
public:
    using BoardLike::BoardLike;
    QString answer() const override { return QStringLiteral("derived"); }
};

// Builds an observer under parent with something that posts while it is taken down, and answers
// what to delete to take it down.
using TakeDown = std::function<QWidget *(NotificationCenter &, QStringList &heard, QWidget *parent)>;

} // namespace

Q_DECLARE_METATYPE(TakeDown)

class TestNotificationCenter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void deliversNameObjectAndUserInfo();
    void observerLeavesWhenDestroyed();
    void removeByNameKeepsOtherRegistrations();
    void handlerMayRemoveObserversDuringDelivery();
    void observerBeingDestroyedHearsNothing_data();
    void observerBeingDestroyedHearsNothing();
    void registrationInABaseConstructorKeepsHearing();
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

void TestNotificationCenter::observerBeingDestroyedHearsNothing_data()
{
    QTest::addColumn<TakeDown>("takeDown");
    // ~QWidget deletes the children after emitting destroyed, while the QPointer is still set.
    QTest::newRow("a child goes") << TakeDown([](NotificationCenter &c, QStringList &heard, QWidget *parent) {
        auto *observer = new BoardLike(c, heard, parent);
        new PostsWhenGone(c, new QWidget(observer));
        return observer;
    });
    // The layout goes before destroyed, after the observer's own class has gone.
    QTest::newRow("its layout goes") << TakeDown(
        [](NotificationCenter &c, QStringList &heard, QWidget *parent) {
            auto *observer = new BoardLike(c, heard, parent);
            new PostingLayout(c, observer);
            return observer;
        });
    // A sibling made before it goes first when their parent is deleted: the observer is next.
    QTest::newRow("its parent goes") << TakeDown(
        [](NotificationCenter &c, QStringList &heard, QWidget *parent) {
            new PostsWhenGone(c, parent);
            new BoardLike(c, heard, parent);
            return parent;
        });
}

void TestNotificationCenter::observerBeingDestroyedHearsNothing()
{
    QFETCH(TakeDown, takeDown);
    NotificationCenter center;
    QStringList heard;
    QPointer<QWidget> parent = new QWidget;
    QWidget *doomed = takeDown(center, heard, parent);
    center.post(kNotice);
    QCOMPARE(heard, QStringList{QStringLiteral("moved")});
    heard.clear();
    delete doomed;
    QCOMPARE(heard, QStringList());
    QCOMPARE(center.observerCount(kNotice), 0);
    delete parent.data();
}

void TestNotificationCenter::registrationInABaseConstructorKeepsHearing()
{
    NotificationCenter center;
    QStringList heard;
    DerivedBoard board(center, heard);
    center.post(kNotice);
    center.post(kNotice);
    QCOMPARE(heard, QStringList({QStringLiteral("derived"), QStringLiteral("derived")}));
}

QTEST_MAIN(TestNotificationCenter)
#include "tst_notificationcenter.moc"
