/*
 * Tests ObjectStore's on-disk SQLite store under the TestHome documents folder. Constructing and
 * destroying a store must not create the file. saveContext() creates an empty database, and
 * managedObjectContext() hands back an open connection. Each store keeps its own connection name.
 * A folder at the store path makes opening fail: a warning is logged, lastError() is filled, and
 * each later request retries. A symbolic link at the store path ends up replaced by a regular
 * file, and the link's target is left as it was.
 */
#include "net/store/ObjectStore.h"

#include "TestHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

class TestObjectStore : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void storeIsOpenedOnlyWhenAskedFor();
    void saveContextCreatesAnEmptyStore();
    void twoStoresDoNotShareAConnection();
    void failureToOpenIsLoggedAndReported();
    void aLinkInTheStoresPlaceIsNotWrittenThrough();
};

void TestObjectStore::storeIsOpenedOnlyWhenAskedFor()
{
    // The inner scope destroys the store before the file check, so a file written by either the
    // constructor or the destructor would be caught.
    TestHome home;
    {
        ObjectStore store;
        QCOMPARE(ObjectStore::applicationDocumentsDirectory(), home.documents());
    }
    QVERIFY(!home.exists(QStringLiteral("Documents/TamorVel.sqlite")));
}

void TestObjectStore::saveContextCreatesAnEmptyStore()
{
    TestHome home;
    ObjectStore store;
    store.saveContext();
    QVERIFY(home.exists(QStringLiteral("Documents/TamorVel.sqlite")));
    QCOMPARE(ObjectStore::storePath(), home.documents() + QStringLiteral("/TamorVel.sqlite"));

    const std::optional<QSqlDatabase> context = store.managedObjectContext();
    QVERIFY(context && context->isOpen());
    // sqlite_master lists every schema object, so a count of 0 shows that opening created the file
    // but no tables.
    QSqlQuery tables(QStringLiteral("SELECT count(*) FROM sqlite_master"), *context);
    QVERIFY(tables.next());
    QCOMPARE(tables.value(0).toInt(), 0);
    QVERIFY(!store.lastError());
}

void TestObjectStore::twoStoresDoNotShareAConnection()
{
    TestHome home;
    ObjectStore first;
    {
        // second is destroyed before first is queried again; if the two shared a connection name,
        // closing second would leave first without a usable connection.
        ObjectStore second;
        QVERIFY(second.managedObjectContext());
        QVERIFY(first.managedObjectContext());
        QVERIFY(first.managedObjectContext()->connectionName() !=
                second.managedObjectContext()->connectionName());
    }
    // Closing one leaves the other usable.
    QSqlQuery query(QStringLiteral("SELECT 1"), *first.managedObjectContext());
    QVERIFY(query.next());
}

void TestObjectStore::failureToOpenIsLoggedAndReported()
{
    TestHome home;
    // A folder where the store file should be makes the open fail.
    QVERIFY(QDir().mkpath(ObjectStore::storePath()));
    ObjectStore store;
    // The expected warning has to be registered before saveContext() runs. QTest also fails the
    // test if no matching message arrives, so this both silences and requires the log line.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Unresolved error .*9999")));
    store.saveContext();
    const std::optional<ObjectStore::Error> error = store.lastError();
    QVERIFY(error);
    QCOMPARE(error->domain, QStringLiteral("YOUR_ERROR_DOMAIN"));
    QCOMPARE(error->code, 9999);
    QCOMPARE(error->userInfo.value(QStringLiteral("NSLocalizedDescription")).toString(),
             QStringLiteral("Failed to initialize the application's saved data"));
    QCOMPARE(error->userInfo.value(QStringLiteral("NSLocalizedFailureReason")).toString(),
             QStringLiteral("There was an error creating or loading the application's saved data."));

    // Each later request tries again and says so again.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Unresolved error")));
    // The failed open is not cached: this request tries again, so it logs a second warning and
    // still yields no connection.
    QCOMPARE(store.managedObjectContext(), std::nullopt);
}

void TestObjectStore::aLinkInTheStoresPlaceIsNotWrittenThrough()
{
    QTemporaryDir outside;
    TestHome home;
    const QString victim = outside.filePath(QStringLiteral("victim.sqlite"));
    // The loop runs twice, once with a link to an existing file and once with a dangling link. In
    // both cases the target must end up exactly as it was.
    for (const bool targetExists : {true, false}) {
        QFile::remove(victim);
        if (targetExists) {
            QFile file(victim);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("outside");
        }
        // Removing the store path first clears the regular file left by the previous pass, so that
        // QFile::link can create the link.
        QFile::remove(ObjectStore::storePath());
        QVERIFY(QFile::link(victim, ObjectStore::storePath()));
        {
            ObjectStore store;
            store.saveContext();
            QVERIFY(store.managedObjectContext());
        }
        // These checks run after the store is closed. The store path must now hold a plain file
        // rather than the link. The target still holds "outside" if it existed, and is still
        // absent if it did not.
        QVERIFY(!QFileInfo(ObjectStore::storePath()).isSymLink());
        QVERIFY(QFileInfo(ObjectStore::storePath()).isFile());
        QCOMPARE(QFile::exists(victim), targetExists);
        if (targetExists) {
            QFile file(victim);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), QByteArray("outside"));
        }
    }
}

QTEST_GUILESS_MAIN(TestObjectStore)
#include "tst_objectstore.moc"
