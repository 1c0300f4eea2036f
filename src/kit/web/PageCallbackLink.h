#pragma once

#include <QJsonObject>
#include <QString>
#include <QUrl>

#include <optional>

// A server web page talks back to the app by navigating to an address whose percent-decoded
// text carries "param=" followed by a JSON object. This is that object, with the fields the
// web page screens read.
class PageCallbackLink
{
public:
    // The link's JSON object, or nothing when the address has no "param=" or the text after the
    // first "param=" is not a JSON object (such a link loads as an ordinary page).
    static std::optional<PageCallbackLink> parse(const QUrl &url);

    // "NewTab" as text: a number reads as its digits, a missing or null value as empty text.
    QString newTab() const { return m_newTab; }
    // "1" asks the web view to load the address as an ordinary page.
    bool opensAsPage() const { return m_newTab == QLatin1String("1"); }
    int action() const { return intValue(QStringLiteral("Action")); }
    int isCollection() const { return intValue(QStringLiteral("IsCollection")); }
    QString id() const { return textValue(QStringLiteral("ID")); }
    QJsonObject json() const { return m_json; }

    // A number, or text holding a number ("12"), as an integer; anything else, a number beyond
    // int included, is 0.
    int intValue(const QString &key) const;
    // Text as it is, a number as its digits; anything else is empty text.
    QString textValue(const QString &key) const;

private:
    explicit PageCallbackLink(const QJsonObject &json);
    QJsonObject m_json;
    QString m_newTab;
};
