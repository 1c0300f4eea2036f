#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>

class SqliteConnection;

// The application's object store: the SQLite file "TamorVel.sqlite" in the documents folder behind
// one context, opened on the first request for the context and kept for the life of this object.
// The only request comes from saveContext at termination, and nothing stores objects in it, so the
// file is created then and stays empty. Owned by the application delegate; main thread only.
class ObjectStore
{
public:
    // What a failure to open the store reports (and logs as "Unresolved error %@, %@").
    struct Error
    {
        QString domain;
        int code = 0;
        QVariantMap userInfo;
    };

    ObjectStore();
    ~ObjectStore();
    ObjectStore(const ObjectStore &) = delete;
    ObjectStore &operator=(const ObjectStore &) = delete;

    static QString applicationDocumentsDirectory();
    static QString storePath();

    // The store's connection, opening the store (creating the file when absent) while it is not
    // open yet; nothing when it cannot be opened.
    std::optional<QSqlDatabase> managedObjectContext();
    // Saves the context when it has changes (it never has: no part of the application stores
    // objects); taking the context is what creates the store file.
    void saveContext();

    std::optional<Error> lastError() const { return m_lastError; }

private:
    bool openStore();

    std::unique_ptr<SqliteConnection> m_connection;
    std::optional<Error> m_lastError;
};
