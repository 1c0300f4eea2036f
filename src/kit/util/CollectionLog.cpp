/*
 * Turns maps and lists into indented log text with one entry a line, going through description()
 * for nested values; logDescription runs the value through LogRedaction first.
 */
#include "CollectionLog.h"

#include "LogRedaction.h"
#include "platform/util/VariantText.h"

namespace {

QString closed(QString text, QLatin1Char closing)
{
    text += closing;
    // The last comma is the one after the final entry, because the closing bracket adds none:
    // {a:1, b:2} gives "{\n\ta = 1,\n\tb = 2\n}", and an empty map gives "{\n}".
    const qsizetype comma = text.lastIndexOf(QLatin1Char(','));
    if (comma >= 0)
        text.remove(comma, 1);
    return text;
}

} // namespace

QString CollectionLog::descriptionWithLocale(const QVariantMap &dictionary)
{
    QString text = QStringLiteral("{\n");
    for (auto it = dictionary.cbegin(); it != dictionary.cend(); ++it)
        text += QLatin1Char('\t') + it.key() + QStringLiteral(" = ") + description(it.value()) +
                QStringLiteral(",\n");
    return closed(text, QLatin1Char('}'));
}

QString CollectionLog::descriptionWithLocale(const QVariantList &array)
{
    QString text = QStringLiteral("[\n");
    for (const QVariant &element : array)
        text += description(element) + QStringLiteral(",\n");
    return closed(text, QLatin1Char(']'));
}

QString CollectionLog::description(const QVariant &value)
{
    // The null check comes before normalising, so a null prints as "<null>" rather than as empty
    // text; hashes become maps and so print in key order.
    if (VariantText::isNull(value))
        return QStringLiteral("<null>");
    const QVariant plain = VariantText::normalised(value);
    switch (plain.typeId()) {
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash:
        return descriptionWithLocale(plain.toMap());
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
        return descriptionWithLocale(plain.toList());
    default:
        return VariantText::text(plain);
    }
}

QString CollectionLog::logDescription(const QVariant &value)
{
    return description(LogRedaction::redacted(value));
}
