#pragma once

#include "circles/CircleRequests.h"
#include "net/request/RequestResult.h"
#include "videos/VideoRequests.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <optional>

class SessionClient;

// The requests of the search result lists: one page of teaching videos, tutorials, academies,
// circles or study materials for a word. Their Actions, Param keys and reply list keys live here.
// Make one as a child of the list: its answers run only while the list lives.
class SearchRequests : public QObject
{
    Q_OBJECT
public:
    static inline const QString videoAction = VideoRequests::teachingSearchCode;
    static inline const QString academyAction = QStringLiteral("2510");
    static inline const QString materialAction = QStringLiteral("2620");
    static inline const QString circleAction = CircleRequests::circleSearchCode;
    static inline const QString tutorialAction = QStringLiteral("4806");
    static inline const QString pageSizeKey = QStringLiteral("ShowIndexNum");

    // The study materials' two kinds ("SearchType").
    enum class MaterialKind
    {
        ImageTextOrVideo = 1,
        Pictures = 2,
    };

    // The page's rows; nullopt when the reply is no usable page: its "Code" is not "10000" or its
    // "Value" is not a JSON object. A "Value" without the list key is an empty page.
    using PageResult = RequestResult<std::optional<QVariantList>>;
    using Answer = std::function<void(const PageResult &result)>;

    explicit SearchRequests(QObject *owner);

    // The reply key of the action's rows; empty for an action that is no search list.
    static QString listKey(const QString &action);
    // The Param of a page: "UserID" of a signed-in student (else left out), the page parameters
    // ("PageIndex", "ShowIndexNum"), "SearchKey" as typed, and the keys the action adds.
    static QVariantMap pageParam(const QString &action, const QVariantMap &pageParameters,
                                 const QString &searchKey, MaterialKind kind = MaterialKind::Pictures);

    // Sends one page; false when the action is no search list (nothing is sent).
    bool page(const QString &action, const QVariantMap &pageParameters, const QString &searchKey,
              Answer answer, MaterialKind kind = MaterialKind::Pictures);

private:
    SessionClient *m_client = nullptr;
};
