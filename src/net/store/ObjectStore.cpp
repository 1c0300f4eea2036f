#include "ObjectStore.h"

#include "SqliteConnection.h"
#include "platform/services/AppPaths.h"
#include "platform/services/HomeFiles.h"

#include <QDebug>
#include <QFileInfo>
#include <QSqlError>

namespace {
void logUnresolved(const QString &error, const QVariantMap &userInfo)
{
    qWarning().noquote() << QStringLiteral("Unresolved error %1, %2").arg(error, QDebug::toString(userInfo));
}
} // namespace

ObjectStore::ObjectStore() = default;
ObjectStore::~ObjectStore() = default;

QString ObjectStore::applicationDocumentsDirectory()
{
    return AppPaths::documents();
}

QString ObjectStore::storePath()
{
    return AppPaths::documentFile(QStringLiteral("TamorVel.sqlite"));
}

std::optional<QSqlDatabase> ObjectStore::managedObjectContext()
{
    if (!m_connection && !openStore())
        return std::nullopt;
    return m_connection->database();
}

void ObjectStore::saveContext()
{
    // Taking the context opens the store, creating its file on first use. Nothing in the
    // application changes objects, so the context never has changes to write.
    managedObjectContext();
}

bool ObjectStore::openStore()
{
    HomeFiles::makeFolder(applicationDocumentsDirectory());
    // SQLite writes through a link: one in the store's place is removed, so a new store is made.
    if (QFileInfo(storePath()).isSymLink())
        HomeFiles::remove(storePath());
    auto connection =
        std::make_unique<SqliteConnection>(storePath(), SqliteConnection::Mode::ReadWriteCreate);
    if (connection->isOpen()) {
        m_connection = std::move(connection);
        m_lastError.reset();
        return true;
    }
    const QString underlying = connection->database().lastError().text();
    Error error{QStringLiteral("YOUR_ERROR_DOMAIN"),
                9999,
                {{QStringLiteral("NSLocalizedDescription"),
                  QStringLiteral("Failed to initialize the application's saved data")},
                 {QStringLiteral("NSLocalizedFailureReason"),
                  QStringLiteral("There was an error creating or loading the application's saved data.")},
                 {QStringLiteral("NSUnderlyingError"), underlying}}};
    logUnresolved(QStringLiteral("Error Domain=%1 Code=%2").arg(error.domain).arg(error.code),
                  error.userInfo);
    m_lastError = std::move(error);
    return false;
}
