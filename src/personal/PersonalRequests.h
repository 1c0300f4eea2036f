#pragma once

#include "core/common/CoreRequests.h"
#include "net/request/OutgoingAction.h"
#include "net/request/RequestResult.h"
#include "net/request/SendOptions.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <optional>

class SessionClient;
class VideoRequests;

// Every request the personal-centre screens send: their Actions, Params and keys live here. Make
// one as a child of the screen that asks: its answers run only while that screen lives.
class PersonalRequests : public QObject
{
    Q_OBJECT
public:
    // A page of a user list: whether "Value" held an object, and its "UserList" when that is a
    // list (nothing for a null or missing one).
    struct UserPage
    {
        bool readable = false;
        std::optional<QVariantList> users;
    };
    using UserPageResult = RequestResult<UserPage>;
    // "Value" parsed a second time, when it is an object (a video record, a profile).
    using RecordResult = RequestResult<std::optional<QVariantMap>>;
    // A page of a user's album: its "PhotoList" when that is a list (nothing for a null or
    // missing one, or a "Value" that is no object).
    using PhotoPageResult = RequestResult<std::optional<QVariantList>>;
    // An upload's answer: whether "Value" holds a non-empty object or list.
    using UploadResult = RequestResult<bool>;
    template <typename Result> using Answer = std::function<void(const Result &result)>;

    explicit PersonalRequests(QObject *owner);

    // The follows ("3008") and the fans ("3010") of a user, the two user lists userPage asks.
    static QString followsAction() { return QStringLiteral("3008"); }
    static QString fansAction() { return QStringLiteral("3010"); }
    // A page of the user list action (followsAction, fansAction) of a user: "UserID" and the
    // paging keys. Only the newest page asked for is answered.
    bool userPage(const QString &action, const QString &userId, const QVariantMap &paging,
                  Answer<UserPageResult> answer);
    // One entertainment video's record for the viewer (`VideoRequests::record`).
    bool videoRecord(const QString &msgId, const QString &viewerId, Answer<RecordResult> answer);
    // The user's own records, asked through `CoreRequests` (profile, level and points, counters
    // and news flags), read as their "Value" object.
    bool profile(const QString &userId, Answer<RecordResult> answer);
    bool levelAndPoints(const QString &userId, Answer<RecordResult> answer);
    bool meCounters(const QString &userId, Answer<RecordResult> answer);
    // Saves the fields the profile page edits of the signed-in user's record; one save of a user's
    // record at a time.
    bool saveProfile(const QVariantMap &profile, Answer<RecordResult> answer);
    // Uploads the picture file as the user's head ("1025", file part "Image").
    bool uploadHead(const QString &userId, const QString &picturePath, Answer<RecordResult> answer);
    // A page of the user's album ("1040": "UserID" and the paging keys). Only the newest page
    // asked for is answered.
    bool albumPage(const QString &userId, const QVariantMap &paging, Answer<PhotoPageResult> answer);
    // Adds the picture file to the user's album ("1041", file part "Image").
    bool uploadPhoto(const QString &userId, const QString &picturePath, Answer<UploadResult> answer);
    // Deletes one photo of the user's album ("1042").
    bool deletePhoto(const QString &userId, const QString &photoAlID, Answer<RecordResult> answer);
    // selfUserID follows or unfollows attUserID (`CoreRequests::follow`).
    bool AttentionUser(const QString &attUserID, const QString &selfUserID, Answer<RecordResult> answer);
    bool AttentionUserCancel(const QString &attUserID, const QString &selfUserID,
                             Answer<RecordResult> answer);
    // Whether selfUserID follows attUserID ("3006").
    bool GetAttentionState(const QString &attUserID, const QString &selfUserID, Answer<RecordResult> answer);

private:
    bool sendRecord(const OutgoingAction &outgoing, Answer<RecordResult> answer);
    // The user's own requests are the core's: their record's "Value" object is what is read here.
    static CoreRequests::Answer<CoreRequests::RecordResult> userRecordAnswer(Answer<RecordResult> answer);

    SessionClient *m_client = nullptr;
    CoreRequests *m_core = nullptr;
    VideoRequests *m_videos = nullptr;
};
