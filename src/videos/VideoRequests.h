#pragma once

#include "InstructionalCollectionModel.h"

#include "net/request/OutgoingAction.h"
#include "net/request/RequestResult.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <optional>

class SessionClient;

// Every request the video screens send: their Actions, Params and keys live here. Make one as a
// child of the object that asks: its answers run only while that object lives.
class VideoRequests : public QObject
{
    Q_OBJECT
public:
    // A page of a video list: "Value" parsed a second time, when it is an object.
    using PageResult = RequestResult<std::optional<QVariantMap>>;
    // The label list: "Value" as the server sent it (JSON text), for the label cache.
    using LabelsResult = RequestResult<QString>;
    using PlainResult = RequestResult<NoPayload>;
    // A page of teaching videos: the items of "VideoList" in order, or nothing when "Value" is
    // missing, unreadable or null.
    using TeachingPageResult = RequestResult<std::optional<QList<InstructionalCollectionModel>>>;
    // The teaching labels: "Value" parsed, when it is an object.
    using TeachingLabelsResult = RequestResult<std::optional<QVariantMap>>;
    // A video's record: "Value" parsed, when it is an object.
    using RecordResult = RequestResult<std::optional<QVariantMap>>;
    // What a teaching list shows: its label, audience and order codes.
    struct TeachingFilter
    {
        QString parentLabelId = QStringLiteral("0");
        QString labelId = QStringLiteral("0");
        int adaptationType = 0;
        int orderByType = 0;
    };
    template <typename Result> using Answer = std::function<void(const Result &result)>;
    // What a video's menu does to it.
    enum class VideoAction
    {
        Collect,
        Uncollect,
        Report,
        Delete,
    };

    explicit VideoRequests(QObject *owner);

    // The video Actions other areas send too, built here only. A menu action on a video of the
    // entertainment list, or of the teaching list with its own collect codes: one of collect and
    // uncollect per video at a time, and one report or delete, whichever screen or panel taps.
    static OutgoingAction markAction(VideoAction action, const QString &msgId, const QString &userId,
                                     bool teaching = false);
    // The lists of videos a grid pages: a label's ("6010", label "0" the hot videos) and the
    // user's own ("1140").
    static OutgoingAction labelListAction(const QString &labelId);
    // Teaching videos found for a word as typed ("6208"): "SearchKey", the paging keys and the
    // user when given.
    static inline const QString teachingSearchCode = QStringLiteral("6208");
    static OutgoingAction teachingSearchAction(const QString &word, const QVariantMap &paging,
                                               const std::optional<QString> &userId = std::nullopt);
    static OutgoingAction ownListAction(const QString &userId);

    // A video's record ("6013"), or a teaching video's ("6213"), for the viewer when given; one
    // at a time per video, whichever area opens it.
    bool record(const QString &msgId, const std::optional<QString> &viewerId, bool teaching,
                Answer<RecordResult> answer);
    // One of a teaching video's menu actions for the viewer (its own collect codes); only a 2xx
    // JSON object counts as a reply. Sent by a tap: while one action on the video is out, the same
    // one again sends nothing and answers false (markAction).
    bool teachingAct(VideoAction action, const QString &msgId, const QString &userId,
                     Answer<PlainResult> answer);

    // A page of a video list (labelListAction, ownListAction) with the paging keys added to its
    // Param. Only the newest page asked for is answered. With
    // strict, only a 2xx reply with a JSON object counts as a reply.
    bool page(const OutgoingAction &list, const QVariantMap &paging, bool strict, Answer<PageResult> answer);
    // The video labels; one at a time per asker.
    bool labels(Answer<LabelsResult> answer);
    bool labelsUnderWay() const;
    // A page of teaching videos by filter ("6210") or by search word ("6208", the word as typed).
    // Both share one latest key per asker: a newer page of either drops the older one's reply.
    bool teachingPage(const TeachingFilter &filter, const QVariantMap &paging,
                      Answer<TeachingPageResult> answer);
    bool teachingSearch(const QString &word, const QVariantMap &paging, Answer<TeachingPageResult> answer);
    // The teaching labels ("6203"); one at a time per asker.
    bool teachingLabels(Answer<TeachingLabelsResult> answer);
    // One of a video's menu actions for the viewer; only a 2xx JSON object counts as a reply. Sent
    // by a tap, keyed as teachingAct is.
    bool act(VideoAction action, const QString &msgId, const QString &userId, Answer<PlainResult> answer);

    // The two steps of one's own video upload, as the dictionary form of the envelope; only a 2xx
    // JSON object counts as a reply. The frames' content scan ("4550" with {"ScanList": entries})
    // and the publishing ("6015" with param): each answers false, sending nothing, while one of
    // its kind is under way.
    bool uploadScan(const QVariantList &scanList, Answer<PlainResult> answer);
    bool uploadPublish(const QVariantMap &param, Answer<PlainResult> answer);
    // Registers a video uploaded to the video host ("4501") for the signed-in user: the file's
    // fields from video, its file ID and address ("videoFileId", "videoURL") from hosted, its
    // playing time and cover picture ID.
    bool upMessageVoide(const QVariantMap &video, const QVariantMap &hosted, const QString &time,
                        const QString &imageID, Answer<PlainResult> answer);
    // Stops every request of this asker; no answer follows.
    void cancelAll();

private:
    bool sendTeachingPage(const QString &action, const QVariantMap &param, Answer<TeachingPageResult> answer);
    bool sendUploadStep(const QString &action, const QVariantMap &param, Answer<PlainResult> answer);

    SessionClient *m_client = nullptr;
};
