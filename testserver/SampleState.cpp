/*
 * Rewrites sample reply bodies so they reflect earlier successful requests. note() looks at each
 * request with its reply and, only when the reply's Code equals kSuccess, records the change in a
 * hash keyed by club, user, list or theme. apply() routes a later request by Action to a handler.
 * The handler unpacks the sample's doubly encoded Value, edits it against the recorded state and
 * packs it again. When nothing was recorded, or the sample is not a success, the sample comes back
 * unchanged. clear() empties all recorded state.
 */
#include "SampleState.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <optional>

namespace {

const QString kSuccess = QStringLiteral("10000");

// The "Value" object of a successful reply, or nothing.
std::optional<QJsonObject> successValue(const QByteArray &body)
{
    // The reply's Value holds JSON as a string, so it is parsed a second time:
    // {"Code":"10000","Value":"{\"UserCount\":\"5\"}"} gives the object {"UserCount":"5"}. A Value
    // that is not the text of a JSON object also gives nothing.
    const QJsonObject reply = QJsonDocument::fromJson(body).object();
    if (reply.value(QStringLiteral("Code")).toString() != kSuccess)
        return std::nullopt;
    const QJsonDocument value =
        QJsonDocument::fromJson(reply.value(QStringLiteral("Value")).toString().toUtf8());
    if (!value.isObject())
        return std::nullopt;
    return value.object();
}

QByteArray successBody(const QJsonObject &value)
{
    // Inverse of successValue: the edited object is written compactly into Value as a string, so
    // the reply keeps the same double encoding as the sample.
    const QJsonObject reply{
        {QStringLiteral("Code"), kSuccess},
        {QStringLiteral("Value"), QString::fromUtf8(QJsonDocument(value).toJson(QJsonDocument::Compact))}};
    return QJsonDocument(reply).toJson(QJsonDocument::Compact);
}

QString paramText(const QVariantMap &param, const char *key)
{
    return param.value(QLatin1String(key)).toString();
}

int jsonInt(const QJsonValue &value)
{
    // Sample numbers may be strings or JSON numbers; "7" and 7 both give 7, and text that is not a
    // number gives 0.
    return value.isString() ? value.toString().toInt() : value.toInt();
}

QString membershipKey(const QVariantMap &param)
{
    // ClubID "3" and UserID "9" give "3/9"; both absent give "/".
    return paramText(param, "ClubID") + QLatin1Char('/') + paramText(param, "UserID");
}

// What taking an item out of the favourites (or putting it back) names: the favourite list it
// changes and the Param key of the item.
struct FavouriteChange
{
    const char *action;
    const char *list;
    const char *itemKey;
    bool removes;
};

// A row is found by its first column, the Action noted. The second column is the list Action whose
// replies it edits, keyed with the user in m_uncollected. Rows with removes false put the item
// back; the last three Actions have only removing rows.
constexpr FavouriteChange kFavouriteChanges[] = {
    {"6028", "1212", "MsgID", true},  {"6027", "1212", "MsgID", false},   {"6228", "1216", "MsgID", true},
    {"6227", "1216", "MsgID", false}, {"2009", "2010", "ThemeID", true},  {"2008", "2010", "ThemeID", false},
    {"2827", "1220", "ID", true},     {"2532", "1228", "SchoolID", true}, {"4827", "1224", "ID", true},
};

// The key naming an item in a favourite list's entries.
QString favouriteEntryKey(const QString &list)
{
    // Must agree with the itemKey column of kFavouriteChanges for the same list, since IDs noted
    // under one key are looked up under this one.
    if (list == QLatin1String("1212") || list == QLatin1String("1216"))
        return QStringLiteral("MsgID");
    if (list == QLatin1String("2010"))
        return QStringLiteral("ThemeID");
    return QStringLiteral("ID");
}

// The list key of a favourite list's "Value", empty for an Action that is none.
QString favouriteListKey(const QString &list)
{
    if (list == QLatin1String("1212") || list == QLatin1String("1216"))
        return QStringLiteral("VideoList");
    if (list == QLatin1String("2010"))
        return QStringLiteral("ThemeList");
    if (list == QLatin1String("1220"))
        return QStringLiteral("InformationInfoList");
    if (list == QLatin1String("1228"))
        return QStringLiteral("SchoolList");
    if (list == QLatin1String("1224"))
        return QStringLiteral("CourseInfoList");
    return {};
}

QString jsonText(const QJsonValue &value)
{
    // IDs may be JSON numbers or strings; the number 12 becomes "12", so it matches the text IDs
    // noted from Param.
    return value.isDouble() ? QString::number(qint64(value.toDouble())) : value.toString();
}

} // namespace

void SampleState::note(const QString &action, const QVariantMap &param, const QByteArray &reply)
{
    if (QJsonDocument::fromJson(reply).object().value(QStringLiteral("Code")).toString() != kSuccess)
        return;
    // A later join or leave for the same club and user overwrites the earlier one, so only the
    // last counts.
    if (action == QLatin1String("2070") || action == QLatin1String("2073"))
        m_membership.insert(membershipKey(param), action == QLatin1String("2070"));
    else if (action == QLatin1String("2064-1"))
        m_removed[paramText(param, "ClubID")].insert(paramText(param, "MemberUserID"));
    else if (action == QLatin1String("1313") && paramText(param, "SetType") == QLatin1String("1"))
        m_deletedNotices[paramText(param, "UserID")].insert(paramText(param, "MsgID"));
    else if (action == QLatin1String("1313") && paramText(param, "SetType") == QLatin1String("2"))
        m_clearedNotices.insert(paramText(param, "UserID"));
    else
        noteFavourite(action, param);
}

// Likes are kept per theme and user, true for "2006" and false for "2007". Any other Action goes
// through kFavouriteChanges, and one matching no row changes nothing, including a "1313" with
// another SetType.
void SampleState::noteFavourite(const QString &action, const QVariantMap &param)
{
    const QString user = paramText(param, "UserID");
    if (action == QLatin1String("2006") || action == QLatin1String("2007")) {
        m_liked.insert(paramText(param, "ThemeID") + QLatin1Char('/') + user,
                       action == QLatin1String("2006"));
        return;
    }
    for (const FavouriteChange &change : kFavouriteChanges) {
        if (action != QLatin1String(change.action))
            continue;
        QSet<QString> &removed = m_uncollected[QLatin1String(change.list) + QLatin1Char('/') + user];
        const QString item = paramText(param, change.itemKey);
        if (change.removes)
            removed.insert(item);
        else
            removed.remove(item);
        return;
    }
}

QByteArray SampleState::favourites(const QString &action, const QVariantMap &param,
                                   const QByteArray &sample) const
{
    const QString user = paramText(param, "UserID");
    // Here action is the list's own Action, so the key matches the "<list>/<user>" keys
    // noteFavourite builds from the table's second column.
    const QSet<QString> removed = m_uncollected.value(action + QLatin1Char('/') + user);
    // Likes are applied only to "2010", and only once some like or unlike has been noted.
    const bool likes = action == QLatin1String("2010") && !m_liked.isEmpty();
    std::optional<QJsonObject> value = successValue(sample);
    if ((removed.isEmpty() && !likes) || !value)
        return sample;
    const QString listKey = favouriteListKey(action);
    const QString itemKey = favouriteEntryKey(action);
    QJsonArray kept;
    for (const QJsonValue &entry : value->value(listKey).toArray()) {
        QJsonObject item = entry.toObject();
        const QString id = jsonText(item.value(itemKey));
        if (removed.contains(id))
            continue;
        const auto liked = m_liked.constFind(id + QLatin1Char('/') + user);
        // The count moves only when the noted state differs from the sample's. PraiseNum "5" with
        // IsPraise "0" and a noted like gives "6" and "1", while an unlike of an unpraised theme
        // leaves 5. Both are written back as strings.
        if (likes && liked != m_liked.cend()) {
            const bool was = jsonInt(item.value(QStringLiteral("IsPraise"))) != 0;
            const int count = jsonInt(item.value(QStringLiteral("PraiseNum")));
            item.insert(QStringLiteral("IsPraise"), *liked ? QStringLiteral("1") : QStringLiteral("0"));
            item.insert(QStringLiteral("PraiseNum"), QString::number(count + (*liked == was ? 0
                                                                              : *liked      ? 1
                                                                                            : -1)));
        }
        kept.append(item);
    }
    value->insert(listKey, kept);
    return successBody(*value);
}

QByteArray SampleState::apply(const QString &action, const QVariantMap &param, const QByteArray &sample,
                              const SampleReader &read) const
{
    if (action == QLatin1String("2063"))
        return circle(param, sample);
    if (action == QLatin1String("2064"))
        return members(param, sample, read);
    if (!favouriteListKey(action).isEmpty())
        return favourites(action, param, sample);
    if (action == QLatin1String("1310"))
        return notices(param, sample);
    return sample;
}

void SampleState::clear()
{
    m_membership.clear();
    m_removed.clear();
    m_uncollected.clear();
    m_liked.clear();
    m_deletedNotices.clear();
    m_clearedNotices.clear();
}

QByteArray SampleState::notices(const QVariantMap &param, const QByteArray &sample) const
{
    const QString user = paramText(param, "UserID");
    // A notice deleted by its ID alone ("UserID" empty) is gone for everyone.
    const QSet<QString> deleted = m_deletedNotices.value(user) + m_deletedNotices.value(QString());
    // Clearing wins over deletion: a cleared user gets an empty MsgList whatever was deleted.
    const bool cleared = m_clearedNotices.contains(user);
    std::optional<QJsonObject> value = successValue(sample);
    if (!value || (deleted.isEmpty() && !cleared))
        return sample;
    QJsonArray kept;
    if (!cleared)
        for (const QJsonValue &notice : value->value(QStringLiteral("MsgList")).toArray())
            if (!deleted.contains(notice.toObject().value(QStringLiteral("ID")).toString()))
                kept.append(notice);
    value->insert(QStringLiteral("MsgList"), kept);
    return successBody(*value);
}

QByteArray SampleState::circle(const QVariantMap &param, const QByteArray &sample) const
{
    const auto membership = m_membership.constFind(membershipKey(param));
    const int removed = int(m_removed.value(paramText(param, "ClubID")).size());
    std::optional<QJsonObject> value = successValue(sample);
    if (!value || (membership == m_membership.cend() && removed == 0))
        return sample;
    // Removed members are subtracted first. The noted membership then adjusts the count only when
    // it differs from UserInClub: UserCount "20" with two removed and a join the sample shows as
    // out gives 20 - 2 + 1 = 19. The count never goes below 0.
    int count = jsonInt(value->value(QStringLiteral("UserCount"))) - removed;
    if (membership != m_membership.cend()) {
        const bool wasIn = jsonInt(value->value(QStringLiteral("UserInClub"))) != 0;
        if (wasIn != *membership)
            count += *membership ? 1 : -1;
        value->insert(QStringLiteral("UserInClub"), *membership ? 1 : 0);
    }
    value->insert(QStringLiteral("UserCount"), std::max(0, count));
    return successBody(*value);
}

// The samples page a circle's members by ten, its administrators on top of page 1; the first few
// (the introduction's) are the first people of page 1. Without the removed members the lists are
// cut again the same way, so later members move up.
QByteArray SampleState::members(const QVariantMap &param, const QByteArray &sample,
                                const SampleReader &read) const
{
    const QString club = paramText(param, "ClubID");
    const QSet<QString> removed = m_removed.value(club);
    // With nothing removed from this club the sample is returned as read; otherwise the lists are
    // rebuilt from every page read back.
    if (removed.isEmpty() || !successValue(sample))
        return sample;
    constexpr int kSamplePage = 10;
    QJsonArray admins;
    QJsonArray people;
    QJsonArray previous;
    // Reads up to 100 pages of ten for this club through read, drops removed members and splits
    // the rest into administrators and other people, keeping sample order.
    for (int page = 1; page <= 100; ++page) {
        const QVariantMap pageParam{{QStringLiteral("ClubID"), club},
                                    {QStringLiteral("PageIndex"), QString::number(page)},
                                    {QStringLiteral("ShowIndexNum"), QString::number(kSamplePage)}};
        const std::optional<QJsonObject> value = successValue(read(pageParam));
        const QJsonArray list = value ? value->value(QStringLiteral("UserList")).toArray() : QJsonArray();
        // An empty page ends the list, and so does a sample answering every page alike.
        if (list.isEmpty() || list == previous)
            break;
        previous = list;
        for (const QJsonValue &entry : list) {
            const QJsonObject person = entry.toObject();
            if (removed.contains(person.value(QStringLiteral("ID")).toString()))
                continue;
            (jsonInt(person.value(QStringLiteral("IsAdmin"))) != 0 ? admins : people).append(person);
        }
    }
    const int size = std::max(1, paramText(param, "ShowIndexNum").toInt());
    QJsonArray shown;
    // Without PageIndex the reply is the first size people, administrators first. With it, page 1
    // carries every administrator on top of its size, and page n takes people (n - 1) * size up to
    // n * size; with size 10, page 2 is people 10 to 19.
    if (!param.contains(QStringLiteral("PageIndex"))) {
        for (const QJsonArray &group : {admins, people})
            for (const QJsonValue &person : group)
                if (shown.size() < size)
                    shown.append(person);
    } else {
        const int page = std::max(1, paramText(param, "PageIndex").toInt());
        if (page == 1)
            shown = admins;
        for (qsizetype i = qsizetype(page - 1) * size;
             i < std::min<qsizetype>(people.size(), qsizetype(page) * size); ++i)
            shown.append(people.at(i));
    }
    // The reply keeps only UserList; any other field of the sample's Value is dropped.
    return successBody(QJsonObject{{QStringLiteral("UserList"), shown}});
}
