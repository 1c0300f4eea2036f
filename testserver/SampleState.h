#pragma once

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QVariantMap>

#include <functional>

// What the stand-in server remembers between requests, so that its samples keep what a reply
// promised: a circle joined ("2070") or left ("2073") is, or is no longer, the user's in that
// circle's information ("2063"); a member removed ("2064-1") is gone from that circle's member
// lists ("2064", paged again) and its count; an item taken out of a user's favourites is gone from
// that user's favourite list (and back once collected again); a theme liked ("2006") or unliked
// ("2007") shows so, with its count, in the user's favourite themes ("2010"); a system notice
// deleted ("1313" with its ID, which names it for every user) is gone from the notices ("1310"),
// and so are all of a user's once cleared ("1313" with the user). Only replies
// with Code "10000" change anything, and only sample replies are changed by it.
class SampleState
{
public:
    // The sample reply another Param would get for the same Action (already filled in), or empty.
    using SampleReader = std::function<QByteArray(const QVariantMap &param)>;

    // Takes note of a request and the reply body the server answered it with.
    void note(const QString &action, const QVariantMap &param, const QByteArray &reply);
    // The sample body for the request as the noted requests have changed it.
    QByteArray apply(const QString &action, const QVariantMap &param, const QByteArray &sample,
                     const SampleReader &read) const;
    void clear();

private:
    QByteArray circle(const QVariantMap &param, const QByteArray &sample) const;
    QByteArray members(const QVariantMap &param, const QByteArray &sample, const SampleReader &read) const;
    QByteArray favourites(const QString &action, const QVariantMap &param, const QByteArray &sample) const;
    void noteFavourite(const QString &action, const QVariantMap &param);
    QByteArray notices(const QVariantMap &param, const QByteArray &sample) const;

    QHash<QString, bool> m_membership;              // "<ClubID>/<UserID>" -> in the circle
    QHash<QString, QSet<QString>> m_removed;        // ClubID -> removed member IDs
    QHash<QString, QSet<QString>> m_uncollected;    // "<list Action>/<UserID>" -> removed item IDs
    QHash<QString, bool> m_liked;                   // "<ThemeID>/<UserID>" -> liked
    QHash<QString, QSet<QString>> m_deletedNotices; // UserID -> deleted notice IDs
    QSet<QString> m_clearedNotices;                 // users whose notices were all deleted
};
