/*
 * Builds each video request's Action code, Param and send key, sends it through the SessionClient
 * this object owns, and turns each reply into a typed RequestResult. inFlight keys refuse a second
 * send while one is out, and latest keys let a newer send drop an older one's reply. Keys built
 * with keyOf(..., this) are per asker. Menu, record and upload keys are built from fixed text and
 * the video ID, so they hold across the whole app. The static builders only make OutgoingAction
 * values; page, act and teachingAct send them.
 */
#include "VideoRequests.h"

#include "net/request/RequestQueue.h"
#include "net/request/SessionClient.h"
#include "net/request/SessionLinkPostRequest.h"
#include "net/session/WriteHelper.h"
#include "platform/util/VariantText.h"

namespace {
// Keeps "Value" as a parsed object, or nothing when it is not one.
std::optional<QVariantMap> readVideoPage(const ParsedReply &reply)
{
    return reply.valueObject();
}

std::optional<QList<InstructionalCollectionModel>> readTeachingPage(const ParsedReply &reply)
{
    const std::optional<QVariantMap> value = reply.valueObject();
    if (!value)
        return std::nullopt;
    // toList of a variant that is not a list is empty. So only a missing or non-object "Value"
    // gives nothing here.
    const QVariant list = VariantText::normalised(value->value(QStringLiteral("VideoList")));
    return InstructionalCollectionModel::modelsWithArray(list.toList());
}

// The trailing empty return runs only for a value outside the enum.
QString videoActionCode(VideoRequests::VideoAction action)
{
    switch (action) {
    case VideoRequests::VideoAction::Collect:
        return QStringLiteral("6027");
    case VideoRequests::VideoAction::Uncollect:
        return QStringLiteral("6028");
    case VideoRequests::VideoAction::Report:
        return QStringLiteral("6029");
    case VideoRequests::VideoAction::Delete:
        return QStringLiteral("6018");
    }
    return {};
}

// Teaching videos differ only in collect and uncollect, so a teaching Delete still sends "6018".
QString teachingVideoActionCode(VideoRequests::VideoAction action)
{
    switch (action) {
    case VideoRequests::VideoAction::Collect:
        return QStringLiteral("6227");
    case VideoRequests::VideoAction::Uncollect:
        return QStringLiteral("6228");
    default:
        return videoActionCode(action);
    }
}
} // namespace

VideoRequests::VideoRequests(QObject *owner) : QObject(owner), m_client(new SessionClient(this)) {}

OutgoingAction VideoRequests::markAction(VideoAction action, const QString &msgId, const QString &userId,
                                         bool teaching)
{
    // Collect and uncollect share the mark "collect". A teaching Uncollect of video 42 is keyed
    // "teaching-video-collect:42", the same key as its Collect, so the two cannot be out together.
    // The user is not part of the key.
    const bool collecting = action == VideoAction::Collect || action == VideoAction::Uncollect;
    const QString mark =
        collecting ? QStringLiteral("collect")
                   : (action == VideoAction::Report ? QStringLiteral("report") : QStringLiteral("delete"));
    return {teaching ? teachingVideoActionCode(action) : videoActionCode(action),
            QVariantMap{{QStringLiteral("MsgID"), msgId}, {QStringLiteral("UserID"), userId}},
            SendOptions::inFlight((teaching ? QStringLiteral("teaching-video-") : QStringLiteral("video-")) +
                                  mark + QLatin1Char(':') + msgId)};
}

bool VideoRequests::record(const QString &msgId, const std::optional<QString> &viewerId, bool teaching,
                           Answer<RecordResult> answer)
{
    // UserID is added only when a viewer is given; otherwise MsgID goes alone.
    QVariantMap param{{QStringLiteral("MsgID"), msgId}};
    if (viewerId)
        param.insert(QStringLiteral("UserID"), *viewerId);
    // Keyed per video, for example "video-record:42", whichever area asks.
    return m_client->send(
        teaching ? QStringLiteral("6213") : QStringLiteral("6013"), param,
        [answer = std::move(answer)](const ParsedReply &reply) {
            answer(RecordResult::from(reply, [](const ParsedReply &r) { return r.valueObject(); }));
        },
        SendOptions::inFlight(
            (teaching ? QStringLiteral("teaching-video-record:") : QStringLiteral("video-record:")) + msgId));
}

OutgoingAction VideoRequests::teachingSearchAction(const QString &word, const QVariantMap &paging,
                                                   const std::optional<QString> &userId)
{
    // Paging is copied first, so SearchKey and UserID replace any paging entry of the same name.
    QVariantMap param = paging;
    param.insert(QStringLiteral("SearchKey"), word);
    if (userId)
        param.insert(QStringLiteral("UserID"), *userId);
    // Built without send options; teachingSearch sends it under the teaching-page latest key.
    return {teachingSearchCode, param, {}};
}

OutgoingAction VideoRequests::labelListAction(const QString &labelId)
{
    return {QStringLiteral("6010"), QVariantMap{{QStringLiteral("LabelID"), labelId}}, {}};
}

OutgoingAction VideoRequests::ownListAction(const QString &userId)
{
    return {QStringLiteral("1140"), QVariantMap{{QStringLiteral("UserID"), userId}}, {}};
}

bool VideoRequests::teachingAct(VideoAction action, const QString &msgId, const QString &userId,
                                Answer<PlainResult> answer)
{
    // teaching is true here, so collect and uncollect use the teaching codes.
    return m_client->send(markAction(action, msgId, userId, true), [answer](const ParsedReply &reply) {
        answer(PlainResult::fromObjectReply(reply, [](const ParsedReply &) { return NoPayload{}; }));
    });
}

bool VideoRequests::page(const OutgoingAction &list, const QVariantMap &paging, bool strict,
                         Answer<PageResult> answer)
{
    // The list's own Param comes first and the paging keys replace any entry of the same name.
    QVariantMap param = list.param.value_or(QVariantMap());
    param.insert(paging);
    return m_client->send(
        list.action, param,
        [strict, answer](const ParsedReply &reply) {
            // strict accepts only a 2xx reply carrying a JSON object; otherwise
            // RequestResult::from judges the reply.
            answer(strict ? PageResult::fromObjectReply(reply, readVideoPage)
                          : PageResult::from(reply, readVideoPage));
        },
        SendOptions::latest(SendOptions::keyOf(QStringLiteral("video-page"), this)));
}

bool VideoRequests::labels(Answer<LabelsResult> answer)
{
    return m_client->send(
        QStringLiteral("6003"), QVariantMap(),
        [answer](const ParsedReply &reply) {
            // "Value" stays as raw text so the label cache can store it whole.
            answer(LabelsResult::from(reply, [](const ParsedReply &r) { return r.valueText(); }));
        },
        SendOptions::inFlight(SendOptions::keyOf(QStringLiteral("video-labels"), this)));
}

bool VideoRequests::labelsUnderWay() const
{
    // Checks the same key labels() sends under.
    return RequestQueue::isUnderWay(SendOptions::keyOf(QStringLiteral("video-labels"), this));
}

bool VideoRequests::act(VideoAction action, const QString &msgId, const QString &userId,
                        Answer<PlainResult> answer)
{
    return m_client->send(markAction(action, msgId, userId), [answer](const ParsedReply &reply) {
        answer(PlainResult::fromObjectReply(reply, [](const ParsedReply &) { return NoPayload{}; }));
    });
}

bool VideoRequests::teachingPage(const TeachingFilter &filter, const QVariantMap &paging,
                                 Answer<TeachingPageResult> answer)
{
    // The filter codes go as decimal text, so the defaults send "0" for all four keys.
    QVariantMap param{{QStringLiteral("ParentLabelID"), filter.parentLabelId},
                      {QStringLiteral("LabelID"), filter.labelId},
                      {QStringLiteral("AdaptationType"), QString::number(filter.adaptationType)},
                      {QStringLiteral("OrderByType"), QString::number(filter.orderByType)}};
    param.insert(paging);
    return sendTeachingPage(QStringLiteral("6210"), param, std::move(answer));
}

bool VideoRequests::teachingSearch(const QString &word, const QVariantMap &paging,
                                   Answer<TeachingPageResult> answer)
{
    const OutgoingAction search = teachingSearchAction(word, paging);
    // teachingSearchAction always fills param, so it is read directly; no user ID is passed here.
    return sendTeachingPage(search.action, *search.param, std::move(answer));
}

bool VideoRequests::sendTeachingPage(const QString &action, const QVariantMap &param,
                                     Answer<TeachingPageResult> answer)
{
    return m_client->send(
        action, param,
        [answer](const ParsedReply &reply) { answer(TeachingPageResult::from(reply, readTeachingPage)); },
        SendOptions::latest(SendOptions::keyOf(QStringLiteral("teaching-page"), this)));
}

bool VideoRequests::teachingLabels(Answer<TeachingLabelsResult> answer)
{
    return m_client->send(
        QStringLiteral("6203"), QVariantMap(),
        [answer](const ParsedReply &reply) {
            answer(TeachingLabelsResult::from(reply, [](const ParsedReply &r) { return r.valueObject(); }));
        },
        SendOptions::inFlight(SendOptions::keyOf(QStringLiteral("teaching-labels"), this)));
}

bool VideoRequests::uploadScan(const QVariantList &scanList, Answer<PlainResult> answer)
{
    // The entries go wrapped under the single "ScanList" key.
    return sendUploadStep(QStringLiteral("4550"), {{QStringLiteral("ScanList"), scanList}},
                          std::move(answer));
}

bool VideoRequests::uploadPublish(const QVariantMap &param, Answer<PlainResult> answer)
{
    return sendUploadStep(QStringLiteral("6015"), param, std::move(answer));
}

void VideoRequests::cancelAll()
{
    m_client->cancelAll();
}

bool VideoRequests::upMessageVoide(const QVariantMap &video, const QVariantMap &hosted, const QString &time,
                                   const QString &imageID, Answer<PlainResult> answer)
{
    // UserID is empty when getUserIDWithCurrentLoginer returns nothing.
    QVariantMap param{
        {QStringLiteral("UserID"),
         WriteHelper::getUserIDWithCurrentLoginer(QStringLiteral("0")).value_or(QString())},
        {QStringLiteral("FileId"), hosted.value(QStringLiteral("videoFileId"))},
        {QStringLiteral("FileType"), video.value(QStringLiteral("file_type"))},
        {QStringLiteral("Url"), hosted.value(QStringLiteral("videoURL"))},
        {QStringLiteral("video_play_time"), time},
        {QStringLiteral("ImageID"), imageID},
    };
    // These six keys are copied as they are. A key missing from video is sent as an invalid
    // QVariant, since QVariantMap::value returns a default one.
    for (const char *key :
         {"video_title", "video_desc", "video_status", "video_status_msg", "file_size", "file_upload_time"})
        param.insert(QLatin1String(key), video.value(QLatin1String(key)));
    return m_client->send(
        QStringLiteral("4501"), param,
        [answer](const ParsedReply &reply) {
            // Unlike the upload steps, any parsed reply counts here, not only a 2xx object.
            answer(PlainResult::from(reply, [](const ParsedReply &) { return NoPayload{}; }));
        },
        SendOptions::inFlight(QStringLiteral("video-upload.4501")));
}

bool VideoRequests::sendUploadStep(const QString &action, const QVariantMap &param,
                                   Answer<PlainResult> answer)
{
    // One upload at a time in the whole app: the keys name the step, not the asker.
    const auto done = [answer](const ParsedReply &reply) {
        answer(PlainResult::fromObjectReply(reply, [](const ParsedReply &) { return NoPayload{}; }));
    };
    // The Param goes inside the session link envelope, keyed by step: "video-upload.4550" and
    // "video-upload.6015" never block each other.
    return m_client->post(SessionLinkPostRequest::getSessionLinkParametersAction(action, param), done, done,
                          SendOptions::inFlight(QStringLiteral("video-upload.") + action));
}
