/*
 * Wraps every circle-screen request in one object that owns a SessionClient, deleted along with
 * it. Each public method builds an action code and a QVariantMap of params, and picks SendOptions:
 * an in-flight key that blocks a duplicate, or a "latest" key so only the newest load is answered.
 * It then hands the client a lambda that turns the ParsedReply into a RequestResult. The
 * anonymous-namespace readers shape those payloads. The private sendForRecord, sendForValue and
 * saveCircle helpers share one send-and-parse path among several public calls.
 */
#include "CircleRequests.h"

#include "circles/find/CircleRows.h"

#include "account/AccountRequests.h"
#include "themes/ThemeRequests.h"

#include "net/request/SessionClient.h"
#include "net/session/WriteHelper.h"
#include "platform/util/VariantText.h"

namespace {
// Keeps both facts apart: a reply whose "Value" is null gives valueIsNull true and no object,
// while a non-object "Value" gives false and no object.
CircleRequests::Value readValue(const ParsedReply &reply)
{
    return {VariantText::isNull(reply.value()), reply.valueObject()};
}

// The ID of an upload's "Value": an object that says it was uploaded and names the picture.
std::optional<QString> readUploadedPicture(const ParsedReply &reply)
{
    // The map is read before the checks below, so a missing or non-object "Value" yields an empty
    // map and an empty id.
    const QVariantMap value = reply.valueObject().value_or(QVariantMap());
    const QString id = value.value(QStringLiteral("ImageID")).toString();
    // Only the presence of "IsUpload" is checked, not its value; a missing or null "Value", or an
    // empty "ImageID", also gives nullopt.
    if (!reply.hasField(QStringLiteral("Value")) || reply.field(QStringLiteral("Value")).isNull() ||
        !value.contains(QStringLiteral("IsUpload")) || id.isEmpty())
        return std::nullopt;
    return id;
}

// A missing or null "Value" returns the defaults: valueGiven false and an empty clubId.
CircleRequests::Saved readSavedCircle(const ParsedReply &reply)
{
    if (!reply.hasField(QStringLiteral("Value")) || reply.field(QStringLiteral("Value")).isNull())
        return {};
    // A "Value" that is not an object, or has no "ClubID", still counts as given, but with an
    // empty clubId.
    return {true, reply.valueObject().value_or(QVariantMap()).value(QStringLiteral("ClubID")).toString()};
}

// The privacy flag goes out as the string "1" or "0", not as a bool.
QVariantMap circleFormParam(const CircleRequests::CircleForm &form)
{
    return {
        {QStringLiteral("Info"), form.info},
        {QStringLiteral("ClubName"), form.name},
        {QStringLiteral("HeadImageID"), form.headImageId},
        {QStringLiteral("BGImageID"), form.bgImageId},
        {QStringLiteral("IsPrivate"), form.isPrivate ? QStringLiteral("1") : QStringLiteral("0")},
        {QStringLiteral("Password"), form.password},
    };
}

// A missing "UserList" gives an empty users list; each entry that is not a map reads as an empty
// map, so its fields come from empty values.
CircleRequests::Members readMembers(const ParsedReply &reply)
{
    CircleRequests::Members members;
    members.valueIsNull = VariantText::isNull(reply.value());
    const QVariantList list =
        reply.valueObject().value_or(QVariantMap()).value(QStringLiteral("UserList")).toList();
    for (const QVariant &entry : list) {
        const QVariantMap m = entry.toMap();
        members.users.append({VariantText::text(m.value(QStringLiteral("Name"))),
                              VariantText::text(m.value(QStringLiteral("HeadPhotoUrl"))),
                              VariantText::text(m.value(QStringLiteral("ID"))),
                              VariantText::intValue(m.value(QStringLiteral("IsAdmin")))});
    }
    return members;
}

CircleRequests::TabOutcome readTabOutcome(const ParsedReply &reply)
{
    // codeIsNull looks only at the top-level "Code" field; success comes from the reply's own
    // isSuccess.
    return {VariantText::isNull(reply.field(QStringLiteral("Code"))), reply.isSuccess()};
}

CircleRequests::CircleList readCircleList(const ParsedReply &reply)
{
    return {readTabOutcome(reply), reply.valueText(),
            reply.valueObject().value_or(QVariantMap()).value(QStringLiteral("ClubList")).toList()};
}

// "UserID" is sent whenever userId holds a value, even an empty string; only std::nullopt leaves
// it out.
QVariantMap circleAndUser(const QString &clubId, const std::optional<QString> &userId)
{
    QVariantMap param{{QStringLiteral("ClubID"), clubId}};
    if (userId)
        param.insert(QStringLiteral("UserID"), *userId);
    return param;
}

// themes stays nullopt unless "Value" is an object; inside an object, a null "ThemeList" becomes
// an empty list.
CircleRequests::ThemePage readThemePage(const ParsedReply &reply)
{
    CircleRequests::ThemePage page;
    page.valueIsNull = VariantText::isNull(reply.value());
    if (const auto value = reply.valueObject()) {
        const QVariant list = value->value(QStringLiteral("ThemeList"));
        page.themes = VariantText::isNull(list) ? QVariantList() : list.toList();
    }
    return page;
}

// A page of the members of the circle ("2064"): the paging keys and "ClubID"; only the newest
// load of an asker is answered.
OutgoingAction circleMembersAction(const QString &clubId, const QVariantMap &paging, const QObject *asker)
{
    // "ClubID" goes in after the paging keys, so it overrides any "ClubID" that paging carried.
    // circleMembers and memberPage both pass this object as asker, so they share one "latest" key.
    QVariantMap param = paging;
    param.insert(QStringLiteral("ClubID"), clubId);
    return {QStringLiteral("2064"), param,
            SendOptions::latest(SendOptions::keyOf(QStringLiteral("circle-members"), asker))};
}

// The signed-in user under "UserID", when there is one.
QVariantMap circleUserParam()
{
    // Yields an empty map when no one is signed in, so the request goes out with no "UserID".
    QVariantMap param;
    if (const auto user = CircleRows::selfUserID())
        param.insert(QStringLiteral("UserID"), *user);
    return param;
}
} // namespace

CircleRequests::CircleRequests(QObject *owner) : QObject(owner), m_client(new SessionClient(this)) {}

// The reply must pass fromObjectReply, and its payload is the "Value" object, or nullopt when
// "Value" is not an object.
bool CircleRequests::sendForRecord(const QString &action, const QVariantMap &param,
                                   Answer<RecordResult> answer, const SendOptions &options)
{
    return m_client->send(
        action, param,
        [answer = std::move(answer)](const ParsedReply &reply) {
            answer(
                RecordResult::fromObjectReply(reply, [](const ParsedReply &r) { return r.valueObject(); }));
        },
        options);
}

bool CircleRequests::joinWithPassword(const QString &clubId, const QString &password, const QString &userId,
                                      Answer<PlainResult> answer)
{
    // "UserID" is left out when userId is empty. The in-flight key matches joinCircle's, so a
    // password join and a plain join of one circle cannot overlap.
    QVariantMap param{{QStringLiteral("ClubID"), clubId}, {QStringLiteral("Password"), password}};
    if (!userId.isEmpty())
        param.insert(QStringLiteral("UserID"), userId);
    return m_client->send(
        QStringLiteral("2070"), param,
        [answer = std::move(answer)](const ParsedReply &reply) {
            answer(PlainResult::fromObjectReply(reply, [](const ParsedReply &) { return NoPayload{}; }));
        },
        SendOptions::inFlight(QStringLiteral("circle-join:") + clubId));
}

OutgoingAction CircleRequests::circleSearchAction(const QVariantMap &paging,
                                                  const std::optional<QString> &searchKey,
                                                  const QString &clubName,
                                                  const std::optional<QString> &userId)
{
    // The paging keys come first. "UserID", "SearchKey" and "ClubName" are inserted after them and
    // override any same-named paging keys. No SendOptions are set.
    QVariantMap param = paging;
    if (userId)
        param.insert(QStringLiteral("UserID"), *userId);
    if (searchKey)
        param.insert(QStringLiteral("SearchKey"), *searchKey);
    param.insert(QStringLiteral("ClubName"), clubName);
    return {circleSearchCode, param, {}};
}

bool CircleRequests::hotCircles(int pageIndex, const QString &pageSize, Answer<RecordResult> answer)
{
    // searchKey is an engaged empty QString here, so "SearchKey" and "ClubName" both go out empty.
    // Example: pageIndex 2 and pageSize "20" give PageIndex "2" and ShowIndexNum "20", plus
    // "UserID" when signed in.
    const OutgoingAction hot = circleSearchAction({{QStringLiteral("PageIndex"), QString::number(pageIndex)},
                                                   {QStringLiteral("ShowIndexNum"), pageSize}},
                                                  QString(), QString(), CircleRows::selfUserID());
    return sendForRecord(hot.action, *hot.param, std::move(answer));
}

bool CircleRequests::searchCircles(const QString &clubName, const std::optional<QString> &userId,
                                   Answer<RecordResult> answer)
{
    // No "SearchKey" is sent, and RecordResult::from is used instead of fromObjectReply, so any
    // whole reply reaches answer.
    return m_client->send(
        circleSearchAction({}, std::nullopt, clubName, userId),
        [answer = std::move(answer)](const ParsedReply &reply) {
            answer(RecordResult::from(reply, [](const ParsedReply &r) { return r.valueObject(); }));
        });
}

OutgoingAction CircleRequests::circleAction(const QString &clubId, const std::optional<QString> &userId)
{
    // The in-flight key is per circle, so a second tap on the same circle while its record is
    // pending does not send again.
    return {QStringLiteral("2063"), circleAndUser(clubId, userId),
            SendOptions::inFlight(QStringLiteral("circle-record:") + clubId)};
}

bool CircleRequests::circle(const QString &clubId, const std::optional<QString> &userId,
                            Answer<RecordResult> answer)
{
    const OutgoingAction record = circleAction(clubId, userId);
    // Keeps circleAction's per-circle in-flight options.
    return sendForRecord(record.action, *record.param, std::move(answer), record.options);
}

bool CircleRequests::sendForValue(const QString &action, const QVariantMap &param, Answer<ValueResult> answer,
                                  const SendOptions &options)
{
    // Any whole reply is parsed by readValue, with the caller's options passed through unchanged.
    return m_client->send(
        action, param,
        [answer = std::move(answer)](const ParsedReply &reply) {
            answer(ValueResult::from(reply, readValue));
        },
        options);
}

bool CircleRequests::circleRecord(const QString &clubId, const std::optional<QString> &userId,
                                  Answer<ValueResult> answer)
{
    const OutgoingAction record = circleAction(clubId, userId);
    // Drops circleAction's in-flight options and uses a "latest" key bound to this object, so a
    // newer screen load supersedes an older one.
    return sendForValue(record.action, *record.param, std::move(answer),
                        SendOptions::latest(SendOptions::keyOf(QStringLiteral("circle-record"), this)));
}

bool CircleRequests::joinCircle(const QString &clubId, const std::optional<QString> &userId,
                                Answer<ValueResult> answer)
{
    return sendForValue(QStringLiteral("2070"), circleAndUser(clubId, userId), std::move(answer),
                        SendOptions::inFlight(QStringLiteral("circle-join:") + clubId));
}

bool CircleRequests::quitCircle(const QString &clubId, const std::optional<QString> &userId,
                                const QString &password, Answer<ValueResult> answer)
{
    // "Password" is added only when non-empty; the in-flight key is per circle, separate from the
    // join key.
    QVariantMap param = circleAndUser(clubId, userId);
    if (!password.isEmpty())
        param.insert(QStringLiteral("Password"), password);
    return sendForValue(QStringLiteral("2073"), param, std::move(answer),
                        SendOptions::inFlight(QStringLiteral("circle-quit:") + clubId));
}

bool CircleRequests::circleThemes(const QVariantMap &pageParameters, const QString &userId,
                                  const std::optional<QString> &clubId, Answer<ThemePageResult> answer)
{
    ThemeRequests::ListQuery query;
    // query.userID stays unset for an empty userId, and a nullopt clubId is passed through as is.
    query.msgType = QStringLiteral("0");
    if (!userId.isEmpty())
        query.userID = userId;
    query.clubID = clubId;
    // The "latest" key is attached to the action that ThemeRequests builds, so only this object's
    // newest theme page is answered.
    return m_client->send(
        ThemeRequests::themeListAction(query, pageParameters)
            .with(SendOptions::latest(SendOptions::keyOf(QStringLiteral("circle-themes"), this))),
        [answer = std::move(answer)](const ParsedReply &reply) {
            answer(ThemePageResult::from(reply, readThemePage));
        });
}

bool CircleRequests::circleMembers(const QString &clubId, int pageIndex, int pageSize,
                                   Answer<MembersResult> answer)
{
    // The ints are sent as decimal strings: pageIndex 1 and pageSize 20 become "1" and "20".
    const QVariantMap paging{{QStringLiteral("PageIndex"), QString::number(pageIndex)},
                             {QStringLiteral("ShowIndexNum"), QString::number(pageSize)}};
    return m_client->send(circleMembersAction(clubId, paging, this),
                          [answer = std::move(answer)](const ParsedReply &reply) {
                              answer(MembersResult::from(reply, readMembers));
                          });
}

bool CircleRequests::memberPage(const QString &clubId, const QVariantMap &paging,
                                Answer<MemberPageResult> answer)
{
    return m_client->send(circleMembersAction(clubId, paging, this),
                          [answer = std::move(answer)](const ParsedReply &reply) {
                              // A "Value" that is not an object gives nullopt; an object without
                              // "UserList" gives an empty list.
                              answer(MemberPageResult::fromObjectReply(
                                  reply, [](const ParsedReply &r) -> std::optional<QVariantList> {
                                      const auto value = r.valueObject();
                                      if (!value)
                                          return std::nullopt;
                                      return value->value(QStringLiteral("UserList")).toList();
                                  }));
                          });
}

bool CircleRequests::removeMember(const QString &clubId, const QString &userId, const QString &memberId,
                                  Answer<PlainResult> answer)
{
    // userId is the acting administrator and memberId the member being removed; both are always
    // sent, even when empty.
    const QVariantMap param{{QStringLiteral("ClubID"), clubId},
                            {QStringLiteral("UserID"), userId},
                            {QStringLiteral("MemberUserID"), memberId}};
    return m_client->send(
        QStringLiteral("2064-1"), param,
        [answer = std::move(answer)](const ParsedReply &reply) {
            answer(PlainResult::fromObjectReply(reply, [](const ParsedReply &) { return NoPayload{}; }));
        },
        SendOptions::inFlight(QStringLiteral("remove-member:%1:%2").arg(clubId, memberId)));
}

bool CircleRequests::circleList(Answer<CircleListResult> answer)
{
    QVariantMap param;
    // "UserID" is sent only when getUserIDWithCurrentLoginer returns a value.
    if (const auto user = WriteHelper::getUserIDWithCurrentLoginer(QStringLiteral("0")))
        param.insert(QStringLiteral("UserID"), *user);
    return m_client->send(
        QStringLiteral("2060"), param,
        [answer = std::move(answer)](const ParsedReply &reply) {
            answer(CircleListResult::from(reply, readCircleList));
        },
        SendOptions::latest(SendOptions::keyOf(QStringLiteral("circle-list"), this)));
}

bool CircleRequests::likeTheme(const QString &themeId, bool like, Answer<TabResult> answer)
{
    // The code, params and options all come from ThemeRequests::likeAction; this only sets how the
    // reply is read.
    return m_client->send(ThemeRequests::likeAction(themeId, like),
                          [answer = std::move(answer)](const ParsedReply &reply) {
                              answer(TabResult::from(reply, readTabOutcome));
                          });
}

bool CircleRequests::ownCircles(Answer<RecordResult> answer)
{
    return sendForRecord(QStringLiteral("1133"), circleUserParam(), std::move(answer),
                         SendOptions::latest(SendOptions::keyOf(QStringLiteral("own-circles"), this)));
}

bool CircleRequests::uploadPicture(const QString &userId, const QString &path, Answer<PictureResult> answer)
{
    // The file at path travels as the "Image" part. The in-flight key is the same "circle-save"
    // key that saveCircle uses, so an upload and a create or change from one object cannot
    // overlap.
    return m_client->sendFile(
        QStringLiteral("4001"), QVariantMap{{QStringLiteral("UserID"), userId}},
        {path, QStringLiteral("Image")},
        [answer = std::move(answer)](const ParsedReply &reply) {
            answer(PictureResult::from(reply, readUploadedPicture));
        },
        {}, SendOptions::inFlight(SendOptions::keyOf(QStringLiteral("circle-save"), this)));
}

bool CircleRequests::saveCircle(const QString &action, const QVariantMap &param, Answer<SavedResult> answer)
{
    return m_client->send(
        action, param,
        [answer = std::move(answer)](const ParsedReply &reply) {
            // Any whole reply is read by readSavedCircle.
            answer(SavedResult::from(reply, readSavedCircle));
        },
        SendOptions::inFlight(SendOptions::keyOf(QStringLiteral("circle-save"), this)));
}

bool CircleRequests::createCircle(const CircleForm &form, const QString &userId, Answer<SavedResult> answer)
{
    // The same form params as changeCircle, plus the creating user's "UserID", sent under "2067".
    QVariantMap param = circleFormParam(form);
    param.insert(QStringLiteral("UserID"), userId);
    return saveCircle(QStringLiteral("2067"), param, std::move(answer));
}

bool CircleRequests::changeCircle(const CircleForm &form, const QString &clubId, Answer<SavedResult> answer)
{
    // The form params plus the circle's "ClubID", sent under "2068".
    QVariantMap param = circleFormParam(form);
    param.insert(QStringLiteral("ClubID"), clubId);
    return saveCircle(QStringLiteral("2068"), param, std::move(answer));
}

bool CircleRequests::sendResignCode(const QString &phone, Answer<ResignResult> answer)
{
    // Uses the account screens' code-sending action and reads its reply like any value reply.
    return m_client->send(AccountRequests::resetCodeAction(phone),
                          [answer = std::move(answer)](const ParsedReply &reply) {
                              answer(ResignResult::from(reply, readValue));
                          });
}

bool CircleRequests::resignAdministration(const QString &clubId, const QString &userId,
                                          const std::optional<QString> &phone, const QString &code,
                                          Answer<ResignResult> answer)
{
    QVariantMap param{{QStringLiteral("ClubID"), clubId}, {QStringLiteral("UserID"), userId}};
    // "PhoneNumber" and "MSMCode" are sent together or not at all; without a phone, code is
    // ignored.
    if (phone) {
        param.insert(QStringLiteral("PhoneNumber"), *phone);
        param.insert(QStringLiteral("MSMCode"), code);
    }
    return m_client->send(QStringLiteral("2067-1"), param,
                          [answer = std::move(answer)](const ParsedReply &reply) {
                              answer(ResignResult::from(reply, readValue));
                          });
}

bool CircleRequests::underWay() const
{
    // Counts every pending request of this object's client, of any kind.
    return m_client->pendingCount() > 0;
}

void CircleRequests::stop()
{
    // Cancels everything pending on this object's client.
    m_client->cancelAll();
}
