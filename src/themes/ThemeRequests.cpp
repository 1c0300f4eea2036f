/*
 * Builds the theme screens' server requests as action codes with parameter maps and sends them
 * through a SessionClient owned by this object. Each ParsedReply is turned into a typed result for
 * the caller's Answer. Most senders pass a read lambda that takes the payload out of the reply's
 * "Value" object, and themeAnswerOf wraps it so a success reply carries the convention's success
 * code. SendOptions::latest under a key from keyOf lets only the newest request of a kind apply,
 * while inFlight keys keep the same request from being sent twice while one is under way. Follow
 * requests go through CoreRequests.
 */
#include "ThemeRequests.h"

#include "core/common/CoreRequests.h"
#include "kit/util/StringFrame.h"
#include "net/request/SessionClient.h"
#include "net/session/WriteHelper.h"
#include "platform/util/VariantText.h"

namespace {
// The session user as the theme Params carry it: empty text when nobody is signed in.
QString themeSessionUser()
{
    // value_or gives empty text when there is no signed-in user. theme() and score() then leave
    // UserID out, while like, collect and the comment params send it empty.
    return WriteHelper::getUserIDWithCurrentLoginer().value_or(QString());
}

// Read as every theme page has read a reply: a "Code" of "10000" with spaces around it is a
// success too, so the result's code is told without them then.
template <typename Result, typename Read> Result themeResultOf(const ParsedReply &reply, Read &&read)
{
    // When the reply counts as a success, the code read from it is replaced by
    // ReplyConvention::successCode(), so callers comparing codes see the plain form even when the
    // server padded it.
    Result result = Result::from(reply, std::forward<Read>(read));
    if (reply.isSuccess())
        result.code = ReplyConvention::successCode();
    return result;
}

// Hands answer the result read from a reply.
template <typename Result, typename Read>
SessionClient::Done themeAnswerOf(ThemeRequests::Answer<Result> answer, Read read)
{
    // answer and read are moved into the returned callback, which owns them until the client calls
    // it with the reply.
    return [answer = std::move(answer), read = std::move(read)](const ParsedReply &reply) {
        answer(themeResultOf<Result>(reply, read));
    };
}

// The text of the "Value" object's field key; nothing when "Value" holds no object.
std::optional<QString> themeValueField(const ParsedReply &reply, const QString &key)
{
    const auto value = reply.valueObject();
    if (!value)
        return std::nullopt;
    return VariantText::text(value->value(key));
}

// The non-null entries of list, each made plain.
QVariantList themeListEntries(const QVariant &list)
{
    QVariantList entries;
    // The list is normalised before it is walked, and a value that is not a list gives no entries.
    // Entries VariantText counts as null are dropped, so [a, null, b] gives [a, b].
    for (const QVariant &entry : VariantText::normalised(list).toList())
        if (!VariantText::isNull(entry))
            entries << VariantText::normalised(entry);
    return entries;
}

// A page of comments: the count and the entries of "Value"; nothing when it holds no object.
std::optional<ThemeRequests::CommentPage> themeCommentPageOf(const ParsedReply &reply)
{
    const auto value = reply.valueObject();
    if (!value)
        return std::nullopt;
    // CommCount is the server's number while CommList is filtered, so the count can differ from
    // the number of entries returned.
    return ThemeRequests::CommentPage{VariantText::intValue(value->value(QStringLiteral("CommCount"))),
                                      themeListEntries(value->value(QStringLiteral("CommList")))};
}

QVariantMap themePaging(const QString &pageIndex, const QString &pageShowNumber)
{
    // Paging goes out as the caller's text; getDatasMsgType builds the same keys from numbers.
    return {{QStringLiteral("PageIndex"), pageIndex}, {QStringLiteral("PageShowNumber"), pageShowNumber}};
}

QVariantMap themeCommentParam(const ThemeRequests::Comment &comment, bool voice, const QString &mediaLength,
                              const QString &mediaType)
{
    // A voice comment sends IsVoice "1" with an empty CommContent, so comment.text is ignored
    // then. IsDownComm is "0" when answersCommID is empty and "1" otherwise, with that ID sent as
    // CommID. UserID is always the session user.
    return {
        {QStringLiteral("PoMessageID"), comment.themeID},
        {QStringLiteral("UserID"), themeSessionUser()},
        {QStringLiteral("IsVoice"), voice ? QStringLiteral("1") : QStringLiteral("0")},
        {QStringLiteral("MediaLength"), mediaLength},
        {QStringLiteral("CommContent"), voice ? QString() : comment.text},
        {QStringLiteral("IsDownComm"),
         comment.answersCommID.isEmpty() ? QStringLiteral("0") : QStringLiteral("1")},
        {QStringLiteral("CommID"), comment.answersCommID},
        {QStringLiteral("ToUserID"), comment.toUserID},
        {QStringLiteral("MediaType"), mediaType},
    };
}

// One comment at a time in the whole app, whichever page sends it.
const QString kThemeCommentKey = QStringLiteral("theme-comment");
} // namespace

// m_core's initialiser reads m_client, so m_client must be declared before m_core for the pointer
// to be set by then. CoreRequests is handed this same client rather than one of its own.
ThemeRequests::ThemeRequests(QObject *owner)
    : QObject(owner), m_client(new SessionClient(this)), m_core(new CoreRequests(this, m_client))
{
}

bool ThemeRequests::labelTree(LabelCaches::Kind kind, Answer<TextResult> answer)
{
    // Unlike the senders built on themeAnswerOf, the code is kept as TextResult::from reads it,
    // with no success-code fix. The value is taken as raw text.
    return m_client->send(labelTreeAction(kind), [answer = std::move(answer)](const ParsedReply &reply) {
        answer(TextResult::from(reply, [](const ParsedReply &r) { return r.valueText(); }));
    });
}

OutgoingAction ThemeRequests::labelTreeAction(LabelCaches::Kind kind)
{
    return {LabelCaches::action(kind), std::nullopt, {}};
}

bool ThemeRequests::theme(const QString &themeID, Answer<ThemeResult> answer)
{
    // UserID is added only when someone is signed in. Upload times go through
    // StringFrame::returnUploadTime as the entity is built. A reply without a "Value" object gives
    // no payload.
    QVariantMap param{{QStringLiteral("ThemeID"), themeID}};
    if (const QString user = themeSessionUser(); !user.isEmpty())
        param.insert(QStringLiteral("UserID"), user);
    const auto read = [](const ParsedReply &reply) -> std::optional<Entity_Theme> {
        const auto value = reply.valueObject();
        if (!value)
            return std::nullopt;
        return Entity_Theme::EntityThemeWithDict(
            *value, [](const QString &time) { return StringFrame::returnUploadTime(time); });
    };
    return m_client->send(QStringLiteral("2012"), param, themeAnswerOf<ThemeResult>(std::move(answer), read),
                          SendOptions::latest(keyOf(QStringLiteral("theme-page"))));
}

OutgoingAction ThemeRequests::likeAction(const QString &themeID, bool liked)
{
    // The mark only turns when the reply comes: until then a second tap would send the same like
    // again, and the count would move twice.
    return {liked ? QStringLiteral("2006") : QStringLiteral("2007"),
            QVariantMap{{QStringLiteral("ThemeID"), themeID}, {QStringLiteral("UserID"), themeSessionUser()}},
            SendOptions::inFlight(QStringLiteral("theme-like:") + themeID)};
}

OutgoingAction ThemeRequests::collectAction(const QString &themeID, bool collected, const QString &userID)
{
    // The user comes in as an argument, unlike likeAction; collect() passes the session user. The
    // key holds the theme ID, so different themes are not guarded against each other.
    return {collected ? QStringLiteral("2008") : QStringLiteral("2009"),
            QVariantMap{{QStringLiteral("ThemeID"), themeID}, {QStringLiteral("UserID"), userID}},
            SendOptions::inFlight(QStringLiteral("theme-collect:") + themeID)};
}

QVariantMap ThemeRequests::listParam(const ListQuery &query, const QVariantMap &paging)
{
    // Starts from the paging map, adds MsgType, then only the optional fields that are set. insert
    // overwrites, so a query field replaces a paging entry of the same name.
    QVariantMap param = paging;
    param.insert(QStringLiteral("MsgType"), query.msgType);
    if (query.userID)
        param.insert(QStringLiteral("UserID"), *query.userID);
    if (query.clubID)
        param.insert(QStringLiteral("ClubID"), *query.clubID);
    if (query.labelList)
        param.insert(QStringLiteral("LabelList"), *query.labelList);
    if (query.subjectID)
        param.insert(QStringLiteral("SubjectID"), *query.subjectID);
    return param;
}

OutgoingAction ThemeRequests::themeListAction(const ListQuery &query, const QVariantMap &paging)
{
    return {QStringLiteral("2003"), listParam(query, paging), {}};
}

OutgoingAction ThemeRequests::pictureAction(const QString &userID, const QString &businessType,
                                            const QString &businessID, bool last)
{
    // last goes out as IsFinalMedia "1", otherwise "0".
    return {QStringLiteral("4205"),
            QVariantMap{{QStringLiteral("UserID"), userID},
                        {QStringLiteral("BusinessType"), businessType},
                        {QStringLiteral("BusinessID"), businessID},
                        {QStringLiteral("IsFinalMedia"), last ? QStringLiteral("1") : QStringLiteral("0")}},
            {}};
}

bool ThemeRequests::listPage(const QString &action, const QVariantMap &param,
                             std::function<void(const ParsedReply &)> success,
                             std::function<void(const ParsedReply &)> failure)
{
    // Only the newest load applies: an older one still under way is stopped.
    return m_client->send(action, param, std::move(success), std::move(failure),
                          SendOptions::latest(keyOf(QStringLiteral("theme-list"))));
}

bool ThemeRequests::like(const QString &themeID, bool liked, Answer<PlainResult> answer)
{
    return sendPlain(likeAction(themeID, liked), std::move(answer));
}

bool ThemeRequests::collect(const QString &themeID, bool collected, Answer<PlainResult> answer)
{
    return sendPlain(collectAction(themeID, collected, themeSessionUser()), std::move(answer));
}

// dianZan, dianZanClear, shouCang, shouCangClear, Attention and AttentionClear only fix the
// boolean passed to like, collect or follow.
bool ThemeRequests::dianZan(const QString &themeID, Answer<PlainResult> answer)
{
    return like(themeID, true, std::move(answer));
}

bool ThemeRequests::dianZanClear(const QString &themeID, Answer<PlainResult> answer)
{
    return like(themeID, false, std::move(answer));
}

bool ThemeRequests::shouCang(const QString &themeID, Answer<PlainResult> answer)
{
    return collect(themeID, true, std::move(answer));
}

bool ThemeRequests::shouCangClear(const QString &themeID, Answer<PlainResult> answer)
{
    return collect(themeID, false, std::move(answer));
}

bool ThemeRequests::Attention(const QString &attUserID, Answer<PlainResult> answer)
{
    return follow(attUserID, true, std::move(answer));
}

bool ThemeRequests::AttentionClear(const QString &attUserID, Answer<PlainResult> answer)
{
    return follow(attUserID, false, std::move(answer));
}

bool ThemeRequests::follow(const QString &attUserID, bool follow, Answer<PlainResult> answer)
{
    // The follower is the session user. CoreRequests' RecordResult becomes a PlainResult by
    // swapping its payload for NoPayload.
    return m_core->follow(attUserID, themeSessionUser(), follow,
                          [answer = std::move(answer)](const CoreRequests::RecordResult &result) {
                              answer(result.withPayload(NoPayload{}));
                          });
}

bool ThemeRequests::report(const QString &themeID, Answer<PlainResult> answer)
{
    // The in-flight key holds the theme ID, so a second report of the same theme is not sent while
    // the first is under way.
    return sendPlain(QStringLiteral("2035"), {{QStringLiteral("ThemeID"), themeID}},
                     keyOf(QStringLiteral("theme-report:") + themeID), std::move(answer));
}

bool ThemeRequests::deleteTheme(const QString &themeID, const QString &authorID, Answer<PlainResult> answer)
{
    return sendPlain(QStringLiteral("2017"),
                     {{QStringLiteral("ThemeID"), themeID}, {QStringLiteral("UserID"), authorID}},
                     keyOf(QStringLiteral("theme-delete:") + themeID), std::move(answer));
}

bool ThemeRequests::video(const QString &videoID, Answer<VideoResult> answer)
{
    const auto read = [](const ParsedReply &reply) {
        return themeValueField(reply, QStringLiteral("VideoPath"));
    };
    // Keyed per video ID, so asking twice for one clip while it loads sends it once. The answer is
    // the VideoPath text from "Value".
    return m_client->send(QStringLiteral("4120"), QVariantMap{{QStringLiteral("VideoID"), videoID}},
                          themeAnswerOf<VideoResult>(std::move(answer), read),
                          SendOptions::inFlight(QStringLiteral("video-clip:") + videoID));
}

bool ThemeRequests::comments(const QString &themeID, const QString &authorID, const QVariantMap &paging,
                             Answer<CommentPageResult> answer)
{
    QVariantMap param{{QStringLiteral("ThemeID"), themeID}, {QStringLiteral("UserID"), authorID}};
    // Paging is merged after ThemeID and UserID, and QMap::insert overwrites, so a paging key of
    // the same name would win.
    param.insert(paging);
    return m_client->send(QStringLiteral("2004"), param,
                          themeAnswerOf<CommentPageResult>(std::move(answer), themeCommentPageOf),
                          SendOptions::latest(keyOf(QStringLiteral("theme-comments"))));
}

bool ThemeRequests::GetCommentThemeID(const QString &themeID, const QString &userID, const QString &pageIndex,
                                      const QString &pageShowNumber, Answer<CommentPageResult> answer)
{
    return comments(themeID, userID, themePaging(pageIndex, pageShowNumber), std::move(answer));
}

bool ThemeRequests::GetCommentCommID(const QString &commID, const QString &pageIndex,
                                     const QString &pageShowNumber, Answer<CommentPageResult> answer)
{
    QVariantMap param{{QStringLiteral("CommID"), commID}};
    param.insert(themePaging(pageIndex, pageShowNumber));
    // Its own latest key, so loading replies and loading a theme's comment page do not supersede
    // each other.
    return m_client->send(QStringLiteral("2005"), param,
                          themeAnswerOf<CommentPageResult>(std::move(answer), themeCommentPageOf),
                          SendOptions::latest(keyOf(QStringLiteral("theme-replies"))));
}

bool ThemeRequests::deleteComment(const QString &commID, Answer<PlainResult> answer)
{
    return sendPlain(QStringLiteral("2027"), {{QStringLiteral("CommID"), commID}},
                     keyOf(QStringLiteral("theme-comment-delete:") + commID), std::move(answer));
}

bool ThemeRequests::getDatasMsgType(const QString &msgType, const QString &subjectID, int pageIndex,
                                    int pageNum, const QVariant &labelList, Answer<ThemeListResult> answer)
{
    // Numbers become text: page 2 of 20 sends PageIndex "2" and PageShowNumber "20". With nobody
    // signed in, UserID is "0" rather than empty as themeSessionUser would give.
    const QVariantMap paging{{QStringLiteral("PageIndex"), QString::number(pageIndex)},
                             {QStringLiteral("PageShowNumber"), QString::number(pageNum)}};
    const ListQuery query{msgType, WriteHelper::getUserIDWithCurrentLoginer().value_or(QStringLiteral("0")),
                          std::nullopt, labelList, subjectID};
    const auto read = [](const ParsedReply &reply) -> std::optional<QVariantList> {
        const auto value = reply.valueObject();
        const QVariant list = value ? value->value(QStringLiteral("ThemeList")) : QVariant();
        // Only a real QVariantList under ThemeList counts; any other type, or a reply with no
        // "Value" object, gives no payload.
        if (list.typeId() != QMetaType::QVariantList)
            return std::nullopt;
        return list.toList();
    };
    // The latest key theme-list-page differs from listPage's theme-list, so the two loads are
    // under separate keys.
    return m_client->send(
        themeListAction(query, paging).with(SendOptions::latest(keyOf(QStringLiteral("theme-list-page")))),
        themeAnswerOf<ThemeListResult>(std::move(answer), read));
}

bool ThemeRequests::CommentClassA(const QString &themeID, const QString &isVoice, const QString &mediaLength,
                                  const QString &commContent, const QString &isDownComm,
                                  const QString &commID, const QString &voicePath, const QString &mediaType,
                                  const QString &toUserID, Answer<PlainResult> answer)
{
    const QVariantMap param{
        {QStringLiteral("PoMessageID"), themeID},     {QStringLiteral("UserID"), themeSessionUser()},
        {QStringLiteral("IsVoice"), isVoice},         {QStringLiteral("MediaLength"), mediaLength},
        {QStringLiteral("CommContent"), commContent}, {QStringLiteral("IsDownComm"), isDownComm},
        {QStringLiteral("CommID"), commID},           {QStringLiteral("ToUserID"), toUserID},
        {QStringLiteral("MediaType"), mediaType},
    };
    const auto read = [](const ParsedReply &) { return NoPayload{}; };
    // Every field arrives as ready text, unlike textComment and voiceComment. An empty voicePath
    // sends a plain request; otherwise the file goes as the upload named Voice. Both paths share
    // the comment key.
    if (voicePath.isEmpty())
        return m_client->send(QStringLiteral("2020"), param,
                              themeAnswerOf<PlainResult>(std::move(answer), read),
                              SendOptions::inFlight(kThemeCommentKey));
    return m_client->sendFile(QStringLiteral("2020"), param, {voicePath, QStringLiteral("Voice")},
                              themeAnswerOf<PlainResult>(std::move(answer), read), {},
                              SendOptions::inFlight(kThemeCommentKey));
}

bool ThemeRequests::textComment(const Comment &comment, Answer<CommentResult> answer)
{
    const auto read = [](const ParsedReply &reply) {
        return themeValueField(reply, QStringLiteral("CommID"));
    };
    // MediaType is "1" when the comment carries pictures, else "0". The reply's CommID is
    // returned, the ID commentPicture takes.
    return m_client->send(QStringLiteral("2020"),
                          themeCommentParam(comment, false, QString(),
                                            comment.withPictures ? QStringLiteral("1") : QStringLiteral("0")),
                          themeAnswerOf<CommentResult>(std::move(answer), read),
                          SendOptions::inFlight(kThemeCommentKey));
}

bool ThemeRequests::voiceComment(const Comment &comment, qint64 milliseconds, const QString &clipPath,
                                 Answer<VoiceCommentResult> answer)
{
    const auto read = [](const ParsedReply &reply) {
        const auto value = reply.valueObject();
        return value && VariantText::intValue(value->value(QStringLiteral("IsUpload"))) == 1;
    };
    // The duration goes as text in milliseconds (3500 gives MediaLength "3500"), with MediaType
    // "2". The result is true only when "Value" holds IsUpload equal to 1, and false when "Value"
    // is missing.
    return m_client->sendFile(
        QStringLiteral("2020"),
        themeCommentParam(comment, true, QString::number(milliseconds), QStringLiteral("2")),
        {clipPath, QStringLiteral("Voice")}, themeAnswerOf<VoiceCommentResult>(std::move(answer), read), {},
        SendOptions::inFlight(kThemeCommentKey));
}

bool ThemeRequests::commentPicture(const QString &userID, const QString &commID, bool last,
                                   const QString &path, Answer<PictureResult> answer)
{
    // The payload is whether the reply's value is non-null. This upload is sent with no send
    // options.
    const auto read = [](const ParsedReply &reply) { return !VariantText::isNull(reply.value()); };
    const OutgoingAction picture = pictureAction(userID, QStringLiteral("5"), commID, last);
    return m_client->sendFile(picture.action, picture.param, {path, QStringLiteral("Image")},
                              themeAnswerOf<PictureResult>(std::move(answer), read));
}

bool ThemeRequests::withdrawComment(const QString &commID, const QString &userID, Answer<PlainResult> answer)
{
    // The comment ID goes out under the ThemeID key. An empty key string means default
    // SendOptions, so no in-flight guard applies.
    return sendPlain(QStringLiteral("2020-1"),
                     {{QStringLiteral("ThemeID"), commID}, {QStringLiteral("UserID"), userID}}, QString(),
                     std::move(answer));
}

bool ThemeRequests::ratings(const QString &themeID, bool teachers, const QVariantMap &paging,
                            Answer<RatingPageResult> answer)
{
    QVariantMap param = paging;
    param.insert(QStringLiteral("ThemeID"), themeID);
    // teachers selects UserType "2" and its own latest key, students "1" and another key, so the
    // two lists do not supersede each other.
    param.insert(QStringLiteral("UserType"), teachers ? QStringLiteral("2") : QStringLiteral("1"));
    const auto read = [](const ParsedReply &reply) -> std::optional<RatingPage> {
        const auto value = reply.valueObject();
        if (!value)
            return std::nullopt;
        // Count is read as a number and turned back into text, so a padded "12" comes back as
        // "12".
        return RatingPage{QString::number(VariantText::intValue(value->value(QStringLiteral("Count")))),
                          themeListEntries(value->value(QStringLiteral("UserList")))};
    };
    return m_client->send(QStringLiteral("2033"), param,
                          themeAnswerOf<RatingPageResult>(std::move(answer), read),
                          SendOptions::latest(keyOf(teachers ? QStringLiteral("theme-ratings-teachers")
                                                             : QStringLiteral("theme-ratings-students"))));
}

bool ThemeRequests::score(const QString &themeID, const QString &score, const QString &authorID,
                          Answer<PlainResult> answer)
{
    // UserID and ToUserID are each left out when empty rather than sent blank.
    QVariantMap param{{QStringLiteral("ThemeID"), themeID}, {QStringLiteral("Meanscore"), score}};
    if (const QString user = themeSessionUser(); !user.isEmpty())
        param.insert(QStringLiteral("UserID"), user);
    if (!authorID.isEmpty())
        param.insert(QStringLiteral("ToUserID"), authorID);
    return sendPlain(QStringLiteral("2030"), param, keyOf(QStringLiteral("theme-score:") + themeID),
                     std::move(answer));
}

void ThemeRequests::cancelAll()
{
    m_client->cancelAll();
}

bool ThemeRequests::sendPlain(const QString &action, const QVariantMap &param, const QString &inFlightKey,
                              Answer<PlainResult> answer)
{
    // A non-empty key guards the request in flight; an empty one gives default SendOptions.
    return sendPlain(
        {action, param, inFlightKey.isEmpty() ? SendOptions{} : SendOptions::inFlight(inFlightKey)},
        std::move(answer));
}

bool ThemeRequests::sendPlain(const OutgoingAction &outgoing, Answer<PlainResult> answer)
{
    // Every reply reads to NoPayload, so a PlainResult carries only what Result::from takes from
    // the reply itself.
    const auto read = [](const ParsedReply &) { return NoPayload{}; };
    return m_client->send(outgoing, themeAnswerOf<PlainResult>(std::move(answer), read));
}

QString ThemeRequests::keyOf(const QString &what) const
{
    // Passes this along with the name, so these keys are tied to this object, unlike the plain
    // text of kThemeCommentKey.
    return SendOptions::keyOf(what, this);
}
