#pragma once

#include <QDateTime>
#include <QVariant>

// What the property-list readers and writers share: which kind of node a value is stored as,
// how deep a list may nest, and the property-list epoch.
namespace PlistValue {

enum class Kind
{
    Dictionary,
    Array,
    String,
    Integer,
    Unsigned,
    Real,
    Boolean,
    Data,
    Date,
    None
};

// How a value is stored. None: property lists have no null, so such a value is left out (a
// dictionary drops the key, an array the element). Integers above the signed 64-bit range are
// Unsigned; any other value convertible to text is a String.
Kind kindOf(const QVariant &value);

// The entries of a Dictionary value (a QVariantMap or a QVariantHash).
QVariantMap dictionaryOf(const QVariant &value);

// Deeper nesting is neither read nor written, so a hostile file cannot exhaust the stack.
constexpr int maxDepth = 512;

// Seconds between the Unix epoch and the property-list epoch (2001-01-01T00:00:00Z).
constexpr qint64 epochOffsetSeconds = 978307200;

// Seconds since the property-list epoch, and back (UTC); nothing for a time QDateTime cannot hold.
double secondsSinceEpoch(const QDateTime &when);
std::optional<QDateTime> dateFromSeconds(double seconds);

} // namespace PlistValue
