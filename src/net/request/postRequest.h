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

    // The texts joined by "," in list order; an empty list gives empty text.
    static QString arrChangeNSString(const QStringList &list);
};
