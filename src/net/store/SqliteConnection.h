#pragma once

#include <QSqlDatabase>
#include <QString>

// One SQLite connection under a name of its own, so callers on any thread never share or clash
// over Qt's named connections. Closed and unregistered when it goes out of scope.
class SqliteConnection
{
public:
    enum class Mode
    {
        ReadOnly,
        ReadWriteCreate
    };

    SqliteConnection(const QString &path, Mode mode);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection &) = delete;
    SqliteConnection &operator=(const SqliteConnection &) = delete;

    bool isOpen() const { return m_db.isOpen(); }
    QSqlDatabase database() const { return m_db; }
    QString connectionName() const { return m_name; }

private:
    QString m_name;
    QSqlDatabase m_db;
};
