#pragma once

#include "net/request/RequestResult.h"

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

class CoreRequests;
class SessionClient;

// Every request the composer sends: the uploads of a post's voice, video and pictures, the post
// itself and the position report. Make one as a child of the object that asks: its answers run
// only while that object lives. Nothing here waits for a reply.
class ComposerRequests : public QObject
{
    Q_OBJECT
public:
    // What an upload or the post came back with: whether "Value" carried anything, and "Value"
    // parsed a second time (empty when it is no object).
    struct Stored
    {
        bool hasValue = false;
        QVariantMap value;
    };
    using StoredResult = RequestResult<Stored>;
    template <typename Result> using Answer = std::function<void(const Result &result)>;
    // The bytes an upload will send (the whole body for voice and video, one unit for a picture).
    using UploadSize = std::function<void(qint64 bytes)>;

    explicit ComposerRequests(QObject *owner);

    // A voice clip (AMR) of mediaLengthMs.
    bool issueVoiceTopicsUserID(const QString &userId, const QString &mediaLengthMs, const QString &amrPath,
                                UploadSize uploadSize, Answer<StoredResult> answer);
    // A video with its length and size (as text).
    bool uploadVideo(const QString &userId, const QString &mediaLength, const QString &height,
                     const QString &width, const QString &videoPath, UploadSize uploadSize,
                     Answer<StoredResult> answer);
    // The post; param holds the post's own keys.
    bool postTheme(const QVariantMap &param, Answer<StoredResult> answer);
    // A theme ("2015") from its fields as they go out: the media IDs and labels as given, club
    // only ("IsOnlyForClub") as text.
    bool SubjectUserID(const QString &userID, const QString &mediaType, const QVariant &mediaIDItem,
                       const QString &isAsyncShow, const QString &content, const QVariant &labelList,
                       const QString &isOnlyClub, Answer<StoredResult> answer);
    // A business picture ("4205"): a picture of item dataID of kind type; isFinalMedia ("1" or
    // "0") marks the item's last one.
    bool getBusinessUserID(const QString &userId, const QString &type, const QString &dataID,
                           const QString &isFinalMedia, const QString &path, UploadSize uploadSize,
                           Answer<StoredResult> answer);
    // One picture of a posted theme; isFinal marks the last one.
    bool uploadThemePicture(const QString &userId, const QString &themeId, bool isFinal, const QString &path,
                            UploadSize uploadSize, Answer<StoredResult> answer);
    // Undoes a theme whose pictures did not all arrive; its reply is not read.
    bool rollbackTheme(const QString &themeId, const QString &userId);
    // The major label tree ("Value" parsed again; none when "Value" is missing or no object),
    // sent without any "Param" value.
    using LabelTreeResult = RequestResult<std::optional<QVariantMap>>;
    bool labelTree(Answer<LabelTreeResult> answer);
    // Drops every request still on its way; no answer follows.
    void cancelAll();
    // The user's position (`CoreRequests::storePosition`).
    bool reportPosition(const QString &userId, double latitude, double longitude, const QString &address,
                        Answer<RequestResult<NoPayload>> answer);

private:
    SessionClient *m_client = nullptr;
    CoreRequests *m_core = nullptr;
};
