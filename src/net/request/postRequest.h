#pragma once

#include "SendOptions.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <optional>

class FormRequest;

// Builders of the form transport. Each call makes one FormRequest carrying the request envelope
// (optionally with one file part) to the application server's endpoint and starts it.
//
// delegate: a QObject that implements RequestDelegate, held weakly (nullptr: no callbacks).
// params: the argument dictionary sent as "Param"; std::nullopt sends "Param" with an empty value.
// userType / usetType: the identity handed to WriteHelper::getUserIDWithCurrentLoginer() for the
// session user; screens pass nothing or "0". A missing session user travels as empty text.
//
// Returned requests delete themselves once ended: keep a QPointer to cancel one later. Every
// request starts asynchronously: no builder waits for a reply or holds up input, and the delegate
// is called back later. The builders that take SendOptions return nullptr, and send nothing,
// while a request with the same in-flight key is under way; the delegate reads the parsed reply
// from request->reply().
class postRequest
{
public:
    using Params = std::optional<QVariantMap>;
    using Identity = std::optional<QString>;

    // True when the integer value of the Action's leading digits is one of the twelve codes whose
    // callers once waited for the reply ("2015-1" is, "2064-1" is not). They go asynchronously
    // like every other; a caller that must not send one twice gives it an in-flight key.
    static bool isSynchronousAction(const QString &action);

    // ---- Base builders ----
    static FormRequest *postWithDictionaryParams(const Params &params, const QString &action,
                                                 QObject *delegate, int tag, const SendOptions &options = {});
    static FormRequest *postWithDictionaryParamsWithReturnValue(const Params &params, const QString &action,
                                                                QObject *delegate, int tag);
    // isVoice changes nothing on the wire.
    static FormRequest *postWithDictionaryParamsWithReturnValue(const Params &params, const QString &action,
                                                                QObject *delegate, int tag, bool isVoice);
    // Posts to url instead of the endpoint; the tag is not set on the request.
    static void postWithDictionaryParams(const Params &params, const QString &action, QObject *delegate,
                                         const QString &url, int tag);
    // File part "Image" = the file at imageData; coarse upload progress to delegate.
    static void postWithImageDataParams(const Params &params, const QString &action, QObject *delegate,
                                        int tag, const QString &imageData);
    // File part "Voice" only when voiceData is not empty; no progress reports.
    static void postWithVoiceDataParams(const Params &params, const QString &action, QObject *delegate,
                                        int tag, const QString &voiceData, const SendOptions &options = {});
    // File part "Voice"; exact upload progress to delegate.
    static void uploadVoiceDataParams(const Params &params, const QString &action, QObject *delegate, int tag,
                                      const QString &voiceData);
    // File part "Video"; exact upload progress to delegate.
    static FormRequest *uploadVoiceDataParamsAndMedialData(const Params &params, const QString &action,
                                                           QObject *delegate, int tag,
                                                           const QString &medialData);
    // No "Param" field; Action "9001" when action is empty.
    static void getSignatureAuthorization(const QString &action, QObject *delegate, int tag);

    // ---- Convenience builders (through postWithDictionaryParams unless noted) ----
    // "2020" comment, through postWithVoiceDataParams with voiceData as the voice path; an empty
    // commID travels as empty text.
    static void CommentClassA(const QString &themeID, const QString &isVoice, const QString &mediaLength,
                              const QString &commContent, const QString &isDownComm, const QString &commID,
                              QObject *delegate, const Identity &usetType, const QString &voiceData,
                              const QString &mediaType, int tag, const QString &toUserID,
                              const SendOptions &options = {});
    // "2015" post a theme.
    static FormRequest *SubjectUserID(const QString &userID, const QString &mediaType,
                                      const QVariant &mediaIDItem, const QString &isAsyncShow,
                                      const QString &content, const QVariant &labelList, QObject *delegate,
                                      const Identity &usetType, int tag, const QString &isOnlyClub);
    // "5420" homework list.
    static FormRequest *doHomeworkList(const QString &userID, const QString &pageIndex,
                                       const QString &pageShowNum, QObject *delegate, int tag);
    // "5210" {"ID"}.
    static FormRequest *doHomeworkList(const QString &id, QObject *delegate, int tag);
    // "5401" assign homework.
    static FormRequest *arrangementHomework(const QString &userID, const QString &classID,
                                            const QString &mediaType, const QVariant &mediaIDItem,
                                            const QString &content, const QString &endTime, QObject *delegate,
                                            int tag);
    // "3100" teacher-student relation.
    static FormRequest *userRelationshipUserID(const QString &userID, const QString &toUserID,
                                               QObject *delegate, int tag);
    // "3101" set up a teacher-student relation.
    static FormRequest *establishRelationshipUserID(const QString &userID, const QString &userType,
                                                    const QString &toUserID, const QString &toUserType,
                                                    const QString &setType, const QString &toUserMsg,
                                                    QObject *delegate, int tag);
    // "3107" remark on a user.
    static FormRequest *getRemarksWithUserID(const QString &userID, const QString &myUserID,
                                             const QString &remarks, QObject *delegate, int tag);
    // "3105" remark on a class member.
    static FormRequest *getRemarksWithToUserID(const QString &toUserID, const QString &myUserID,
                                               const QString &remarks, const QString &classID,
                                               QObject *delegate, int tag);
    // "3280" a teacher's classes.
    static FormRequest *getTeacherClassUserID(const QString &userID, QObject *delegate, int tag);
    // "2003" list themes; "UserID" is "0" when there is no session user.
    static FormRequest *getDatasMsgType(const QString &msgType, const QString &subjectID, QObject *delegate,
                                        const Identity &userType, int pageIndex, int pageNum,
                                        const QVariant &labelList, int tag);

    // The texts joined by "," in list order; an empty list gives empty text.
    static QString arrChangeNSString(const QStringList &list);
};
