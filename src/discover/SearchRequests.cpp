/*
 * Builds and sends one search page. listKey names the reply list for an action, and pageParam
 * assembles the request parameters; circle and teaching-video searches take theirs from those
 * areas' own builders. page sends through the owned SessionClient and turns the reply into a
 * PageResult whose payload is the list found under the key. An action with no list key is refused
 * before any parameters are built.
 */
#include "SearchRequests.h"

#include "circles/CircleRequests.h"
#include "net/request/SessionClient.h"
#include "net/session/WriteHelper.h"
#include "videos/VideoRequests.h"

#include <QDebug>

namespace {
// Gives nullopt for a failed reply or a non-object value. A value without the key gives an invalid
// QVariant, whose toList() is an empty list, so that case is an empty page rather than nullopt.
std::optional<QVariantList> readSearchPage(const ParsedReply &reply, const QString &key)
{
    if (!reply.isSuccess())
        return std::nullopt;
    const std::optional<QVariantMap> value = reply.valueObject();
    if (!value)
        return std::nullopt;
    return value->value(key).toList();
}
} // namespace

// The client is a child of this object, so it is destroyed along with it.
SearchRequests::SearchRequests(QObject *owner) : QObject(owner), m_client(new SessionClient(this)) {}

// page() also uses this as its filter: an empty result means nothing is sent.
QString SearchRequests::listKey(const QString &action)
{
    if (action == videoAction)
        return QStringLiteral("VideoList");
    if (action == academyAction)
        return QStringLiteral("SchoolList");
    if (action == materialAction)
        return QStringLiteral("MethodList");
    if (action == circleAction)
        return QStringLiteral("ClubList");
    if (action == tutorialAction)
        return QStringLiteral("CourseInfoList");
    return QString();
}

QVariantMap SearchRequests::pageParam(const QString &action, const QVariantMap &pageParameters,
                                      const QString &searchKey, MaterialKind kind)
{
    // The generic branch adds UserID only when this has a value; the circle and video builders
    // receive the optional as it is.
    const std::optional<QString> user = WriteHelper::getUserIDWithCurrentLoginer(QStringLiteral("0"));
    // The circles and the teaching videos are found as their own areas find them.
    if (action == circleAction)
        return *CircleRequests::circleSearchAction(pageParameters, searchKey, QString(), user).param;
    // These two branches return the other builders' parameters, so SubjectId and SearchType are
    // never added for circles or videos.
    if (action == videoAction)
        return *VideoRequests::teachingSearchAction(searchKey, pageParameters, user).param;
    QVariantMap param = pageParameters;
    if (user)
        param.insert(QStringLiteral("UserID"), *user);
    param.insert(QStringLiteral("SearchKey"), searchKey);
    // Only materials carry SubjectId "0" and the kind as a number; the default Pictures sends
    // SearchType "2".
    if (action == materialAction) {
        param.insert(QStringLiteral("SubjectId"), QStringLiteral("0"));
        param.insert(QStringLiteral("SearchType"), QString::number(int(kind)));
    }
    return param;
}

bool SearchRequests::page(const QString &action, const QVariantMap &pageParameters, const QString &searchKey,
                          Answer answer, MaterialKind kind)
{
    const QString key = listKey(action);
    if (key.isEmpty())
        return false;
    // The callback copies action, key and answer so they outlive this call. The inner parser takes
    // key by reference, which holds because PageResult::from runs it inside the callback. The
    // return value is whatever send returns.
    return m_client->send(action, pageParam(action, pageParameters, searchKey, kind),
                          [action, key, answer = std::move(answer)](const ParsedReply &reply) {
                              const PageResult result = PageResult::from(
                                  reply, [&key](const ParsedReply &r) { return readSearchPage(r, key); });
                              // The word stays out of the log: the code and the row count only.
                              if (result.replied)
                                  qInfo().noquote() << QStringLiteral("%1 Code %2, %3 rows")
                                                           .arg(action, result.code)
                                                           .arg(result.payload ? result.payload->size() : -1);
                              // The log line comes first and shows -1 rows when the payload is
                              // nullopt. An empty answer is skipped.
                              if (answer)
                                  answer(result);
                          });
}
