#include "PageCallbackLink.h"

#include "platform/util/VariantText.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>

namespace {
const QString kMarker = QStringLiteral("param=");

QString numberText(double value)
{
    return QString::number(value, 'g', 17);
}
} // namespace

std::optional<PageCallbackLink> PageCallbackLink::parse(const QUrl &url)
{
    const QByteArray encoded = url.toEncoded();
    if (!encoded.contains(kMarker.toLatin1()))
        return std::nullopt;
    const QString decoded = QUrl::fromPercentEncoding(encoded);
    const qsizetype at = decoded.indexOf(kMarker);
    if (at < 0)
        return std::nullopt;
    const QString tail = decoded.mid(at + kMarker.size());
    if (tail.isEmpty())
        return std::nullopt;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(tail.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return PageCallbackLink(document.object());
}

PageCallbackLink::PageCallbackLink(const QJsonObject &json)
    : m_json(json), m_newTab(textValue(QStringLiteral("NewTab")))
{
}

int PageCallbackLink::intValue(const QString &key) const
{
    // Leading digits of text count, as a phone's text-to-integer reading does ("12abc" is 12).
    return VariantText::intValue(m_json.value(key).toVariant());
}

QString PageCallbackLink::textValue(const QString &key) const
{
    const QJsonValue value = m_json.value(key);
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return numberText(value.toDouble());
    if (value.isBool())
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return {};
}
