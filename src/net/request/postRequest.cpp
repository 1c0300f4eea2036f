/*
 * Builds form requests to the application server. Each public builder turns its params and action
 * into envelope fields through RequestEnvelope. makeRequest wraps those fields, plus at most one
 * file part, in a new FormRequest with delegate and tag, and start applies the send options and
 * launches it asynchronously. The builders differ only in target URL, file field name and how
 * upload progress is reported. isSynchronousAction classifies an Action by the integer its leading
 * digits spell.
 */
#include "postRequest.h"

#include "FormRequest.h"
#include "RequestEnvelope.h"

#include "platform/services/AppConfig.h"

#include <QUrl>

#include <array>

namespace {
// The optional file part; reportsProgress decides whether the delegate also becomes the
// upload-progress delegate, and exactProgress is only read when it does.
struct FilePart
{
    QString path;
    QString fieldName;
    bool reportsProgress = false;
    bool exactProgress = false;
};

// The request is allocated here and, per its header, deletes itself once ended; a null delegate
// gets no callbacks and a missing tag leaves the request's tag unset.
FormRequest *makeRequest(const QUrl &url, const FormFields &fields, QObject *delegate, std::optional<int> tag,
                         const std::optional<FilePart> &file = std::nullopt)
{
    auto *request = new FormRequest(url);
    request->addPostValues(fields);
    if (file) {
        request->setFile(file->path, file->fieldName);
        if (file->reportsProgress) {
            request->setUploadProgressDelegate(delegate);
            request->setShowAccurateProgress(file->exactProgress);
        }
    }
    if (delegate)
        request->setDelegate(delegate);
    if (tag)
        request->setTag(*tag);
    return request;
}

// The request, or nothing when its in-flight key kept it from going out. Nothing waits for the
// reply: the delegate hears it later.
FormRequest *start(FormRequest *request, const SendOptions &options = {})
{
    // The options must be on the request before startAsynchronous, whose false result (the
    // in-flight key case) becomes nullptr here.
    request->setSendOptions(options);
    return request->startAsynchronous() ? request : nullptr;
}

QUrl endpoint()
{
    return AppConfig::instance().endpoint();
}

// Leading whitespace, an optional sign and the decimal digits that follow; 0 when there are none.
long long leadingInteger(const QString &text)
{
    // Example: "  2015-1" skips two spaces, takes "2015", stops at "-" and gives 2015; "-7x" gives
    // -7; "x12" gives 0.
    qsizetype pos = 0;
    while (pos < text.size() && text.at(pos).isSpace())
        ++pos;
    const qsizetype signStart = pos;
    if (pos < text.size() && (text.at(pos) == QLatin1Char('+') || text.at(pos) == QLatin1Char('-')))
        ++pos;
    // At most 18 digits are read, so the value always fits in long long; a longer run is cut
    // short, not rejected.
    const qsizetype digitsStart = pos;
    while (pos < text.size() && pos - digitsStart < 18 && text.at(pos) >= QLatin1Char('0') &&
           text.at(pos) <= QLatin1Char('9'))
        ++pos;
    // A lone sign, or no digits at all, yields 0 instead of being parsed.
    if (pos == digitsStart)
        return 0;
    // The slice starts at the sign, so a leading minus gives a negative value.
    return text.mid(signStart, pos - signStart).toLongLong();
}
} // namespace

bool postRequest::isSynchronousAction(const QString &action)
{
    // Membership is by exact integer value: "1021-3" matches, "10210" does not.
    static constexpr std::array<long long, 12> codes = {1021, 1022, 1023, 1041, 1050, 1051,
                                                        1501, 2015, 2020, 4001, 4005, 4105};
    return std::find(codes.begin(), codes.end(), leadingInteger(action)) != codes.end();
}

// ---- Base builders ----

FormRequest *postRequest::postWithDictionaryParams(const Params &params, const QString &action,
                                                   QObject *delegate, int tag, const SendOptions &options)
{
    // Returns the started request, or nullptr when the options' in-flight key blocked it; both
    // ReturnValue overloads land here with default options.
    FormRequest *request = makeRequest(endpoint(), RequestEnvelope::fields(action, params), delegate, tag);
    return start(request, options);
}

FormRequest *postRequest::postWithDictionaryParamsWithReturnValue(const Params &params, const QString &action,
                                                                  QObject *delegate, int tag)
{
    return postWithDictionaryParams(params, action, delegate, tag);
}

FormRequest *postRequest::postWithDictionaryParamsWithReturnValue(const Params &params, const QString &action,
                                                                  QObject *delegate, int tag, bool isVoice)
{
    Q_UNUSED(isVoice);
    return postWithDictionaryParams(params, action, delegate, tag);
}

void postRequest::postWithDictionaryParams(const Params &params, const QString &action, QObject *delegate,
                                           const QString &url, int tag)
{
    Q_UNUSED(tag); // this variant never set the tag; kept for its callers' signature
    start(makeRequest(QUrl(url), RequestEnvelope::fields(action, params), delegate, std::nullopt));
}

void postRequest::postWithImageDataParams(const Params &params, const QString &action, QObject *delegate,
                                          int tag, const QString &imageData)
{
    // Coarse progress: the delegate gets upload progress reports, but with accurate progress
    // switched off.
    const FilePart image{imageData, QStringLiteral("Image"), true, false};
    start(makeRequest(endpoint(), RequestEnvelope::fields(action, params), delegate, tag, image));
}

void postRequest::postWithVoiceDataParams(const Params &params, const QString &action, QObject *delegate,
                                          int tag, const QString &voiceData, const SendOptions &options)
{
    std::optional<FilePart> voice;
    // An empty path sends the envelope alone; even with a file, this part reports no upload
    // progress.
    if (!voiceData.isEmpty())
        voice = FilePart{voiceData, QStringLiteral("Voice")};
    start(makeRequest(endpoint(), RequestEnvelope::fields(action, params), delegate, tag, voice), options);
}

void postRequest::uploadVoiceDataParams(const Params &params, const QString &action, QObject *delegate,
                                        int tag, const QString &voiceData)
{
    // Unlike postWithVoiceDataParams, the file part is attached even for an empty path, and
    // progress is exact.
    const FilePart voice{voiceData, QStringLiteral("Voice"), true, true};
    start(makeRequest(endpoint(), RequestEnvelope::fields(action, params), delegate, tag, voice));
}

FormRequest *postRequest::uploadVoiceDataParamsAndMedialData(const Params &params, const QString &action,
                                                             QObject *delegate, int tag,
                                                             const QString &medialData)
{
    // The same as uploadVoiceDataParams but under "Video", and the request is returned so a caller
    // can hold a QPointer to it.
    const FilePart video{medialData, QStringLiteral("Video"), true, true};
    return start(makeRequest(endpoint(), RequestEnvelope::fields(action, params), delegate, tag, video));
}

void postRequest::getSignatureAuthorization(const QString &action, QObject *delegate, int tag)
{
    const QString code = action.isEmpty() ? QStringLiteral("9001") : action;
    start(makeRequest(endpoint(), RequestEnvelope::fieldsWithoutParam(code), delegate, tag));
}

QString postRequest::arrChangeNSString(const QStringList &list)
{
    return list.join(QLatin1Char(','));
}
