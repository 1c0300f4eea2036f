#pragma once

#include <QByteArray>
#include <QVariant>

#include <optional>

// Binary property lists ("bplist00"), read and written by our own code. Text is stored with its
// length (UTF-16 when it is not ASCII), so it may hold any character, U+0000 included. The reader
// checks every count, offset and reference against the file and refuses the whole file on the
// first that does not fit, on a reference cycle, on nesting beyond PlistValue::maxDepth and on a
// dictionary key that is not text.
namespace PlistBinary {

bool isBinary(const QByteArray &data);

std::optional<QVariant> parse(const QByteArray &data);

// Nothing when root cannot be stored (or nests too deep).
std::optional<QByteArray> write(const QVariant &root);

} // namespace PlistBinary
