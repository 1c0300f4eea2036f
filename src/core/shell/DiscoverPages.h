#pragma once

#include <QString>
#include <QVariantMap>

#include <functional>

class ViewController;

// Makers of the home and discover part's screens that other screens open: the news, tutorial,
// academy and material pages, the latest news, the search screens, and the advert targets.
// Set once at start-up; while one is unset its opener opens nothing.
struct DiscoverPages
{
    // A news item or image-text tutorial page: its ID and the page address.
    std::function<ViewController *(const QString &newsId, const QString &sdURL)> tutoriaPage;
    // An academy (school) page: its ID and the page address.
    std::function<ViewController *(const QString &schoolId, const QString &sdURL)> academyPage;
    // A study-material or course page at its full address.
    std::function<ViewController *(const QString &sdURL)> imageTextPage;
    // "最新资讯": the latest-news list page.
    std::function<ViewController *()> newestNews;
    // The global search (every category).
    std::function<ViewController *()> globalSearch;
    // The discover tab's search for one segment (1 academies, 2 materials, 3 tutorials).
    std::function<ViewController *(int segment)> segmentSearch;
    // Runs a home-carousel advert's target from the advert record, pushing on the opener.
    std::function<void(ViewController *opener, const QVariantMap &advert)> carouselAdvert;

    static DiscoverPages &shared();
};
