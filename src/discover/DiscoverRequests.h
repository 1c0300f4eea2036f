#pragma once

#include "net/request/OutgoingAction.h"
#include "net/request/RequestResult.h"
#include "net/request/SendOptions.h"

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

class CircleRequests;
class SessionClient;
class VideoRequests;

// Every request the discover screens and the advert targets send: their Actions, Params and keys
// live here. Make one as a child of the screen that asks: its answers run only while that screen
// lives. A user ID that is absent leaves "UserID" out of the Param.
class DiscoverRequests : public QObject
{
    Q_OBJECT
public:
    // "Value" read as a JSON object (a video or circle record); nothing when it is not one.
    using RecordResult = RequestResult<std::optional<QVariantMap>>;
    using PlainResult = RequestResult<NoPayload>;
    template <typename Result> using Answer = std::function<void(const Result &result)>;

    // The collect and report operations of the news, tutorial and academy pages.
    enum class ItemAction
    {
        CollectNews,       // "2826"
        UncollectNews,     // "2827"
        CollectTutorial,   // "4826"
        UncollectTutorial, // "4827"
        ReportTutorial,    // "4816"
        CollectSchool,     // "2530"
        UncollectSchool,   // "2532"
    };

    explicit DiscoverRequests(QObject *owner);

    static QString actionOf(ItemAction action);
    // An item's collect, uncollect or report, built here only: the item under its key of that
    // Action ("ID", "CourseID", "SchoolID" or "schoolid", unless itemKey names another) and
    // "UserID". A collect and an uncollect of one item share an in-flight key, whichever screen
    // or panel taps, and so do the reports of one item.
    static OutgoingAction itemAction(ItemAction action, const QString &itemId, const QString &userId,
                                     const QString &itemKey = QString());
    // The signed-in student's ID (the current user's), or nothing while nobody is signed in.
    static std::optional<QString> signedInUserId();

    // An entertainment or a teaching video's record for the viewer (`VideoRequests::record`); an
    // empty viewer is none.
    bool entertainmentVideoRecord(const QString &msgId, const std::optional<QString> &viewerId,
                                  Answer<RecordResult> answer);
    bool teachingVideoRecord(const QString &msgId, const std::optional<QString> &viewerId,
                             Answer<RecordResult> answer);
    // A circle's record for the viewer (`CircleRequests::circle`); an empty viewer is none.
    bool circleRecord(const QString &clubId, const std::optional<QString> &viewerId,
                      Answer<RecordResult> answer);
    // An item's collect, uncollect or report (itemAction); while one on the item is out, another
    // sends nothing and answers false.
    bool act(ItemAction action, const QString &itemId, const QString &userId, Answer<PlainResult> answer);

private:
    SessionClient *m_client = nullptr;
    // The records are the videos' and the circles' requests.
    VideoRequests *m_videos = nullptr;
    CircleRequests *m_circles = nullptr;
};
