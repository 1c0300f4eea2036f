/*
 * Sends the test and homework requests through one session client and turns each reply into a
 * typed result for the caller's answer. Paper lists, an objective paper and a subjective paper's
 * questions read the reply's "Value" through examReadValue, so a missing or null value gives
 * readable false rather than an empty payload. The hand-in and homework calls carry no payload.
 * The list, paper and hand-in sends each get a key from keyOf, handed to SendOptions. The video
 * address comes from ThemeRequests.
 */
#include "ExamRequests.h"

#include "net/request/SessionClient.h"
#include "net/session/MyMessageObject.h"
#include "net/session/WriteHelper.h"
#include "platform/util/VariantText.h"
#include "themes/ThemeRequests.h"

namespace {
// "Value" parsed again, when it is JSON other than null.
std::optional<QVariant> examValueOf(const ParsedReply &reply)
{
    // A missing value and an explicit null both count as absent, so a caller can tell "no data"
    // from a real empty list.
    const QVariant value = reply.value();
    if (!value.isValid() || VariantText::isNull(value))
        return std::nullopt;
    return value;
}

template <typename T, typename Make>
ExamRequests::Read<T> examReadValue(const ParsedReply &reply, Make &&make)
{
    // read starts with readable false and a default value. Only a present value sets readable and
    // runs make on it.
    ExamRequests::Read<T> read;
    const std::optional<QVariant> value = examValueOf(reply);
    if (!value)
        return read;
    read.readable = true;
    read.value = make(*value);
    return read;
}
} // namespace

ExamRequests::ExamRequests(QObject *owner)
    : QObject(owner), m_client(new SessionClient(this)), m_themes(new ThemeRequests(this))
{
}

QString ExamRequests::keyOf(const QString &name) const
{
    return SendOptions::keyOf(name, this);
}

QString ExamRequests::signedInUserID()
{
    // The live profile's ID wins. When the profile is absent or its ID is empty, the stored
    // sign-in is read, and an empty string comes back when that has none either.
    const auto me = MyMessageObject::MySelfInfoUser();
    if (me && !me->MySelfUserID().isEmpty())
        return me->MySelfUserID();
    return WriteHelper::getUserIDWithCurrentLoginer(QStringLiteral("0")).value_or(QString());
}

QString ExamRequests::actionOf(PaperKind kind)
{
    return kind == PaperKind::Objective ? QStringLiteral("5101") : QStringLiteral("5201");
}

bool ExamRequests::papers(PaperKind kind, int subjectID, const QString &userID, const QVariantMap &paging,
                          Answer<PageResult> answer)
{
    // Subject and user go in first, then paging adds the host's page keys.
    // QVariantMap::insert(map) overwrites duplicate keys, so paging would win over SubjectID or
    // UserID.
    QVariantMap param{{QStringLiteral("SubjectID"), QString::number(subjectID)},
                      {QStringLiteral("UserID"), userID}};
    param.insert(paging);
    // The two kinds return their papers under different keys, so the list key is chosen together
    // with the action.
    const QString listKey =
        kind == PaperKind::Objective ? QStringLiteral("TestPapersList") : QStringLiteral("ExamPapersList");
    return m_client->send(
        actionOf(kind), param,
        [answer, listKey](const ParsedReply &reply) {
            // The list is read from inside "Value". A Value that is not an object, or that lacks
            // the key, gives an empty list that is still readable.
            answer(PageResult::from(reply, [&listKey](const ParsedReply &whole) {
                return examReadValue<QVariantList>(whole, [&listKey](const QVariant &value) {
                    return value.toMap().value(listKey).toList();
                });
            }));
        },
        SendOptions::latest(keyOf(QStringLiteral("exam-papers:") + actionOf(kind))));
}

bool ExamRequests::objectivePaper(const QString &papersID, Answer<PaperResult> answer)
{
    return m_client->send(
        QStringLiteral("5110"), QVariantMap{{QStringLiteral("PapersID"), papersID}},
        [answer](const ParsedReply &reply) {
            answer(PaperResult::from(reply, [](const ParsedReply &whole) {
                return examReadValue<std::optional<ObjectveListModel>>(
                    whole, [](const QVariant &value) -> std::optional<ObjectveListModel> {
                        // A Value that is not a map, or is an empty map, is readable but holds no
                        // paper. The caller can thus tell an empty reply from a failed one.
                        if (value.typeId() != QMetaType::QVariantMap || value.toMap().isEmpty())
                            return std::nullopt;
                        return ObjectveListModel::ObjectveListModelWithDict(value.toMap());
                    });
            }));
        },
        SendOptions::latest(keyOf(QStringLiteral("exam-paper"))));
}

bool ExamRequests::handIn(const QString &papersID, const QString &userID, int fraction,
                          Answer<PlainResult> answer)
{
    const QVariantMap param{{QStringLiteral("Fraction"), QString::number(fraction)},
                            {QStringLiteral("TestPapersID"), papersID},
                            {QStringLiteral("UserID"), userID}};
    return m_client->send(
        QStringLiteral("5131"), param,
        [answer](const ParsedReply &reply) {
            answer(PlainResult::from(reply, [](const ParsedReply &) { return NoPayload{}; }));
        },
        SendOptions::inFlight(keyOf(QStringLiteral("exam-hand-in:") + papersID)));
}

bool ExamRequests::subjectiveQuestions(const QString &papersID, Answer<QuestionsResult> answer)
{
    return m_client->send(
        QStringLiteral("5210"), QVariantMap{{QStringLiteral("PapersID"), papersID}},
        [answer](const ParsedReply &reply) {
            answer(QuestionsResult::from(reply, [](const ParsedReply &whole) {
                return examReadValue<QList<SubjectiveModel>>(whole, [](const QVariant &value) {
                    return SubjectiveModel::questions(
                        value.toMap().value(QStringLiteral("ExamPapersQueList")).toList());
                });
            }));
        },
        SendOptions::latest(keyOf(QStringLiteral("exam-questions"))));
}

bool ExamRequests::video(const QString &videoID, Answer<VideoResult> answer)
{
    // The clip address is the theme pages' request: a "Value" object's "VideoPath".
    return m_themes->video(videoID, [answer = std::move(answer)](const ThemeRequests::VideoResult &result) {
        // The theme result is wrapped again. readable follows whether a path came back, and an
        // empty string stands in when none did.
        answer(result.withPayload(
            Read<QString>{result.payload.has_value(), result.payload.value_or(QString())}));
    });
}

bool ExamRequests::sendPlain(const QString &action, const QVariantMap &param, Answer<PlainResult> answer)
{
    // These sends pass no SendOptions key, unlike the test requests. A caller may pass an empty
    // answer, and the reply is then ignored.
    return m_client->send(action, param, [answer](const ParsedReply &reply) {
        if (answer)
            answer(PlainResult::from(reply, [](const ParsedReply &) { return NoPayload{}; }));
    });
}

bool ExamRequests::doHomeworkList(const QString &userID, const QString &pageIndex, const QString &pageShowNum,
                                  Answer<PlainResult> answer)
{
    return sendPlain(QStringLiteral("5420"),
                     {{QStringLiteral("UserID"), userID},
                      {QStringLiteral("PageIndex"), pageIndex},
                      {QStringLiteral("PageShowNum"), pageShowNum}},
                     std::move(answer));
}

bool ExamRequests::doHomeworkList(const QString &id, Answer<PlainResult> answer)
{
    // Uses the same action, "5210", as subjectiveQuestions, but sends "ID" rather than "PapersID".
    return sendPlain(QStringLiteral("5210"), {{QStringLiteral("ID"), id}}, std::move(answer));
}

bool ExamRequests::arrangementHomework(const QString &userID, const QString &classID,
                                       const QString &mediaType, const QVariant &mediaIDItem,
                                       const QString &content, const QString &endTime,
                                       Answer<PlainResult> answer)
{
    return sendPlain(QStringLiteral("5401"),
                     {{QStringLiteral("UserID"), userID},
                      {QStringLiteral("ClassID"), classID},
                      {QStringLiteral("MediaType"), mediaType},
                      {QStringLiteral("MediaIDItem"), mediaIDItem},
                      {QStringLiteral("Content"), content},
                      {QStringLiteral("EndTime"), endTime}},
                     std::move(answer));
}
