#pragma once

#include <QString>
#include <QVariant>

// Reads loosely typed server and store values: JSON null, numbers sent as text and text sent
// as numbers all occur in the same field from one reply to the next.
class VariantText
{
public:
    // True for no value at all, a null pointer and a JSON null (in any of its Qt wrappings).
    static bool isNull(const QVariant &value);

    // The value with JSON wrappers (QJsonValue, QJsonObject, QJsonArray) turned into plain variants.
    static QVariant normalised(const QVariant &value);

    // A scalar written as text: text unchanged, whole numbers without a fraction ("12", 1.0 as "1"),
    // other numbers in their shortest exact form, booleans as "1" / "0"; null gives "".
    static QString text(const QVariant &value);

    // The integer value, tolerant of numbers sent as text: leading spaces, an optional sign and the
    // digits that follow ("12", " -3", "7.9" -> 7); fractions are cut toward zero; anything else,
    // a number beyond int included ("99999999999", 2^31), is not a number: 0.
    static int intValue(const QVariant &value);
};
