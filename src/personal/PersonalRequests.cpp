/*
 * Builds and sends the personal screens' requests through a SessionClient, a CoreRequests and a
 * VideoRequests, all owned as children, and turns each reply into a typed result for the caller's
 * answer. The readers in the anonymous namespace parse the reply's "Value" into user pages, photo
 * pages, upload flags or plain records. The user's own requests go through CoreRequests and are
 * rewrapped by userRecordAnswer. Paged lists use a "latest" send option keyed to this object, so
 * an older page's reply is not answered.
 */
#include "PersonalRequests.h"

#include "account/AccountRequests.h"
#include "core/common/CoreRequests.h"
#include "net/request/SessionClient.h"
#include "platform/util/VariantText.h"
#include "videos/VideoRequests.h"

namespace {
// readable is true for any object Value, even without "UserList". For example, {"UserList": null}
// is readable with no users.
PersonalRequests::UserPage readPersonalUserPage(const ParsedReply &reply)
{
    PersonalRequests::UserPage page;
    const std::optional<QVariantMap> value = reply.valueObject();
    page.readable = value.has_value();
    if (!value)
        return page;
    const QVariant users = value->value(QStringLiteral("UserList"));
    // The type is checked first so that a null or a string is not turned into an empty list by
    // toList.
    if (users.metaType().id() == QMetaType::QVariantList)
        page.users = users.toList();
    return page;
}

// Gives nullopt when Value is no object or its "PhotoList" is not a list; an empty list still
// comes back as a list.
std::optional<QVariantList> readPersonalPhotoPage(const ParsedReply &reply)
{
    const std::optional<QVariantMap> value = reply.valueObject();
    if (!value)
        return std::nullopt;
    const QVariant photos = value->value(QStringLiteral("PhotoList"));
    if (photos.metaType().id() != QMetaType::QVariantList)
        return std::nullopt;
    return photos.toList();
}

// An object is tried first, then a list. For example, [] gives false and {"a":1} gives true; any
// other Value gives false.
bool readPersonalUploadValue(const ParsedReply &reply)
{
    if (const std::optional<QVariantMap> map = reply.valueObject())
        return !map->isEmpty();
    if (const std::optional<QVariantList> list = reply.valueList())
        return !list->isEmpty();
    return false;
}

std::optional<QVariantMap> readPersonalRecord(const ParsedReply &reply)
{
    return reply.valueObject();
}
} // namespace

PersonalRequests::PersonalRequests(QObject *owner)
    : QObject(owner), m_client(new SessionClient(this)), m_core(new CoreRequests(this, m_client)),
      m_videos(new VideoRequests(this))
{
}

bool PersonalRequests::userPage(const QString &action, const QString &userId, const QVariantMap &paging,
                                Answer<UserPageResult> answer)
{
    // The paging keys are copied and UserID is added, overwriting any "UserID" already in paging.
    QVariantMap param = paging;
    param.insert(QStringLiteral("UserID"), userId);
    return m_client->send(
        action, param,
        [answer](const ParsedReply &reply) { answer(UserPageResult::from(reply, readPersonalUserPage)); },
        SendOptions::latest(SendOptions::keyOf(QStringLiteral("personal-user-page"), this)));
}

bool PersonalRequests::videoRecord(const QString &msgId, const QString &viewerId, Answer<RecordResult> answer)
{
    return m_videos->record(msgId, viewerId, false, std::move(answer));
}

bool PersonalRequests::profile(const QString &userId, Answer<RecordResult> answer)
{
    // Each own-user request is sent by the core, and its answer is rewrapped to this class's
    // RecordResult.
    return m_core->profile(userId, userRecordAnswer(std::move(answer)));
}

bool PersonalRequests::levelAndPoints(const QString &userId, Answer<RecordResult> answer)
{
    return m_core->levelAndPoints(userId, userRecordAnswer(std::move(answer)));
}

bool PersonalRequests::meCounters(const QString &userId, Answer<RecordResult> answer)
{
    return m_core->newMsgShowWithUserID(userId, userRecordAnswer(std::move(answer)));
}

bool PersonalRequests::saveProfile(const QVariantMap &profile, Answer<RecordResult> answer)
{
    // What the profile page edits goes back; the rest of the record stays as the server has it.
    QVariantMap fields;
    // Only these ten keys are sent; a key the profile lacks goes as an empty QVariant.
    for (const char *key : {"Sex", "Name", "Birthday", "CityID", "PromaryID", "Mail", "MyMsg", "SchoolName",
                            "SubjectID", "Grade"})
        fields.insert(QString::fromLatin1(key), profile.value(QString::fromLatin1(key)));
    return m_client->send(
        AccountRequests::userInfoAction(VariantText::text(profile.value(QStringLiteral("UserID"))), fields),
        [answer](const ParsedReply &reply) { answer(RecordResult::from(reply, readPersonalRecord)); });
}

bool PersonalRequests::uploadHead(const QString &userId, const QString &picturePath,
                                  Answer<RecordResult> answer)
{
    // The picture is sent from its path as the file part "Image", with UserID as the only
    // parameter.
    return m_client->sendFile(
        QStringLiteral("1025"), QVariantMap{{QStringLiteral("UserID"), userId}},
        SessionClient::FilePart{picturePath, QStringLiteral("Image")},
        [answer](const ParsedReply &reply) { answer(RecordResult::from(reply, readPersonalRecord)); });
}

bool PersonalRequests::albumPage(const QString &userId, const QVariantMap &paging,
                                 Answer<PhotoPageResult> answer)
{
    QVariantMap param = paging;
    param.insert(QStringLiteral("UserID"), userId);
    return m_client->send(
        QStringLiteral("1040"), param,
        [answer](const ParsedReply &reply) { answer(PhotoPageResult::from(reply, readPersonalPhotoPage)); },
        SendOptions::latest(SendOptions::keyOf(QStringLiteral("personal-album-page"), this)));
}

bool PersonalRequests::uploadPhoto(const QString &userId, const QString &picturePath,
                                   Answer<UploadResult> answer)
{
    return m_client->sendFile(
        QStringLiteral("1041"), QVariantMap{{QStringLiteral("UserID"), userId}},
        SessionClient::FilePart{picturePath, QStringLiteral("Image")},
        [answer](const ParsedReply &reply) { answer(UploadResult::from(reply, readPersonalUploadValue)); });
}

bool PersonalRequests::deletePhoto(const QString &userId, const QString &photoAlID,
                                   Answer<RecordResult> answer)
{
    const QVariantMap param{{QStringLiteral("UserID"), userId}, {QStringLiteral("PhotoAlID"), photoAlID}};
    // UserID and the photo's ID are the only parameters; the reply is read as a plain record.
    return m_client->send(QStringLiteral("1042"), param, [answer](const ParsedReply &reply) {
        answer(RecordResult::from(reply, readPersonalRecord));
    });
}

bool PersonalRequests::AttentionUser(const QString &attUserID, const QString &selfUserID,
                                     Answer<RecordResult> answer)
{
    // The same core call does follow and unfollow; only the flag differs.
    return m_core->follow(attUserID, selfUserID, true, userRecordAnswer(std::move(answer)));
}

bool PersonalRequests::AttentionUserCancel(const QString &attUserID, const QString &selfUserID,
                                           Answer<RecordResult> answer)
{
    return m_core->follow(attUserID, selfUserID, false, userRecordAnswer(std::move(answer)));
}

CoreRequests::Answer<CoreRequests::RecordResult>
PersonalRequests::userRecordAnswer(Answer<RecordResult> answer)
{
    // The core result is passed on with its payload's value as the record.
    return [answer = std::move(answer)](const CoreRequests::RecordResult &result) {
        answer(result.withPayload(result.payload.value));
    };
}

bool PersonalRequests::GetAttentionState(const QString &attUserID, const QString &selfUserID,
                                         Answer<RecordResult> answer)
{
    const QVariantMap param{{QStringLiteral("AttUserID"), attUserID}, {QStringLiteral("UserID"), selfUserID}};
    // Sent as a plain record with an empty third member in the outgoing action.
    return sendRecord({QStringLiteral("3006"), param, {}}, std::move(answer));
}

bool PersonalRequests::sendRecord(const OutgoingAction &outgoing, Answer<RecordResult> answer)
{
    // The shared path for plain record requests: any reply is read through readPersonalRecord.
    return m_client->send(outgoing, [answer](const ParsedReply &reply) {
        answer(RecordResult::from(reply, readPersonalRecord));
    });
}
