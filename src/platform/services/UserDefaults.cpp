/*
 * One process-wide store: values are read lazily from the property list at filePath(), and the
 * whole map is written back after each change. Every accessor calls ensureLoaded first, which
 * rereads the file only when the path differs from the one last loaded.
 */
#include "UserDefaults.h"

#include "AppPaths.h"
#include "PlistIO.h"

UserDefaults &UserDefaults::standard()
{
    static UserDefaults defaults;
    return defaults;
}

QString UserDefaults::filePath() const
{
    return AppPaths::preferences() + QStringLiteral("/tamor.plist");
}

void UserDefaults::ensureLoaded() const
{
    const QString path = filePath();
    if (path == m_loadedFrom)
        return;
    m_values = PlistIO::readDictionary(path);
    m_loadedFrom = path;
}

QVariant UserDefaults::value(const QString &key) const
{
    ensureLoaded();
    return m_values.value(key);
}

bool UserDefaults::contains(const QString &key) const
{
    ensureLoaded();
    return m_values.contains(key);
}

void UserDefaults::setValue(const QString &key, const QVariant &value)
{
    ensureLoaded();
    // An invalid or null value removes the key instead of storing it.
    if (!value.isValid() || value.isNull()) {
        remove(key);
        return;
    }
    m_values.insert(key, value);
    synchronize();
}

void UserDefaults::remove(const QString &key)
{
    ensureLoaded();
    // Removing an absent key writes nothing.
    if (m_values.remove(key) > 0)
        synchronize();
}

bool UserDefaults::synchronize()
{
    ensureLoaded();
    // They hold the recording kit's "accessToken".
    return PlistIO::write(m_loadedFrom, m_values, /*ownerOnly=*/true);
}
