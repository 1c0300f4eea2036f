#pragma once

#include "net/request/RequestResult.h"
#include "net/request/SendOptions.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <optional>

class SessionClient;

// Requests of the circle screens that have moved off the form transport: joining with a password,
// the hot and own circle lists, one circle's record, creating and changing a circle and giving up a circle's
// administration. Their Actions, Params and keys live here. Make one as a child of the object that asks: its
// answers run only while that object lives. Only a 2xx reply with a JSON object counts as a reply, except for
// the resignation steps, which take any whole reply.
class CircleRequests : public QObject
{
    Q_OBJECT
public:
    // "Value" parsed a second time, when it is an object.
    using RecordResult = RequestResult<std::optional<QVariantMap>>;
    using PlainResult = RequestResult<NoPayload>;
    // A resignation step's reply: whether "Value" is null, and "Value" when it is an object.
    struct Resign
    {
        bool valueIsNull = true;
        std::optional<QVariantMap> value;
    };
    using ResignResult = RequestResult<Resign>;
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
    template <typename Result> using Answer = std::function<void(const Result &result)>;

    explicit CircleRequests(QObject *owner);

    // Joins the circle with its password for the signed-in user (none: no "UserID"); one join of
    // a circle at a time.
    bool joinWithPassword(const QString &clubId, const QString &password, const QString &userId,
                          Answer<PlainResult> answer);
    // Circles by name ("ClubName", empty for the hot ones) and the caller's own keys; any whole
    // reply counts.
    bool searchCircles(const QVariantMap &param, Answer<RecordResult> answer);
    // A page of the hot circles.
    bool hotCircles(int pageIndex, const QString &pageSize, Answer<RecordResult> answer);
    // One circle's record.
    bool circle(const QString &clubId, Answer<RecordResult> answer);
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
    bool saveCircle(const QString &action, const QVariantMap &param, Answer<SavedResult> answer);
    bool sendForRecord(const QString &action, const QVariantMap &param, Answer<RecordResult> answer,
                       const SendOptions &options = {});

    SessionClient *m_client = nullptr;
};
