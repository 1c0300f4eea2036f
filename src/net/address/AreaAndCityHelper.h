#pragma once

#include <QString>
#include <QVariantList>

#include <optional>

// The read-only province and city database that the profile editor's picker reads: tables
// promary(proID, proName) and city(ID, cityName, ProID), shipped as a resource and copied into the
// documents folder at start-up. Each call opens the copy, runs its queries and closes it again;
// names and IDs are always bound as parameters, never spliced into the SQL text.
class AreaAndCityHelper
{
public:
    // The documents folder followed by "/tamorAddressList.db".
    static QString databasePath();
    // The database among the application's resources.
    static QString resourcePath() { return QStringLiteral(":/data/tamorAddressList.db"); }

    // Copies the resource database to databasePath() when no file is there yet; true when the
    // copy is in place afterwards.
    static bool copySqliteDBToDocument();

    // Every province in database order as a one-entry map {province name: QStringList of its
    // city names}; an empty list when the database cannot be opened.
    static QVariantList setPromarysAndCitiesArray();

    // The four lookups answer the first column of the last matching row, or nothing.
    static std::optional<QString> proIDWithProName(const QString &proName);
    static std::optional<QString> cityIDWithCityName(const QString &cityName);
    static std::optional<QString> cityNameWithCityID(const QString &cityId);
    static std::optional<QString> proNameWithProID(const QString &proId);
};
