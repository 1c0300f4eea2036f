/*
 * Walks a value and masks secrets in a copy. Maps and lists are rebuilt entry by entry, and text
 * that parses as JSON is redacted and written out again. Any key matched by isSecretKey has its
 * non-empty value replaced by mask().
 */
#include "LogRedaction.h"

#include "platform/util/VariantText.h"

#include <QJsonDocument>

namespace {

QVariant redactedJsonText(const QString &text)
{
    const QString trimmed = text.trimmed();
    // Only text starting with a brace or bracket is parsed; anything else, and text that fails to
    // parse, comes back unchanged and untrimmed.
    if (!trimmed.startsWith(QLatin1Char('{')) && !trimmed.startsWith(QLatin1Char('[')))
        return text;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(trimmed.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        return text;
    const QVariant inner = LogRedaction::redacted(document.toVariant());
    // Parsed text always returns as compact JSON, so its spacing changes even when nothing in it
    // was secret.
    return QString::fromUtf8(QJsonDocument::fromVariant(inner).toJson(QJsonDocument::Compact));
}

QVariant maskedValue(const QVariant &value)
{
    if (VariantText::isNull(value) || VariantText::text(value).isEmpty())
        return value; // nothing secret in an empty value, and the log shows it was empty
    return LogRedaction::mask();
}

} // namespace

QString LogRedaction::mask()
{
    return QStringLiteral("<redacted>");
}

bool LogRedaction::isSecretKey(const QString &key)
{
    static const QStringList exactKeys{QStringLiteral("loginhash"),   QStringLiteral("uuid"),
                                       QStringLiteral("sign"),        QStringLiteral("token"),
                                       QStringLiteral("accesstoken"), QStringLiteral("msmcode")};
    const QString lower = key.toLower();
    // Matching ignores letter case because the key is lower-cased first: it checks the exact
    // names, plus any key containing "password".
    return exactKeys.contains(lower) || lower.contains(QLatin1String("password"));
}

QVariant LogRedaction::redacted(const QVariant &value)
{
    const QVariant plain = VariantText::normalised(value);
    switch (plain.typeId()) {
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash: {
        QVariantMap copy = plain.toMap();
        for (auto it = copy.begin(); it != copy.end(); ++it)
            it.value() = isSecretKey(it.key()) ? maskedValue(it.value()) : redacted(it.value());
        return copy;
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        QVariantList copy = plain.toList();
        for (QVariant &element : copy)
            element = redacted(element);
        return copy;
    }
    case QMetaType::QString:
        return redactedJsonText(plain.toString());
    default:
        // Other types come back exactly as the caller passed them, not normalised.
        return value;
    }
}
