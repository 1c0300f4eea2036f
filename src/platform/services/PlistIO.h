#pragma once

#include <QString>
#include <QVariant>

// Property-list files, read and written by our own code (PlistXml, PlistBinary) with every text
// kept at its full length. Files are written as XML, or as a binary property list when some text
// holds a character XML cannot carry (U+0000 ...), so what is stored reads back whole. Writes are
// atomic and never follow a link in the file's place (HomeFiles). A file that is missing, not a
// regular file, bigger than maxFileBytes or malformed reads as an invalid QVariant, never a crash
// or a hang.
//
// Mapping: dict <-> QVariantMap, array <-> QVariantList (QStringList written as array),
// string <-> QString, integer <-> qlonglong (qulonglong above its range), real <-> double,
// bool <-> bool, data <-> QByteArray, date <-> QDateTime (UTC; whole seconds in XML).
class PlistIO
{
public:
    // The most a stored property list may hold, far above any real one: a bigger file reads as
    // missing, and a bigger value is not written.
    static constexpr qint64 maxFileBytes = 16 * 1024 * 1024;

    static QVariant read(const QString &path);
    // The root dictionary, or an empty map when the file is missing, corrupt or not a dictionary.
    static QVariantMap readDictionary(const QString &path);

    // Creates the parent folder when needed. With ownerOnly the file is readable by its owner only
    // (files holding a secret: the session files, the user defaults).
    static bool write(const QString &path, const QVariant &root, bool ownerOnly = false);
    // Deletes the file (a link in its place, never what the link names). True when one was deleted.
    static bool remove(const QString &path);

    // The bytes write() stores: XML, or binary when some text needs it; empty when root cannot be
    // stored.
    static QByteArray toData(const QVariant &root);
    // XML only; empty when root cannot be stored as XML.
    static QByteArray toXml(const QVariant &root);
    static QVariant fromData(const QByteArray &data); // XML or binary

    // While one of these lives, each file is read from disk at most once; write() and remove()
    // keep what is remembered current. Start-up holds one, as its steps read the same few files
    // again and again.
    class ReadOnceScope
    {
    public:
        ReadOnceScope();
        ~ReadOnceScope();
        ReadOnceScope(const ReadOnceScope &) = delete;
        ReadOnceScope &operator=(const ReadOnceScope &) = delete;
    };
};
