/*
 * Reads provinces and cities from a SQLite file kept in the documents folder.
 * copySqliteDBToDocument puts the bundled copy there once, and every query opens its own read-only
 * connection through openDatabase, which closes when the call returns. Each lookup takes one name
 * or ID and returns one column of the matching row. setPromarysAndCitiesArray builds the whole
 * province-to-cities list.
 */
#include "AreaAndCityHelper.h"

#include "net/store/SqliteConnection.h"
#include "platform/services/AppPaths.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QStringList>
#include <QVariantMap>

#include <memory>

namespace {
// The copied database, opened read-only; nothing when it is missing or will not open.
std::unique_ptr<SqliteConnection> openDatabase()
{
    const QString path = AreaAndCityHelper::databasePath();
    // A missing file returns nothing without any attempt to open it.
    if (!QFileInfo::exists(path))
        return nullptr;
    auto connection = std::make_unique<SqliteConnection>(path, SqliteConnection::Mode::ReadOnly);
    if (!connection->isOpen())
        return nullptr;
    return connection;
}

std::optional<QString> lookup(const QString &statement, const QString &argument)
{
    const std::unique_ptr<SqliteConnection> connection = openDatabase();
    if (!connection)
        return std::nullopt;
    QSqlQuery query(connection->database());
    query.setForwardOnly(true);
    if (!query.prepare(statement))
        return std::nullopt;
    query.addBindValue(argument);
    if (!query.exec())
        return std::nullopt;
    // With several matching rows the last one wins. With no rows, or on any failure, the result is
    // nothing, and callers cannot tell these cases apart.
    std::optional<QString> last;
    while (query.next())
        last = query.value(0).toString();
    return last;
}

QStringList cityNames(const QSqlDatabase &db, qlonglong proId)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    QStringList names;
    // On a failed prepare or exec the list is empty, so the province shows with no cities.
    if (!query.prepare(QStringLiteral("SELECT ID,cityName FROM city WHERE ProID=?;")))
        return names;
    query.addBindValue(proId);
    if (query.exec()) {
        while (query.next())
            names << query.value(1).toString();
    }
    return names;
}
} // namespace

QString AreaAndCityHelper::databasePath()
{
    return AppPaths::documentFile(QStringLiteral("/tamorAddressList.db"));
}

bool AreaAndCityHelper::copySqliteDBToDocument()
{
    const QString target = databasePath();
    // An existing file is kept as it is; the bundled database is never copied over it.
    if (QFileInfo::exists(target))
        return true;
    // QFile::copy writes a temporary file and renames it, so a broken copy never looks finished.
    return QFile::copy(resourcePath(), target);
}

QVariantList AreaAndCityHelper::setPromarysAndCitiesArray()
{
    QVariantList result;
    const std::unique_ptr<SqliteConnection> connection = openDatabase();
    if (!connection)
        return result;
    QStringList ids;
    QStringList names;
    {
        QSqlQuery query(connection->database());
        query.setForwardOnly(true);
        if (!query.exec(QStringLiteral("SELECT proID,proName FROM promary;")))
            return result;
        while (query.next()) {
            ids << query.value(0).toString();
            names << query.value(1).toString();
        }
    }
    for (qsizetype i = 0; i < ids.size(); ++i)
        result << QVariantMap{{names.at(i), cityNames(connection->database(), ids.at(i).toLongLong())}};
    return result;
}

std::optional<QString> AreaAndCityHelper::proIDWithProName(const QString &proName)
{
    // Returns the ID as text, or nothing when no row has this name.
    return lookup(QStringLiteral("SELECT proID FROM promary WHERE proName=?;"), proName);
}

std::optional<QString> AreaAndCityHelper::cityIDWithCityName(const QString &cityName)
{
    return lookup(QStringLiteral("SELECT ID FROM city WHERE cityName=?;"), cityName);
}

std::optional<QString> AreaAndCityHelper::cityNameWithCityID(const QString &cityId)
{
    return lookup(QStringLiteral("SELECT cityName FROM city WHERE ID=?;"), cityId);
}

std::optional<QString> AreaAndCityHelper::proNameWithProID(const QString &proId)
{
    return lookup(QStringLiteral("SELECT proName FROM promary WHERE proID=?;"), proId);
}
