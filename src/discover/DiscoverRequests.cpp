/*
 * Gathers the discover screens' server calls. Item actions are built into OutgoingActions and sent
 * through SessionClient. Record lookups are passed on to VideoRequests and CircleRequests, with an
 * empty viewer dropped. signedInUserId decides who counts as signed in.
 */
#include "DiscoverRequests.h"

#include "circles/CircleRequests.h"
#include "videos/VideoRequests.h"

#include "net/request/SessionClient.h"
#include "net/session/MyMessageObject.h"
#include "net/session/WriteHelper.h"

namespace {
// The viewer as the records carry it: an empty ID is no viewer.
std::optional<QString> givenViewer(const std::optional<QString> &viewerId)
{
    // Example: both "" and nullopt give nullopt, so the record request goes without a viewer.
    if (viewerId && !viewerId->isEmpty())
        return viewerId;
    return std::nullopt;
}

// What kind of item an action is about, for its in-flight key.
QString itemKindOf(DiscoverRequests::ItemAction action)
{
    using A = DiscoverRequests::ItemAction;
    switch (action) {
    case A::CollectNews:
    case A::UncollectNews:
        return QStringLiteral("news");
    case A::CollectSchool:
    case A::UncollectSchool:
        return QStringLiteral("school");
    // The default takes the tutorial actions.
    default:
        return QStringLiteral("tutorial");
    }
}

QString itemKeyOf(DiscoverRequests::ItemAction action)
{
    using A = DiscoverRequests::ItemAction;
    switch (action) {
    case A::ReportTutorial:
        return QStringLiteral("CourseID");
    case A::CollectSchool:
        return QStringLiteral("SchoolID");
    case A::UncollectSchool:
        // The server's uncollect reads its key in lower case.
        return QStringLiteral("schoolid");
    // ID is the key for the news and tutorial actions.
    default:
        return QStringLiteral("ID");
    }
}
} // namespace

DiscoverRequests::DiscoverRequests(QObject *owner)
    : QObject(owner), m_client(new SessionClient(this)), m_videos(new VideoRequests(this)),
      m_circles(new CircleRequests(this))
{
}

std::optional<QString> DiscoverRequests::signedInUserId()
{
    // Only a signed-in student counts, as the screens' "0" gate has it.
    if (!WriteHelper::getUserIDWithCurrentLoginer(QStringLiteral("0")).value_or(QString()).isEmpty()) {
        // A non-empty profile ID wins; an empty one falls back to the gate's own ID.
        const QString current = MyMessageObject::MySelfInfoUser()->MySelfUserID();
        return current.isEmpty() ? WriteHelper::getUserIDWithCurrentLoginer(QStringLiteral("0")) : current;
    }
    return std::nullopt;
}

QString DiscoverRequests::actionOf(ItemAction action)
{
    switch (action) {
    case ItemAction::CollectNews:
        return QStringLiteral("2826");
    case ItemAction::UncollectNews:
        return QStringLiteral("2827");
    case ItemAction::CollectTutorial:
        return QStringLiteral("4826");
    case ItemAction::UncollectTutorial:
        return QStringLiteral("4827");
    case ItemAction::ReportTutorial:
        return QStringLiteral("4816");
    case ItemAction::CollectSchool:
        return QStringLiteral("2530");
    case ItemAction::UncollectSchool:
        return QStringLiteral("2532");
    }
    // Reached only for a value outside the named cases, giving an empty Action.
    return {};
}

OutgoingAction DiscoverRequests::itemAction(ItemAction action, const QString &itemId, const QString &userId,
                                            const QString &itemKey)
{
    const bool report = action == ItemAction::ReportTutorial;
    // Example: UncollectSchool for item "7" and user "u" gives Action "2532" with schoolid "7" and
    // UserID "u", and in-flight key "discover-school:collect:7". Collect and uncollect of one item
    // build the same key, and a non-empty itemKey replaces the default key name.
    return {actionOf(action),
            QVariantMap{{itemKey.isEmpty() ? itemKeyOf(action) : itemKey, itemId},
                        {QStringLiteral("UserID"), userId}},
            SendOptions::inFlight(QStringLiteral("discover-%1:%2:%3")
                                      .arg(itemKindOf(action),
                                           report ? QStringLiteral("report") : QStringLiteral("collect"),
                                           itemId))};
}

bool DiscoverRequests::entertainmentVideoRecord(const QString &msgId, const std::optional<QString> &viewerId,
                                                Answer<RecordResult> answer)
{
    // The bool picks teaching records (true) or entertainment records (false).
    return m_videos->record(msgId, givenViewer(viewerId), false, std::move(answer));
}

bool DiscoverRequests::teachingVideoRecord(const QString &msgId, const std::optional<QString> &viewerId,
                                           Answer<RecordResult> answer)
{
    return m_videos->record(msgId, givenViewer(viewerId), true, std::move(answer));
}

bool DiscoverRequests::circleRecord(const QString &clubId, const std::optional<QString> &viewerId,
                                    Answer<RecordResult> answer)
{
    // Circle lookups drop an empty viewer in the same way.
    return m_circles->circle(clubId, givenViewer(viewerId), std::move(answer));
}

bool DiscoverRequests::act(ItemAction action, const QString &itemId, const QString &userId,
                           Answer<PlainResult> answer)
{
    // The reply is turned into a PlainResult with no payload before answer sees it; the return
    // value is the one SessionClient::send gives.
    return m_client->send(itemAction(action, itemId, userId), [answer](const ParsedReply &reply) {
        answer(PlainResult::from(reply, [](const ParsedReply &) { return NoPayload{}; }));
    });
}
