/*
 * Builds each composer request as an action code plus a parameter map and sends it through the one
 * SessionClient this object owns. Uploads go through sendFile with a path, a part name and a flag,
 * and report their byte count to uploadSize. The upload and post replies are all read by
 * composerStoredAnswer, which records whether "Value" was non-null and keeps its object form.
 * Position reports go through a CoreRequests built on the same client, and cancelAll drops
 * whatever that client still has in flight.
 */
#include "ComposerRequests.h"

#include "core/common/CoreRequests.h"
#include "net/request/SessionClient.h"
#include "themes/ThemeRequests.h"

namespace {
ComposerRequests::Stored readComposerStored(const ParsedReply &reply)
{
    // A null "Value" gives hasValue false. A "Value" that is present but not an object still sets
    // hasValue, but leaves the map empty.
    return {!reply.value().isNull(), reply.valueObject().value_or(QVariantMap())};
}

SessionClient::Done composerStoredAnswer(ComposerRequests::Answer<ComposerRequests::StoredResult> answer)
{
    // The answer is moved into the callback, so each request keeps its own copy.
    return [answer = std::move(answer)](const ParsedReply &reply) {
        answer(ComposerRequests::StoredResult::from(reply, readComposerStored));
    };
}
} // namespace

// The client and CoreRequests are children of this object, and CoreRequests gets the same client,
// so both end together with their owner.
ComposerRequests::ComposerRequests(QObject *owner)
    : QObject(owner), m_client(new SessionClient(this)), m_core(new CoreRequests(this, m_client))
{
}

bool ComposerRequests::issueVoiceTopicsUserID(const QString &userId, const QString &mediaLengthMs,
                                              const QString &amrPath, UploadSize uploadSize,
                                              Answer<StoredResult> answer)
{
    const QVariantMap param{{QStringLiteral("UserID"), userId},
                            {QStringLiteral("MediaLength"), mediaLengthMs}};
    // The clip goes as the "Voice" part; "MediaLength" is passed through as the caller's text
    // without any check.
    return m_client->sendFile(QStringLiteral("4005"), param, {amrPath, QStringLiteral("Voice"), true},
                              composerStoredAnswer(std::move(answer)), std::move(uploadSize));
}

bool ComposerRequests::uploadVideo(const QString &userId, const QString &mediaLength, const QString &height,
                                   const QString &width, const QString &videoPath, UploadSize uploadSize,
                                   Answer<StoredResult> answer)
{
    // Every video goes with cover type "2" and an empty "ImageID"; length, height and width are
    // sent as the caller's text.
    const QVariantMap param{
        {QStringLiteral("UserID"), userId},      {QStringLiteral("CoverImageType"), QStringLiteral("2")},
        {QStringLiteral("ImageID"), QString()},  {QStringLiteral("MediaLength"), mediaLength},
        {QStringLiteral("VideoHeight"), height}, {QStringLiteral("VideoWidth"), width}};
    return m_client->sendFile(QStringLiteral("4010"), param, {videoPath, QStringLiteral("Video"), true},
                              composerStoredAnswer(std::move(answer)), std::move(uploadSize));
}

bool ComposerRequests::postTheme(const QVariantMap &param, Answer<StoredResult> answer)
{
    return m_client->send(QStringLiteral("2015"), param, composerStoredAnswer(std::move(answer)));
}

bool ComposerRequests::SubjectUserID(const QString &userID, const QString &mediaType,
                                     const QVariant &mediaIDItem, const QString &isAsyncShow,
                                     const QString &content, const QVariant &labelList,
                                     const QString &isOnlyClub, Answer<StoredResult> answer)
{
    // Each value goes into the map unchanged; media IDs and labels are variants, so whatever list
    // shape the caller built passes through as it is.
    const QVariantMap param{
        {QStringLiteral("UserID"), userID},
        {QStringLiteral("MediaType"), mediaType},
        {QStringLiteral("MediaIDItem"), mediaIDItem},
        {QStringLiteral("IsAsyncShow"), isAsyncShow},
        {QStringLiteral("Content"), content},
        {QStringLiteral("LabelList"), labelList},
        {QStringLiteral("IsOnlyForClub"), isOnlyClub},
    };
    // This is the same call postTheme makes, so the reply is read in the same way.
    return postTheme(param, std::move(answer));
}

bool ComposerRequests::getBusinessUserID(const QString &userId, const QString &type, const QString &dataID,
                                         const QString &isFinalMedia, const QString &path,
                                         UploadSize uploadSize, Answer<StoredResult> answer)
{
    // Only the exact text "1" marks the last picture; any other value, such as "true", counts as
    // not final.
    const OutgoingAction picture =
        ThemeRequests::pictureAction(userId, type, dataID, isFinalMedia == QLatin1String("1"));
    // Pictures go as the "Image" part with the third flag false, unlike voice and video.
    return m_client->sendFile(picture.action, picture.param, {path, QStringLiteral("Image"), false},
                              composerStoredAnswer(std::move(answer)), std::move(uploadSize));
}

// Turns the bool into "1" or "0" so that it passes the exact-"1" check in getBusinessUserID.
bool ComposerRequests::uploadThemePicture(const QString &userId, const QString &themeId, bool isFinal,
                                          const QString &path, UploadSize uploadSize,
                                          Answer<StoredResult> answer)
{
    // A theme's pictures are business kind "1".
    return getBusinessUserID(userId, QStringLiteral("1"), themeId,
                             isFinal ? QStringLiteral("1") : QStringLiteral("0"), path, std::move(uploadSize),
                             std::move(answer));
}

bool ComposerRequests::reportPosition(const QString &userId, double latitude, double longitude,
                                      const QString &address, Answer<RequestResult<NoPayload>> answer)
{
    return m_core->storePosition(userId, latitude, longitude, address, std::move(answer));
}

bool ComposerRequests::rollbackTheme(const QString &themeId, const QString &userId)
{
    const QVariantMap param{{QStringLiteral("ThemeID"), themeId}, {QStringLiteral("UserID"), userId}};
    // The empty callback discards the reply; the returned bool is all the caller gets back.
    return m_client->send(QStringLiteral("2015-1"), param, [](const ParsedReply &) {});
}

bool ComposerRequests::labelTree(Answer<LabelTreeResult> answer)
{
    // Asked by a tap: a second tap while the tree is on its way sends nothing.
    return m_client->send(
        ThemeRequests::labelTreeAction(LabelCaches::Kind::WenDa)
            .with(SendOptions::inFlight(SendOptions::keyOf(QStringLiteral("composer.labelTree"), this))),
        [answer = std::move(answer)](const ParsedReply &reply) {
            // The tree is the object form of the reply's value, which is empty when "Value" is
            // missing or not an object.
            answer(LabelTreeResult::from(reply, [](const ParsedReply &r) { return r.valueObject(); }));
        });
}

void ComposerRequests::cancelAll()
{
    m_client->cancelAll();
}
