#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

// The app's user defaults: a key-value store persisted as a property list
// (Library/Preferences/tamor.plist under the home folder). Every change is written at once,
// atomically, readable by the owner only (it holds "accessToken"); a missing, corrupt or
// unreadable file reads as empty. When the home folder changes (tests), the next call reads the
// new home's file.
class UserDefaults
{
public:
    static UserDefaults &standard();

    QVariant value(const QString &key) const;
    QString stringValue(const QString &key) const { return value(key).toString(); }
    QVariantMap dictionaryValue(const QString &key) const { return value(key).toMap(); }
    bool contains(const QString &key) const;
    void setValue(const QString &key, const QVariant &value);
    void remove(const QString &key);
    // Writes the store now; changes are already written, so this only repeats the last write.
    bool synchronize();

    QString filePath() const;

private:
    void ensureLoaded() const;
    mutable QString m_loadedFrom;
    mutable QVariantMap m_values;
};
