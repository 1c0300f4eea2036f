#pragma once

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>
#include <utility>

// Addresses of the discover pages. An address may already carry a query (a page opened from a
// callback link holds the link's own), so items are set in it, never appended after a second "?".
class DiscoverAddress
{
public:
    using Items = QList<std::pair<QString, QString>>;

    // url with each key set to its value (encoded whole): the first item of that name takes the
    // value in place, later ones of the name go, a missing one is appended.
    static QUrl withItemsSet(const QUrl &url, const Items &items);
    // url without any query item of that name.
    static QUrl withoutItem(const QUrl &url, const QString &key);
    // The server web root followed by path, with the "UserID" item (empty when absent).
    static QUrl pageForUser(const QString &path, const std::optional<QString> &userId);
    // An http or https address with a host made from text; nothing for anything else.
    static std::optional<QUrl> webAddress(const QString &text);
};
