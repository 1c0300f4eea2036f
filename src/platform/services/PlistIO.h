#pragma once

#include <QString>
#include <QVariant>

// Property-list files (XML) read and written with libplist. Writes are atomic (QSaveFile), so a
// crash mid-write leaves the old file or the new one, whole. A missing or corrupt file reads as
// an invalid QVariant, never a crash.
//
// Mapping: dict <-> QVariantMap, array <-> QVariantList (QStringList written as array),
// string <-> QString, integer <-> qlonglong, real <-> double, bool <-> bool,
// data <-> QByteArray, date <-> QDateTime (UTC).
class PlistIO
{
public:
    static QVariant read(const QString &path);
    // The root dictionary, or an empty map when the file is missing, corrupt or not a dictionary.
    static QVariantMap readDictionary(const QString &path);

    // Creates the parent folder when needed. With ownerOnly the file is readable by its owner only
    // (session files carry the sign-in's unique text).
    static bool write(const QString &path, const QVariant &root, bool ownerOnly = false);

    static QByteArray toXml(const QVariant &root);
    static QVariant fromData(const QByteArray &data); // XML or binary
};
