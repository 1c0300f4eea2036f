/*
 * Maps each favourites kind to the list action, reply key and paging key its server list uses, and
 * builds the request parameters. page and remove send through a SessionClient owned by this
 * object. page reads the reply's "Value" object into a Page; remove only reports whether the
 * removal went through. The three theme kinds share one list action and one list key, and are told
 * apart by "MsgType".
 */
#include "FavouriteRequests.h"

#include "discover/DiscoverRequests.h"
#include "net/request/SessionClient.h"
#include "themes/ThemeRequests.h"
#include "videos/VideoRequests.h"

namespace {

using FavouriteKind = FavouriteRequests::Kind;

// True for the three kinds served by the theme list action. Only these page with "PageShowNumber"
// and carry "MsgType".
bool isFavouriteThemeKind(FavouriteKind kind)
{
    return kind == FavouriteKind::Themes || kind == FavouriteKind::Questions ||
           kind == FavouriteKind::Ratings;
}

FavouriteRequests::Page readFavouritePage(const ParsedReply &reply, const QString &listKey)
{
    FavouriteRequests::Page page;
    const std::optional<QVariantMap> value = reply.valueObject();
    // readable is false when the reply has no "Value" object, and entries then stays empty as
    // well.
    page.readable = value.has_value();
    if (!value)
        return page;
    const QVariant entries = value->value(listKey);
    // Only a real list is kept. A null, missing or differently typed value leaves entries empty,
    // so the tab gets a page with no rows.
    if (entries.metaType().id() == QMetaType::QVariantList)
        page.entries = entries.toList();
    return page;
}

} // namespace

FavouriteRequests::FavouriteRequests(QObject *owner) : QObject(owner), m_client(new SessionClient(this)) {}

QString FavouriteRequests::listAction(Kind kind)
{
    switch (kind) {
    case Kind::Videos:
        return QStringLiteral("1212");
    case Kind::TeachingVideos:
        return QStringLiteral("1216");
    case Kind::Themes:
    case Kind::Questions:
    case Kind::Ratings:
        return QStringLiteral("2010");
    case Kind::News:
        return QStringLiteral("1220");
    case Kind::Academies:
        return QStringLiteral("1228");
    case Kind::Tutorials:
        return QStringLiteral("1224");
    }
    // Returns an empty string for a value outside the enumerators.
    return {};
}

QString FavouriteRequests::listKey(Kind kind)
{
    switch (kind) {
    case Kind::Videos:
    case Kind::TeachingVideos:
        return QStringLiteral("VideoList");
    case Kind::Themes:
    case Kind::Questions:
    case Kind::Ratings:
        return QStringLiteral("ThemeList");
    case Kind::News:
        return QStringLiteral("InformationInfoList");
    case Kind::Academies:
        return QStringLiteral("SchoolList");
    case Kind::Tutorials:
        return QStringLiteral("CourseInfoList");
    }
    return {};
}

QString FavouriteRequests::pageSizeKey(Kind kind)
{
    return isFavouriteThemeKind(kind) ? QStringLiteral("PageShowNumber") : QStringLiteral("ShowIndexNum");
}

QVariantMap FavouriteRequests::pageParam(Kind kind, const QString &userId, const QVariantMap &paging)
{
    // The paging keys are copied first, so a "UserID" among them is overwritten by the given user.
    // Questions then add "MsgType" "1", Ratings "2" and Themes "0"; the other kinds get only
    // "UserID".
    QVariantMap param = paging;
    param.insert(QStringLiteral("UserID"), userId);
    if (kind == Kind::Themes)
        param.insert(QStringLiteral("MsgType"), QStringLiteral("0"));
    else if (kind == Kind::Questions)
        param.insert(QStringLiteral("MsgType"), QStringLiteral("1"));
    else if (kind == Kind::Ratings)
        param.insert(QStringLiteral("MsgType"), QStringLiteral("2"));
    return param;
}

OutgoingAction FavouriteRequests::removalAction(Kind kind, const QString &userId, const QString &itemId)
{
    // The same uncollect as on the item's own page, keyed on the item.
    switch (kind) {
    case Kind::Videos:
        return VideoRequests::markAction(VideoRequests::VideoAction::Uncollect, itemId, userId);
    case Kind::TeachingVideos:
        return VideoRequests::markAction(VideoRequests::VideoAction::Uncollect, itemId, userId, true);
    case Kind::Themes:
    case Kind::Questions:
    case Kind::Ratings:
        return ThemeRequests::collectAction(itemId, false, userId);
    case Kind::News:
        return DiscoverRequests::itemAction(DiscoverRequests::ItemAction::UncollectNews, itemId, userId);
    case Kind::Academies:
        // The favourites list names the academy as the collect does, not in the academy page's
        // lower case.
        return DiscoverRequests::itemAction(DiscoverRequests::ItemAction::UncollectSchool, itemId, userId,
                                            QStringLiteral("SchoolID"));
    case Kind::Tutorials:
        return DiscoverRequests::itemAction(DiscoverRequests::ItemAction::UncollectTutorial, itemId, userId);
    }
    return {};
}

bool FavouriteRequests::page(Kind kind, const QString &userId, const QVariantMap &paging,
                             Answer<PageResult> answer)
{
    // The key is copied into the callback, which runs after this call has returned.
    const QString key = listKey(kind);
    return m_client->send(
        listAction(kind), pageParam(kind, userId, paging),
        [answer, key](const ParsedReply &reply) {
            answer(
                PageResult::from(reply, [&key](const ParsedReply &r) { return readFavouritePage(r, key); }));
        },
        SendOptions::latest(SendOptions::keyOf(QStringLiteral("favourite-page"), this)));
}

bool FavouriteRequests::remove(Kind kind, const QString &userId, const QString &itemId,
                               Answer<DoneResult> answer)
{
    return m_client->send(removalAction(kind, userId, itemId), [answer](const ParsedReply &reply) {
        // The reply's content is not read; the caller learns only whether it was answered and
        // whether it succeeded.
        answer(DoneResult::from(reply, [](const ParsedReply &) { return NoPayload{}; }));
    });
}
