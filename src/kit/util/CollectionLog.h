#pragma once

#include <QString>
#include <QVariant>

// Readable log text of dictionaries and arrays: one entry a line, so a logged server reply can
// be read at a glance.
class CollectionLog
{
public:
    // "{", a line feed, then "\t<key> = <value>,\n" per entry in key order, then "}"; the last
    // comma in the whole text is deleted.
    static QString descriptionWithLocale(const QVariantMap &dictionary);

    // "[", a line feed, then "<element>,\n" per element, then "]"; the last comma is deleted.
    static QString descriptionWithLocale(const QVariantList &array);

    // Any value as a log prints it: dictionaries (also hashes and JSON objects) and arrays in the
    // forms above, nested ones the same way, a null as "<null>", scalars as their text.
    static QString description(const QVariant &value);

    // The description with secrets masked (see LogRedaction): the only form a log line may carry.
    static QString logDescription(const QVariant &value);
};
