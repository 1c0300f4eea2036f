/*
 * Edits the query of discover page addresses as raw encoded text split on '&', so items it does
 * not touch keep their exact bytes. It also checks whether text makes a web address.
 */
#include "DiscoverAddress.h"

#include "core/web/WebPageSupport.h"
#include "kit/web/WebLinkFilter.h"

#include <QStringList>

namespace {
QString encodedQueryItemKey(const QString &item)
{
    // An item with no '=' is all key: "flag" gives "flag", while "a%20b=1" gives "a b", which is
    // compared with the decoded key.
    const qsizetype equals = item.indexOf(QLatin1Char('='));
    const QString raw = equals < 0 ? item : item.left(equals);
    return QUrl::fromPercentEncoding(raw.toUtf8());
}
} // namespace

QUrl DiscoverAddress::withItemsSet(const QUrl &url, const Items &items)
{
    // Works on the encoded query, so the items that stay (a callback link's JSON) keep their bytes.
    QStringList parts =
        url.hasQuery() ? url.query(QUrl::FullyEncoded).split(QLatin1Char('&')) : QStringList();
    for (const auto &[key, value] : items) {
        const QString item = QString::fromLatin1(QUrl::toPercentEncoding(key)) + QLatin1Char('=') +
                             QString::fromLatin1(QUrl::toPercentEncoding(value));
        bool placed = false;
        // Example: query "a=1&b=2&a=3" with a set to "x y" becomes "a=x%20y&b=2"; the first a is
        // replaced, the later one is removed, and i advances only when no item is removed.
        for (qsizetype i = 0; i < parts.size();) {
            if (encodedQueryItemKey(parts.at(i)) != key) {
                ++i;
                continue;
            }
            if (placed) {
                parts.removeAt(i);
                continue;
            }
            parts[i] = item;
            placed = true;
            ++i;
        }
        if (!placed)
            parts << item;
    }
    QUrl result = url;
    result.setQuery(parts.join(QLatin1Char('&')), QUrl::TolerantMode);
    return result;
}

QUrl DiscoverAddress::withoutItem(const QUrl &url, const QString &key)
{
    if (!url.hasQuery())
        return url;
    QStringList parts = url.query(QUrl::FullyEncoded).split(QLatin1Char('&'));
    parts.removeIf([&key](const QString &item) { return encodedQueryItemKey(item) == key; });
    QUrl result = url;
    // With every item removed, the query is set to a null string instead of an empty join.
    if (parts.isEmpty())
        result.setQuery(QString());
    else
        result.setQuery(parts.join(QLatin1Char('&')), QUrl::TolerantMode);
    return result;
}

QUrl DiscoverAddress::pageForUser(const QString &path, const std::optional<QString> &userId)
{
    // "UserID=" stays when there is no user, as the pages expect.
    return withItemsSet(WebPageSupport::serverPage(path),
                        {{QStringLiteral("UserID"), userId.value_or(QString())}});
}

std::optional<QUrl> DiscoverAddress::webAddress(const QString &text)
{
    const QUrl url(text, QUrl::TolerantMode);
    // Text that does not parse even in tolerant mode, or that fails WebLinkFilter::isWebAddress,
    // gives nothing.
    if (!url.isValid() || !WebLinkFilter::isWebAddress(url))
        return std::nullopt;
    return url;
}
