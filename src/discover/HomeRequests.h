#pragma once

#include "net/request/RequestResult.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <optional>

class SessionClient;

// Every request of the home tab and the college recommendation: the home data ("3703") and the
// school list ("2508"). Make one as a child of the screen that asks: answers run only while it lives.
class HomeRequests : public QObject
{
    Q_OBJECT
public:
    // What the home tab shows from one "3703" reply.
    struct HomeData
    {
        // The entries of "AdvertList" in reply order, each as the server sent it.
        QList<QVariantMap> adverts;
        // The first entry's picture of "FunVideoList", "ClubList" and "ActivityList" ("" when none).
        QString hotVideoPicture;
        QString hotCirclePicture;
        QString activityPicture;
    };
    // A reply's "Code" is not looked at; a "Value" that is missing or not a JSON object reads as
    // a reply without adverts.
    using HomeResult = RequestResult<HomeData>;

    // The four filters of the school list; empty text is a filter not set (and not sent).
    struct SchoolFilter
    {
        QString proMaryID;
        QString educationLevel;
        QString schoolTypeItem;
        QString subjectID;
        bool operator==(const SchoolFilter &) const = default;
    };
    // A page of schools: the entries of "SchoolList" (none when it is not a list). Only a reply
    // with "Code" "10000" and a JSON object in "Value" brings a page; anything else leaves the
    // payload empty.
    using SchoolPageResult = RequestResult<std::optional<QVariantList>>;

    template <typename Result> using Answer = std::function<void(const Result &result)>;

    explicit HomeRequests(QObject *owner);

    // The adverts and tile pictures; the envelope carries no "Param". Only the newest is answered.
    bool homeData(Answer<HomeResult> answer);
    // One page (from 1) of the schools matching filter, for the signed-in student when there is
    // one. Only the newest page asked for is answered.
    bool schoolPage(const SchoolFilter &filter, int pageIndex, Answer<SchoolPageResult> answer);

    // The Param of a school page, as it goes on the wire.
    static QVariantMap schoolPageParam(const SchoolFilter &filter, int pageIndex);
    // A "3703" Value read into what the home tab shows.
    static HomeData readHomeData(const QVariant &value);

private:
    SessionClient *m_client = nullptr;
};
