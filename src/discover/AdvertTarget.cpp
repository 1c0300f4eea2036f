/*
 * Turns an advert model into the screen it opens and pushes that screen on the opener's navigation
 * stack. open checks the caller and EventType, and openBusiness switches on the numeric
 * BusinessType. The video and circle cases first ask DiscoverRequests for the record and push from
 * its answer. Each target is a child of its opener and is found again by object name, so its
 * requests are owned along with it, and a push after the opener is gone finds no stack. Screen
 * factories come from shared registries, and an unset factory opens nothing.
 */
#include "AdvertTarget.h"

#include "DiscoverAddress.h"
#include "DiscoverRequests.h"

#include "circles/ArtCircleSearchCellModel.h"
#include "circles/CirclePages.h"
#include "core/common/CommonHelper.h"
#include "core/shell/DiscoverPages.h"
#include "core/shell/DrawerScreens.h"
#include "core/shell/HomeEntryScreens.h"
#include "core/shell/LoginGate.h"
#include "core/shell/ThemeDetailScreens.h"
#include "core/shell/VideoPageScreens.h"
#include "core/web/KAdvertWebContrller.h"
#include "core/web/WebPageSupport.h"
#include "net/request/ReplyConvention.h"
#include "net/session/WriteHelper.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "platform/util/VariantText.h"
#include "videos/KVideoModel.h"
#include "videos/TeachingVideoScreens.h"

namespace {
const QString kAdvertLoadFailed = QStringLiteral("加载失败，请在好网络环境下重试");

QString advertTargetName(AdvertTarget::Caller caller)
{
    // The two callers get different names, so one opener can hold a target of each.
    return caller == AdvertTarget::Caller::Carousel ? QStringLiteral("advertTarget:carousel")
                                                    : QStringLiteral("advertTarget:discover");
}
} // namespace

AdvertTarget *AdvertTarget::of(ViewController *opener, Caller caller)
{
    const QString name = advertTargetName(caller);
    // Only direct children are searched, so a target belonging to a child screen is not reused for
    // its parent.
    if (auto *found = opener->findChild<AdvertTarget *>(name, Qt::FindDirectChildrenOnly))
        return found;
    auto *target = new AdvertTarget(opener, caller);
    target->setObjectName(name);
    return target;
}

AdvertTarget::AdvertTarget(ViewController *opener, Caller caller)
    : QObject(opener), m_opener(opener), m_caller(caller), m_requests(new DiscoverRequests(this))
{
}

int AdvertTarget::businessKind(const QString &businessType)
{
    return VariantText::intValue(businessType);
}

QUrl AdvertTarget::newsPageBase()
{
    return WebPageSupport::serverPage(QStringLiteral("/mobileweb/news/news_detail.html"));
}

QUrl AdvertTarget::teachingPageBase()
{
    return WebPageSupport::serverPage(QStringLiteral("/mobileweb/webVideo/Video.html"));
}

QUrl AdvertTarget::academyPageBase()
{
    return WebPageSupport::serverPage(QStringLiteral("/mobileweb/academy/academy.html"));
}

QUrl AdvertTarget::materialPage(const QString &methodId, const QString &type)
{
    return WebPageSupport::withQueryValues(
        WebPageSupport::serverPage(QStringLiteral("/mobileweb/data/news_Detail.html")),
        {{QStringLiteral("MethID"), methodId}, {QStringLiteral("type"), type}});
}

QUrl AdvertTarget::coursePage(const QString &newsId, const std::optional<QString> &userId)
{
    WebPageSupport::QueryValues values{{QStringLiteral("NewsId"), newsId}};
    if (userId)
        values.append({QStringLiteral("UserID"), *userId});
    return WebPageSupport::withQueryValues(
        WebPageSupport::serverPage(QStringLiteral("/mobileweb/course/course_detail.html")), values);
}

std::optional<QString> AdvertTarget::viewerId() const
{
    // Signed out, the requests and the course address go without a user.
    return DiscoverRequests::signedInUserId();
}

void AdvertTarget::open(const KAdvertListModel &advert)
{
    if (!m_opener)
        return;
    // Only the carousel checks sign-in; a signed-out tap shows the login screen and drops the
    // advert.
    if (m_caller == Caller::Carousel && !LoginGate::checkIsLogined(QStringLiteral("0"))) {
        LoginGate::presentLogin(m_opener);
        return;
    }
    // EventType "0" opens a web page only for text that DiscoverAddress::webAddress accepts; any
    // EventType other than "0" and "1" opens nothing.
    if (advert.EventType == QLatin1String("0")) {
        if (const std::optional<QUrl> url = DiscoverAddress::webAddress(advert.AdverUrl))
            push(new KAdvertWebContrller(url->toString(QUrl::FullyEncoded)));
        return;
    }
    if (advert.EventType == QLatin1String("1"))
        openBusiness(advert);
}

void AdvertTarget::openBusiness(const KAdvertListModel &advert)
{
    const QString &id = advert.BusinessID;
    // Each case calls its factory only when it is set, so a registry without that screen leaves
    // the tap silent.
    switch (businessKind(advert.BusinessType)) {
    case 0:
        // Case 0 needs both a web address in BusinessID and an activity page factory.
        if (const std::optional<QUrl> url = DiscoverAddress::webAddress(id);
            url && HomeEntryScreens::shared().activityPage)
            push(HomeEntryScreens::shared().activityPage(*url));
        break;
    case 1:
        askVideo(id, false);
        break;
    case 2:
        askVideo(id, true);
        break;
    case 3:
        if (const auto &make = ThemeDetailScreens::shared().themeDetail)
            push(make(ThemeDetailOpening{id, false, false, {}}));
        break;
    case 4:
        askCircle(id);
        break;
    case 5:
        if (const auto &make = DiscoverPages::shared().tutoriaPage)
            push(make(id, newsPageBase().toString(QUrl::FullyEncoded)));
        break;
    case 6:
        if (const auto &make = DiscoverPages::shared().academyPage)
            push(make(id, academyPageBase().toString(QUrl::FullyEncoded)));
        break;
    case 7:
        // The material page takes BusinessID as its MethID item and StudyMethodTypeIsFinal as its
        // type item.
        if (const auto &make = DiscoverPages::shared().imageTextPage)
            push(make(materialPage(id, advert.StudyMethodTypeIsFinal).toString(QUrl::FullyEncoded)));
        break;
    case 8:
        // The course page carries UserID only while someone is signed in, since viewerId gives
        // nothing otherwise.
        if (const auto &make = DiscoverPages::shared().imageTextPage)
            push(make(coursePage(id, viewerId()).toString(QUrl::FullyEncoded)));
        break;
    case 9:
        if (const auto &make = DrawerScreens::shared().personalHome)
            push(make(id, QString()));
        break;
    default:
        break;
    }
}

void AdvertTarget::askVideo(const QString &msgId, bool teaching)
{
    auto answer = [this, teaching](const DiscoverRequests::RecordResult &result) {
        // A reply that failed on the server ends silently here; only a missing reply, or a success
        // without a payload, shows the load-failed alert.
        if (result.replied && !result.succeeded())
            return;
        if (!result.replied || !result.payload) {
            CommonHelper::showAlertWithMsg(kAdvertLoadFailed, 1);
            return;
        }
        if (teaching) {
            if (const auto &make = TeachingVideoScreens::shared().videoModelPage)
                push(make(KVideoModel::VideoDict(*result.payload), teachingPageBase()));
        } else if (const auto &make = VideoPageScreens::shared().entertainmentPage) {
            push(make(*result.payload));
        }
    };
    if (teaching)
        m_requests->teachingVideoRecord(msgId, viewerId(), answer);
    else
        m_requests->entertainmentVideoRecord(msgId, viewerId(), answer);
}

void AdvertTarget::askCircle(const QString &clubId)
{
    m_requests->circleRecord(
        clubId, WriteHelper::getUserIDWithCurrentLoginer(QStringLiteral("0")),
        [this](const DiscoverRequests::RecordResult &result) {
            // Only a circle the server knows opens.
            if (!result.succeeded() || !result.payload || result.payload->isEmpty())
                return;
            const auto &make = CirclePages::shared().detail;
            if (make)
                push(make(ArtCircleSearchCellModel::ArtCircleSearchCellModelWithDict(*result.payload),
                          CirclePages::DetailKind::Hot));
        });
}

void AdvertTarget::push(ViewController *screen)
{
    // push takes ownership of the screen: with no opener or no stack, the screen is deleted rather
    // than left without a parent.
    if (!screen)
        return;
    NavigationController *nav = m_opener ? m_opener->navigationController() : nullptr;
    if (!nav) {
        delete screen;
        return;
    }
    nav->pushViewController(screen, true);
}
