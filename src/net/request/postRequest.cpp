#include "postRequest.h"

#include "FormRequest.h"
#include "RequestEnvelope.h"

#include "net/session/WriteHelper.h"
#include "platform/services/AppConfig.h"

#include <QUrl>

#include <array>

namespace {
struct FilePart
{
    QString path;
    QString fieldName;
    bool reportsProgress = false;
    bool exactProgress = false;
};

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
    request->setSendOptions(options);
    return request->startAsynchronous() ? request : nullptr;
}

QUrl endpoint()
{
    return AppConfig::instance().endpoint();
}

QString sessionUser(const postRequest::Identity &identity)
{
    return WriteHelper::getUserIDWithCurrentLoginer(identity).value_or(QString());
}

// Leading whitespace, an optional sign and the decimal digits that follow; 0 when there are none.
long long leadingInteger(const QString &text)
{
    qsizetype pos = 0;
    while (pos < text.size() && text.at(pos).isSpace())
        ++pos;
    const qsizetype signStart = pos;
    if (pos < text.size() && (text.at(pos) == QLatin1Char('+') || text.at(pos) == QLatin1Char('-')))
        ++pos;
    const qsizetype digitsStart = pos;
    while (pos < text.size() && pos - digitsStart < 18 && text.at(pos) >= QLatin1Char('0') &&
           text.at(pos) <= QLatin1Char('9'))
        ++pos;
    if (pos == digitsStart)
        return 0;
    return text.mid(signStart, pos - signStart).toLongLong();
}
} // namespace

bool postRequest::isSynchronousAction(const QString &action)
{
    static constexpr std::array<long long, 12> codes = {1021, 1022, 1023, 1041, 1050, 1051,
                                                        1501, 2015, 2020, 4001, 4005, 4105};
    return std::find(codes.begin(), codes.end(), leadingInteger(action)) != codes.end();
}

// ---- Base builders ----

FormRequest *postRequest::postWithDictionaryParams(const Params &params, const QString &action,
                                                   QObject *delegate, int tag, const SendOptions &options)
{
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
    const FilePart image{imageData, QStringLiteral("Image"), true, false};
    start(makeRequest(endpoint(), RequestEnvelope::fields(action, params), delegate, tag, image));
}

void postRequest::postWithVoiceDataParams(const Params &params, const QString &action, QObject *delegate,
                                          int tag, const QString &voiceData, const SendOptions &options)
{
    std::optional<FilePart> voice;
    if (!voiceData.isEmpty())
        voice = FilePart{voiceData, QStringLiteral("Voice")};
    start(makeRequest(endpoint(), RequestEnvelope::fields(action, params), delegate, tag, voice), options);
}

void postRequest::uploadVoiceDataParams(const Params &params, const QString &action, QObject *delegate,
                                        int tag, const QString &voiceData)
{
    const FilePart voice{voiceData, QStringLiteral("Voice"), true, true};
    start(makeRequest(endpoint(), RequestEnvelope::fields(action, params), delegate, tag, voice));
}

FormRequest *postRequest::uploadVoiceDataParamsAndMedialData(const Params &params, const QString &action,
                                                             QObject *delegate, int tag,
                                                             const QString &medialData)
{
    const FilePart video{medialData, QStringLiteral("Video"), true, true};
    return start(makeRequest(endpoint(), RequestEnvelope::fields(action, params), delegate, tag, video));
}

void postRequest::getSignatureAuthorization(const QString &action, QObject *delegate, int tag)
{
    const QString code = action.isEmpty() ? QStringLiteral("9001") : action;
    start(makeRequest(endpoint(), RequestEnvelope::fieldsWithoutParam(code), delegate, tag));
}

// ---- Convenience builders ----

void postRequest::CommentClassA(const QString &themeID, const QString &isVoice, const QString &mediaLength,
                                const QString &commContent, const QString &isDownComm, const QString &commID,
                                QObject *delegate, const Identity &usetType, const QString &voiceData,
                                const QString &mediaType, int tag, const QString &toUserID,
                                const SendOptions &options)
{
    const QVariantMap params{
        {QStringLiteral("PoMessageID"), themeID},     {QStringLiteral("UserID"), sessionUser(usetType)},
        {QStringLiteral("IsVoice"), isVoice},         {QStringLiteral("MediaLength"), mediaLength},
        {QStringLiteral("CommContent"), commContent}, {QStringLiteral("IsDownComm"), isDownComm},
        {QStringLiteral("CommID"), commID}, // a null text travels as ""
        {QStringLiteral("ToUserID"), toUserID},       {QStringLiteral("MediaType"), mediaType},
    };
    postWithVoiceDataParams(params, QStringLiteral("2020"), delegate, tag, voiceData, options);
}

FormRequest *postRequest::SubjectUserID(const QString &userID, const QString &mediaType,
                                        const QVariant &mediaIDItem, const QString &isAsyncShow,
                                        const QString &content, const QVariant &labelList, QObject *delegate,
                                        const Identity &usetType, int tag, const QString &isOnlyClub)
{
    Q_UNUSED(usetType);
    const QVariantMap params{
        {QStringLiteral("UserID"), userID},
        {QStringLiteral("MediaType"), mediaType},
        {QStringLiteral("MediaIDItem"), mediaIDItem},
        {QStringLiteral("IsAsyncShow"), isAsyncShow},
        {QStringLiteral("Content"), content},
        {QStringLiteral("LabelList"), labelList},
        {QStringLiteral("IsOnlyForClub"), isOnlyClub},
    };
    return postWithDictionaryParams(params, QStringLiteral("2015"), delegate, tag);
}

FormRequest *postRequest::doHomeworkList(const QString &userID, const QString &pageIndex,
                                         const QString &pageShowNum, QObject *delegate, int tag)
{
    const QVariantMap params{{QStringLiteral("UserID"), userID},
                             {QStringLiteral("PageIndex"), pageIndex},
                             {QStringLiteral("PageShowNum"), pageShowNum}};
    return postWithDictionaryParams(params, QStringLiteral("5420"), delegate, tag);
}

FormRequest *postRequest::doHomeworkList(const QString &id, QObject *delegate, int tag)
{
    return postWithDictionaryParams(QVariantMap{{QStringLiteral("ID"), id}}, QStringLiteral("5210"), delegate,
                                    tag);
}

FormRequest *postRequest::arrangementHomework(const QString &userID, const QString &classID,
                                              const QString &mediaType, const QVariant &mediaIDItem,
                                              const QString &content, const QString &endTime,
                                              QObject *delegate, int tag)
{
    const QVariantMap params{
        {QStringLiteral("UserID"), userID},       {QStringLiteral("ClassID"), classID},
        {QStringLiteral("MediaType"), mediaType}, {QStringLiteral("MediaIDItem"), mediaIDItem},
        {QStringLiteral("Content"), content},     {QStringLiteral("EndTime"), endTime},
    };
    return postWithDictionaryParams(params, QStringLiteral("5401"), delegate, tag);
}

FormRequest *postRequest::userRelationshipUserID(const QString &userID, const QString &toUserID,
                                                 QObject *delegate, int tag)
{
    const QVariantMap params{{QStringLiteral("UserID"), userID}, {QStringLiteral("ToUserID"), toUserID}};
    return postWithDictionaryParams(params, QStringLiteral("3100"), delegate, tag);
}

FormRequest *postRequest::establishRelationshipUserID(const QString &userID, const QString &userType,
                                                      const QString &toUserID, const QString &toUserType,
                                                      const QString &setType, const QString &toUserMsg,
                                                      QObject *delegate, int tag)
{
    const QVariantMap params{
        {QStringLiteral("UserID"), userID},     {QStringLiteral("UserType"), userType},
        {QStringLiteral("ToUserID"), toUserID}, {QStringLiteral("ToUserType"), toUserType},
        {QStringLiteral("SetType"), setType},   {QStringLiteral("ToUserMsg"), toUserMsg},
    };
    return postWithDictionaryParams(params, QStringLiteral("3101"), delegate, tag);
}

FormRequest *postRequest::getRemarksWithUserID(const QString &userID, const QString &myUserID,
                                               const QString &remarks, QObject *delegate, int tag)
{
    const QVariantMap params{{QStringLiteral("UserID"), myUserID},
                             {QStringLiteral("ToUserID"), userID},
                             {QStringLiteral("ToUserNote"), remarks}};
    return postWithDictionaryParams(params, QStringLiteral("3107"), delegate, tag);
}

FormRequest *postRequest::getRemarksWithToUserID(const QString &toUserID, const QString &myUserID,
                                                 const QString &remarks, const QString &classID,
                                                 QObject *delegate, int tag)
{
    const QVariantMap params{{QStringLiteral("UserID"), myUserID},
                             {QStringLiteral("ToUserID"), toUserID},
                             {QStringLiteral("ToUserNote"), remarks},
                             {QStringLiteral("ClassID"), classID}};
    return postWithDictionaryParams(params, QStringLiteral("3105"), delegate, tag);
}

FormRequest *postRequest::getTeacherClassUserID(const QString &userID, QObject *delegate, int tag)
{
    return postWithDictionaryParams(QVariantMap{{QStringLiteral("UserID"), userID}}, QStringLiteral("3280"),
                                    delegate, tag);
}

FormRequest *postRequest::getDatasMsgType(const QString &msgType, const QString &subjectID, QObject *delegate,
                                          const Identity &userType, int pageIndex, int pageNum,
                                          const QVariant &labelList, int tag)
{
    const QVariantMap params{
        {QStringLiteral("PageIndex"), QString::number(pageIndex)},
        {QStringLiteral("PageShowNumber"), QString::number(pageNum)},
        {QStringLiteral("MsgType"), msgType},
        {QStringLiteral("SubjectID"), subjectID},
        {QStringLiteral("UserID"),
         WriteHelper::getUserIDWithCurrentLoginer(userType).value_or(QStringLiteral("0"))},
        {QStringLiteral("LabelList"), labelList},
    };
    return postWithDictionaryParams(params, QStringLiteral("2003"), delegate, tag);
}

QString postRequest::arrChangeNSString(const QStringList &list)
{
    return list.join(QLatin1Char(','));
}
