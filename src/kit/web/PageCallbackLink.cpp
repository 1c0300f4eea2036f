#include "PageCallbackLink.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>

#include <cmath>
#include <limits>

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
    const QJsonValue value = m_json.value(key);
    if (value.isDouble()) {
        // A number beyond int is no number, as such text is no number either.
        const double whole = std::trunc(value.toDouble());
        constexpr double low = std::numeric_limits<int>::min();
        constexpr double high = std::numeric_limits<int>::max();
        return whole >= low && whole <= high ? static_cast<int>(whole) : 0;
    }
    if (value.isBool())
        return value.toBool() ? 1 : 0;
    if (value.isString()) {
        // Leading digits count, as a phone's text-to-integer reading does ("12abc" is 12).
        const QString text = value.toString().trimmed();
        qsizetype end = 0;
        if (end < text.size() && (text[end] == QLatin1Char('-') || text[end] == QLatin1Char('+')))
            ++end;
        while (end < text.size() && text[end].isDigit())
            ++end;
        return text.left(end).toInt();
    }
    return 0;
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
