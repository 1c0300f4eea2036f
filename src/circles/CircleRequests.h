#pragma once

#include "net/request/OutgoingAction.h"
#include "net/request/RequestResult.h"
#include "net/request/SendOptions.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <optional>

class SessionClient;

// Every request the circle screens send: circles and their lists, records, members, joining and
// leaving, creating and changing a circle with its pictures, giving up its administration, and the
// circle pages' theme pages, reports, deletions and likes. Their Actions, Params and keys live here.
// Make one as a child of the object that asks: its answers run only while that object lives. For
// the join with a password, the hot and own circle lists and circle() only a 2xx reply with a JSON
// object counts as a reply; every other request takes any whole reply.
class CircleRequests : public QObject
{
    Q_OBJECT
public:
    // "Value" parsed a second time, when it is an object.
    using RecordResult = RequestResult<std::optional<QVariantMap>>;
    using PlainResult = RequestResult<NoPayload>;
    // A reply read whole: whether "Value" is null, and "Value" when it is an object.
    struct Value
    {
        bool valueIsNull = true;
        std::optional<QVariantMap> value;
    };
    using ValueResult = RequestResult<Value>;
    // A resignation step's reply.
    using Resign = Value;
    using ResignResult = ValueResult;
    // One member of a circle's member list.
    struct Member
    {
        QString name;
        QString headPhotoUrl;
        QString id;
        int isAdmin = 0;
    };
    // A page of members: whether "Value" is null, and its "UserList".
    struct Members
    {
        bool valueIsNull = true;
        QList<Member> users;
    };
    using MembersResult = RequestResult<Members>;
    // A page of themes: whether "Value" is null, and its "ThemeList" when "Value" is an object (a
    // null list reads as empty).
    struct ThemePage
    {
        bool valueIsNull = true;
        std::optional<QVariantList> themes;
    };
    using ThemePageResult = RequestResult<ThemePage>;
    // A reply of the circles tab: whether it had no "Code" at all, and whether it was a success.
    struct TabOutcome
    {
        bool codeIsNull = true;
        bool success = false;
    };
    using TabResult = RequestResult<TabOutcome>;
    // The user's circle list: the tab's outcome, "Value" as text and its "ClubList".
    struct CircleList
    {
        TabOutcome outcome;
        QString valueText;
        QVariantList clubs;
    };
    using CircleListResult = RequestResult<CircleList>;
    // An uploaded picture's ID: given only when "Value" is an object with "IsUpload" and an ID.
    using PictureResult = RequestResult<std::optional<QString>>;
    // A created or changed circle: whether "Value" came and is not null, and the "ClubID" it names.
    struct Saved
    {
        bool valueGiven = false;
        QString clubId;
    };
    using SavedResult = RequestResult<Saved>;
    // What a new or changed circle carries besides its pictures.
    struct CircleForm
    {
        QString info;
        QString name;
        QString headImageId;
        QString bgImageId;
        bool isPrivate = false;
        QString password;
    };
    // A page of the member list's entries as they came, nothing when "Value" held no object.
    using MemberPageResult = RequestResult<std::optional<QVariantList>>;
    template <typename Result> using Answer = std::function<void(const Result &result)>;

    explicit CircleRequests(QObject *owner);
    static inline const QString circleSearchCode = QStringLiteral("2065");
    // Circles found (circleSearchCode), built here only: the paging keys, "SearchKey" when given, "ClubName"
    // and the user when given.
    static OutgoingAction circleSearchAction(const QVariantMap &paging,
                                             const std::optional<QString> &searchKey, const QString &clubName,
                                             const std::optional<QString> &userId);

    // Joins the circle with its password for the signed-in user (none: no "UserID"); one join of
    // a circle at a time.
    bool joinWithPassword(const QString &clubId, const QString &password, const QString &userId,
                          Answer<PlainResult> answer);
    // Circles by name ("ClubName", empty for the hot ones), asked as the user when given; any whole
    // reply counts.
    bool searchCircles(const QString &clubName, const std::optional<QString> &userId,
                       Answer<RecordResult> answer);
    // A page of the hot circles.
    bool hotCircles(int pageIndex, const QString &pageSize, Answer<RecordResult> answer);
    // One circle's record ("2063"), asked as the user (none: no "UserID") when a row is tapped;
    // one at a time per circle, whichever screen or area taps.
    bool circle(const QString &clubId, const std::optional<QString> &userId, Answer<RecordResult> answer);
    // One circle's record for a screen of it, asked as the user (none: no "UserID"); any whole reply
    // counts, only the newest load is answered.
    bool circleRecord(const QString &clubId, const std::optional<QString> &userId,
                      Answer<ValueResult> answer);
    // Joins, respectively leaves, the circle as the user (none: no "UserID"); a leave carries the
    // circle's password when it has one. Any whole reply counts; one of each per circle at a time.
    bool joinCircle(const QString &clubId, const std::optional<QString> &userId, Answer<ValueResult> answer);
    bool quitCircle(const QString &clubId, const std::optional<QString> &userId, const QString &password,
                    Answer<ValueResult> answer);
    // A page of the themes of the circle (none: of every circle) as the user (empty: no "UserID");
    // any whole reply counts, only the newest page is answered.
    bool circleThemes(const QVariantMap &pageParameters, const QString &userId,
                      const std::optional<QString> &clubId, Answer<ThemePageResult> answer);
    // A page of the circle's members; any whole reply counts, only the newest load is answered.
    bool circleMembers(const QString &clubId, int pageIndex, int pageSize, Answer<MembersResult> answer);
    // A page of the member list ("2064" with the paging keys); only a 2xx reply with a JSON
    // object counts as a reply, only the newest load is answered.
    bool memberPage(const QString &clubId, const QVariantMap &paging, Answer<MemberPageResult> answer);
    // Takes a member out of the circle ("2064-1") as its administrator userId; only a 2xx reply
    // with a JSON object counts as a reply. One removal of a member at a time, however often
    // it is tapped.
    bool removeMember(const QString &clubId, const QString &userId, const QString &memberId,
                      Answer<PlainResult> answer);
    // The circles of the session user's bar; only the newest load is answered.
    bool circleList(Answer<CircleListResult> answer);
    // Likes the theme as the session user, or takes the like back; one per theme at a time.
    bool likeTheme(const QString &themeId, bool like, Answer<TabResult> answer);
    // The circles the signed-in user made; only the newest load is answered.
    bool ownCircles(Answer<RecordResult> answer);
    // Uploads a circle picture for the user; one step of this asker's saving at a time.
    bool uploadPicture(const QString &userId, const QString &path, Answer<PictureResult> answer);
    // Creates a circle of the user, respectively changes the circle; any whole reply counts.
    bool createCircle(const CircleForm &form, const QString &userId, Answer<SavedResult> answer);
    bool changeCircle(const CircleForm &form, const QString &clubId, Answer<SavedResult> answer);
    // The text-message code that confirms a resignation.
    bool sendResignCode(const QString &phone, Answer<ResignResult> answer);
    // Gives up the administration of the circle; with the phone the code was sent to, the code too.
    bool resignAdministration(const QString &clubId, const QString &userId,
                              const std::optional<QString> &phone, const QString &code,
                              Answer<ResignResult> answer);
    // A request of this asker is under way.
    bool underWay() const;
    // Stops every request of this asker; no answer follows.
    void stop();

private:
    bool sendForValue(const QString &action, const QVariantMap &param, Answer<ValueResult> answer,
                      const SendOptions &options);
    bool saveCircle(const QString &action, const QVariantMap &param, Answer<SavedResult> answer);
    bool sendForRecord(const QString &action, const QVariantMap &param, Answer<RecordResult> answer,
                       const SendOptions &options = {});

    // A circle's record ("2063") asked as the user when given: the tapped record and a screen's load.
    static OutgoingAction circleAction(const QString &clubId, const std::optional<QString> &userId);

    SessionClient *m_client = nullptr;
};
