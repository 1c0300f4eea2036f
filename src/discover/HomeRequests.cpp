/*
 * Builds the home tab's two requests, sends them through a SessionClient owned by this object, and
 * reads the replies into typed results. homeData posts a "3703" envelope and passes every reply,
 * success or failure, through readHomeData. schoolPage sends "2508" with the Param from
 * schoolPageParam and keeps only "SchoolList". Each send carries a latest-option key made from a
 * kind name and this object, so requests of different kinds, or on different HomeRequests objects,
 * are keyed apart.
 */
#include "HomeRequests.h"

#include "kit/util/StringFrame.h"
#include "net/request/RequestEnvelope.h"
#include "net/request/SessionClient.h"
#include "net/session/WriteHelper.h"
#include "platform/util/VariantText.h"

namespace {

// The first entry's "ImageUrl" of one of the reply's lists.
QString firstHomePicture(const QVariantMap &value, const QString &list)
{
    // Normalising before toList means a missing key or a value that is not a list gives an empty
    // list, and so "".
    const QVariantList entries = VariantText::normalised(value.value(list)).toList();
    if (entries.isEmpty())
        return {};
    // An entry that is not a dictionary reads as an empty map, so its missing "ImageUrl" yields
    // whatever ToString gives for an empty value.
    return StringFrame::ToString(
        VariantText::normalised(entries.first()).toMap().value(QStringLiteral("ImageUrl")));
}

} // namespace

// The client is a child of this object, so it is deleted with it.
HomeRequests::HomeRequests(QObject *owner) : QObject(owner), m_client(new SessionClient(this)) {}

HomeRequests::HomeData HomeRequests::readHomeData(const QVariant &value)
{
    HomeData data;
    // A Value that is not a dictionary gives an empty map, and so no adverts and three empty
    // pictures.
    const QVariantMap map = VariantText::normalised(value).toMap();
    const QVariantList adverts = VariantText::normalised(map.value(QStringLiteral("AdvertList"))).toList();
    // Every element adds one record, even one that is not a dictionary, so three elements always
    // give three adverts.
    for (const QVariant &entry : adverts)
        data.adverts << VariantText::normalised(entry).toMap();
    data.hotVideoPicture = firstHomePicture(map, QStringLiteral("FunVideoList"));
    data.hotCirclePicture = firstHomePicture(map, QStringLiteral("ClubList"));
    data.activityPicture = firstHomePicture(map, QStringLiteral("ActivityList"));
    return data;
}

bool HomeRequests::homeData(Answer<HomeResult> answer)
{
    // The inline envelope of the home data has no "Param" field at all.
    QVariantMap envelope;
    // QVariantMap::insert replaces, so a repeated field name keeps its last value.
    for (const FormField &field : RequestEnvelope::fieldsWithoutParam(QStringLiteral("3703")))
        envelope.insert(field.first, field.second);
    // The same handler serves both outcomes; HomeResult::from decides whether readHomeData is
    // applied.
    const auto done = [answer](const ParsedReply &reply) {
        answer(HomeResult::from(reply, [](const ParsedReply &r) { return readHomeData(r.value()); }));
    };
    return m_client->post(envelope, done, done,
                          SendOptions::latest(SendOptions::keyOf(QStringLiteral("home-data"), this)));
}

QVariantMap HomeRequests::schoolPageParam(const SchoolFilter &filter, int pageIndex)
{
    // Both values go as text: pageIndex 3 gives "3", and the page size is always "20".
    QVariantMap param{{QStringLiteral("PageIndex"), QString::number(pageIndex)},
                      {QStringLiteral("ShowIndexNumber"), QStringLiteral("20")}};
    // No "UserID" key is sent when the lookup gives nothing or empty text.
    if (const std::optional<QString> user = WriteHelper::getUserIDWithCurrentLoginer(QStringLiteral("0"));
        user && !user->isEmpty())
        param.insert(QStringLiteral("UserID"), *user);
    const std::pair<const char *, QString> filters[] = {{"ProMaryID", filter.proMaryID},
                                                        {"CRM_EducationLevel", filter.educationLevel},
                                                        {"SchoolTypeItem", filter.schoolTypeItem},
                                                        {"SubjectID", filter.subjectID}};
    // Only set filters go out: with just subjectID "7", the Param holds PageIndex,
    // ShowIndexNumber, any UserID and SubjectID "7".
    for (const auto &[key, text] : filters)
        if (!text.isEmpty())
            param.insert(QLatin1String(key), text);
    return param;
}

bool HomeRequests::schoolPage(const SchoolFilter &filter, int pageIndex, Answer<SchoolPageResult> answer)
{
    return m_client->send(
        QStringLiteral("2508"), schoolPageParam(filter, pageIndex),
        [answer](const ParsedReply &reply) {
            answer(SchoolPageResult::from(reply, [](const ParsedReply &r) -> std::optional<QVariantList> {
                const std::optional<QVariantMap> value = r.valueObject();
                // A failed Code or a non-object Value gives no page; a missing or non-list
                // "SchoolList" still gives a page, just an empty one.
                if (!r.isSuccess() || !value)
                    return std::nullopt;
                return VariantText::normalised(value->value(QStringLiteral("SchoolList"))).toList();
            }));
        },
        SendOptions::latest(SendOptions::keyOf(QStringLiteral("school-page"), this)));
}
