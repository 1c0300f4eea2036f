#pragma once

#include "KAdvertListModel.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

class DiscoverRequests;
class ViewController;

// What a tap on an advert opens: a web page, or one of ten native screens by "BusinessType", some
// after asking the server for the target's record first. The home carousel and the discover
// pages' advert links run the same table; they differ in that the carousel asks for sign-in
// first. Every screen opens pushed (animated) on the opener's stack.
class AdvertTarget : public QObject
{
    Q_OBJECT
public:
    enum class Caller
    {
        Carousel, // the home tab's adverts: sign-in first
        Discover, // "Action" "100" links of the discover pages: no sign-in check
    };

    // The target of this caller for the opener, made once as the opener's child, so that a reply
    // that arrives after the opener has gone opens nothing.
    static AdvertTarget *of(ViewController *opener, Caller caller);

    AdvertTarget(ViewController *opener, Caller caller);

    // Runs the advert through the table; an advert outside it opens nothing.
    void open(const KAdvertListModel &advert);

    // "BusinessType" as its leading decimal digits read it ("" and "abc" are 0).
    static int businessKind(const QString &businessType);
    // The page addresses the table builds, on the server web root.
    static QUrl newsPageBase();
    static QUrl academyPageBase();
    static QUrl teachingPageBase();
    static QUrl materialPage(const QString &methodId, const QString &type);
    static QUrl coursePage(const QString &newsId, const std::optional<QString> &userId);

private:
    void openBusiness(const KAdvertListModel &advert);
    void askVideo(const QString &msgId, bool teaching);
    void askCircle(const QString &clubId);
    void push(ViewController *screen);
    std::optional<QString> viewerId() const;

    QPointer<ViewController> m_opener;
    Caller m_caller;
    DiscoverRequests *m_requests;
};
