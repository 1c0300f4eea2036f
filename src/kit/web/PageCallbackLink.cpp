/*
 * Reads a page callback from a link. The address is percent-decoded, the text after "param=" is
 * cut by the chosen JsonEnd rule and parsed, and only a JSON object yields a PageCallbackLink. The
 * static helpers cut other fields out of the same decoded text, and the field readers turn JSON
 * values into text or integers.
 */
#include "PageCallbackLink.h"

#include "platform/util/VariantText.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>

namespace {
const QString kMarker = QStringLiteral("param=");

QString numberText(double value)
{
    // Up to 17 significant digits with no trailing zeros, so 12 reads "12" and 1.5 reads "1.5".
    return QString::number(value, 'g', 17);
}

QString decodedLink(const QUrl &url)
{
    // Decodes the encoded form, so %7B in the address has become { before any search.
    return QUrl::fromPercentEncoding(url.toEncoded());
}

// The text from the end of the first start marker to the first end marker after it.
QString between(const QString &text, const QString &start, const QString &end)
{
    const qsizetype from = text.indexOf(start);
    if (from < 0)
        return {};
    const qsizetype begin = from + start.size();
    const qsizetype to = text.indexOf(end, begin);
    // Example: "x?NewsId=42&UserID=7" with the markers NewsId= and &UserID gives "42"; a missing
    // end marker gives empty text.
    return to < 0 ? QString() : text.mid(begin, to - begin);
}

// The JSON text after the marker, cut by the page's rule; a null string when it has no end.
QString jsonText(const QString &tail, PageCallbackLink::JsonEnd end)
{
    switch (end) {
    case PageCallbackLink::JsonEnd::EndOfLink:
        // Anything after the object stays in, so trailing text makes the JSON parse fail.
        return tail;
    case PageCallbackLink::JsonEnd::DoubleBraceOrBrace: {
        const qsizetype twice = tail.indexOf(QStringLiteral("}}"));
        // A tail of {"a":{"b":1}}&x is cut to {"a":{"b":1}}. Without "}}" the first-brace rule
        // applies, so {"a":1}&x is cut to {"a":1}.
        if (twice >= 0)
            return tail.left(twice + 2);
        [[fallthrough]];
    }
    case PageCallbackLink::JsonEnd::FirstBrace: {
        const qsizetype brace = tail.indexOf(QLatin1Char('}'));
        return brace < 0 ? QString() : tail.left(brace + 1);
    }
    }
    return {};
}
} // namespace

QString PageCallbackLink::newsId(const QUrl &url)
{
    return between(decodedLink(url), QStringLiteral("NewsId="), QStringLiteral("&UserID"));
}

QString PageCallbackLink::schoolId(const QUrl &url)
{
    return between(decodedLink(url), QStringLiteral("SchoolID="), QStringLiteral("&UserID="));
}

QString PageCallbackLink::pageAddress(const QUrl &url)
{
    const QString decoded = decodedLink(url);
    const qsizetype at = decoded.indexOf(QStringLiteral("&param="));
    return at < 0 ? decoded : decoded.left(at);
}

std::optional<PageCallbackLink> PageCallbackLink::parse(const QUrl &url, JsonEnd end)
{
    const QByteArray encoded = url.toEncoded();
    // A quick test on the encoded bytes comes first; the position of the marker is then searched
    // for again in the decoded text.
    if (!encoded.contains(kMarker.toLatin1()))
        return std::nullopt;
    const QString decoded = decodedLink(url);
    const qsizetype at = decoded.indexOf(kMarker);
    if (at < 0)
        return std::nullopt;
    const QString tail = jsonText(decoded.mid(at + kMarker.size()), end);
    // A null or empty cut means there is no JSON to parse.
    if (tail.isEmpty())
        return std::nullopt;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(tail.toUtf8(), &error);
    // Well-formed JSON that is an array or a scalar is rejected as well.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return PageCallbackLink(document.object());
}

// NewTab is read once here through textValue, so a NewTab of true becomes "1" and the link opens
// as a page.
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
    // Booleans read as "1" or "0".
    if (value.isBool())
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return {};
}
