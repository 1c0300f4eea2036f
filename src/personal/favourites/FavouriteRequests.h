#pragma once

#include "net/request/OutgoingAction.h"
#include "net/request/RequestResult.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <optional>

class SessionClient;

// What the favourites page sends: each tab's list page and the removal of one of its items. Make
// one as a child of the tab that asks; its answers run only while that tab lives.
class FavouriteRequests : public QObject
{
    Q_OBJECT
public:
    // The eight tabs, in the page's order.
    enum class Kind
    {
        Videos,         // entertainment videos
        TeachingVideos, // teaching videos
        Themes,
        Questions,
        Ratings, // public-rating themes
        News,
        Academies,
        Tutorials, // image-text tutorials
    };

    // A list page: whether "Value" held an object, and the tab's list when that is a list (nothing
    // for a null or missing one).
    struct Page
    {
        bool readable = false;
        std::optional<QVariantList> entries;
    };
    using PageResult = RequestResult<Page>;
    using DoneResult = RequestResult<NoPayload>;
    template <typename Result> using Answer = std::function<void(const Result &result)>;

    explicit FavouriteRequests(QObject *owner);

    static QString listAction(Kind kind);
    static QString listKey(Kind kind);
    // "PageShowNumber" for the theme tabs, "ShowIndexNum" for the others.
    static QString pageSizeKey(Kind kind);
    // The list's "Param": the user, the paging keys and, for the theme tabs, "MsgType".
    static QVariantMap pageParam(Kind kind, const QString &userId, const QVariantMap &paging);
    // The removal of an item from the list: the uncollect of the item's own area.
    static OutgoingAction removalAction(Kind kind, const QString &userId, const QString &itemId);

    // A page of the user's favourites of the kind. Only the newest page asked for is answered.
    bool page(Kind kind, const QString &userId, const QVariantMap &paging, Answer<PageResult> answer);
    // Takes the item (a video's MsgID, a theme's ThemeID, a news item's, tutorial's or academy's
    // ID) out of the user's favourites; one removal or collect of the item at a time, whichever
    // screen taps.
    bool remove(Kind kind, const QString &userId, const QString &itemId, Answer<DoneResult> answer);

private:
    SessionClient *m_client = nullptr;
};
