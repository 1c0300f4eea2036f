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
    // Where a page's JSON text ends; each page reads its links with one of these.
    enum class JsonEnd
    {
        EndOfLink,         // the rest of the decoded link
        FirstBrace,        // up to the first "}" after "param=", inclusive
        DoubleBraceOrBrace // up to the first "}}" inclusive, else the first "}" inclusive
    };

    // The link's JSON object, or nothing when the address has no "param=", the JSON text has no
    // end by the page's rule, or that text is not a JSON object (such a link loads as an ordinary
    // page).
    static std::optional<PageCallbackLink> parse(const QUrl &url, JsonEnd end = JsonEnd::EndOfLink);

    // Parts of the decoded link in front of the JSON. The news ID runs from the first "NewsId=" to
    // the first "&UserID" after it, the school ID from "SchoolID=" to "&UserID="; each is empty
    // when the link lacks its key or the end. pageAddress is the text before the first "&param="
    // (the whole decoded link when there is none).
    static QString newsId(const QUrl &url);
    static QString schoolId(const QUrl &url);
    static QString pageAddress(const QUrl &url);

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
    // Text as it is, a number as its digits (1 and "1" read alike); null, missing, objects and
    // arrays are empty text.
    QString textValue(const QString &key) const;
    bool has(const QString &key) const { return m_json.contains(key); }

private:
    explicit PageCallbackLink(const QJsonObject &json);
    QJsonObject m_json;
    QString m_newTab;
};
