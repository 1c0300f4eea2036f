/*
 * Opens a SQLite file on a Qt connection named "tamor-" plus a fresh UUID, so instances never
 * share a name. A failed open is not raised: isOpen reports it.
 */
#include "SqliteConnection.h"

#include <QUuid>

SqliteConnection::SqliteConnection(const QString &path, Mode mode)
    : m_name(QStringLiteral("tamor-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    m_db.setDatabaseName(path);
    if (mode == Mode::ReadOnly)
        m_db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    m_db.open();
}

SqliteConnection::~SqliteConnection()
{
    m_db.close();
    m_db = QSqlDatabase(); // the last handle must go before the name is unregistered
    QSqlDatabase::removeDatabase(m_name);
}
