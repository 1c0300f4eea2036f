#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <optional>

// XML property lists, read and written by our own code: every text keeps its length, and a
// malformed file is refused as a whole rather than read in part.
namespace PlistXml {

// The value of a "<plist>" document; nothing when the bytes are not well-formed XML, hold an
// element a property list does not have, a value that does not parse or nest too deep.
std::optional<QVariant> parse(const QByteArray &data);

// The document for root; nothing when root cannot be stored or some text (a string or a key)
// holds a character XML 1.0 cannot carry (see canCarry).
std::optional<QByteArray> write(const QVariant &root);

// False for text with U+0000, the other control characters but tab, line feed and carriage
// return, U+FFFE, U+FFFF or an unpaired surrogate.
bool canCarry(const QString &text);

} // namespace PlistXml
