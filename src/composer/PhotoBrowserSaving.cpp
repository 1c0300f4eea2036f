/*
 * Gives every PhotoBrowser the app's behaviour through PhotoBrowser::hooks(). install connects
 * hook to each newly opened browser. hook adds the save button and links appear and disappear to
 * the navigation bar and to page analytics. rightBtnClick checks sign-in and a loaded picture,
 * then saves it and reports the outcome.
 */
#include "PhotoBrowserSaving.h"

#include "core/common/CommonHelper.h"
#include "net/session/WriteHelper.h"
#include "platform/kits/AnalyticsKit.h"
#include "platform/kits/Kits.h"
#include "platform/photos/PhotoBrowser.h"
#include "platform/services/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Delay.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/ViewController.h"

#include <QPointer>

namespace {
constexpr double errorSeconds = 1;
constexpr double successDelay = 0.5;
constexpr double toastSeconds = 1;

// The class name is used as the page name for analytics.
QString pageName(PhotoBrowser *browser)
{
    return QString::fromLatin1(browser->metaObject()->className());
}

void setBarHidden(PhotoBrowser *browser, bool hidden)
{
    if (ViewController *below = browser->presentingViewController()) {
        if (NavigationController *navigation = below->navigationController())
            navigation->setNavigationBarHidden(hidden, true);
    }
}

void hook(PhotoBrowser *browser)
{
    browser->setRightButton(QStringLiteral("保存"), &PhotoBrowserSaving::rightBtnClick);
    // Connected with the browser as context, so the handler goes away with the browser.
    QObject::connect(browser, &PhotoBrowser::didAppear, browser, [browser] {
        setBarHidden(browser, true);
        Kits::analytics().beginLogPageView(pageName(browser));
    });
    // The browser is gone from the screen but not yet deleted when this arrives.
    const QString name = pageName(browser);
    QPointer<ViewController> below = browser->presentingViewController();
    QObject::connect(browser, &PhotoBrowser::didDisappear, browser, [below, name] {
        if (below) {
            if (NavigationController *navigation = below->navigationController())
                navigation->setNavigationBarHidden(false, true);
        }
        Kits::analytics().endLogPageView(name);
    });
}
} // namespace

void PhotoBrowserSaving::install()
{
    // Guarded so a second call cannot connect hook twice, which would run it twice for each
    // browser.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QObject::connect(&PhotoBrowser::hooks(), &PhotoBrowserHooks::opened, &PhotoBrowser::hooks(), &hook);
}

void PhotoBrowserSaving::rightBtnClick(PhotoBrowser *browser)
{
    // Without a signed-in user: shows an alert, closes the browser and posts "SideBarJump" with
    // "toLogin".
    if (!WriteHelper::getUserIDWithCurrentLoginer()) {
        (new AlertView(QStringLiteral("提示"), QStringLiteral("您未登录，登录后即可保存"),
                       QStringLiteral("确定")))
            ->show();
        browser->dismiss();
        NotificationCenter::defaultCenter().post(QStringLiteral("SideBarJump"),
                                                 QVariant(QStringLiteral("toLogin")));
        return;
    }
    // Read before the asynchronous save, so noteSaved gets the page that was saved even if the
    // user has swiped on meanwhile.
    const int index = browser->currentIndex();
    PhotoBrowserPage *page = browser->currentPage();
    if (!page || !page->isPictureLoaded()) {
        StatusOverlay::showError(QStringLiteral("无图片数据"), errorSeconds);
        return;
    }
    // The busy overlay is closed by the success path and the failure path.
    StatusOverlay::showBusy(QStringLiteral("保存中"));
    // The save can finish after the browser is deleted; the guard turns null then.
    QPointer<PhotoBrowser> guard(browser);
    page->savePictureToAlbum(
        [guard, index] {
            // Told even when the browser was closed meanwhile.
            Delay::after(successDelay, &PhotoBrowser::hooks(), [guard, index] {
                StatusOverlay::dismiss();
                CommonHelper::showAlertWithMsg(QStringLiteral("保存成功"), toastSeconds);
                if (guard)
                    guard->noteSaved(index);
            });
        },
        [] {
            // Failure is reported at once, without the half-second delay.
            StatusOverlay::dismiss();
            CommonHelper::showAlertWithMsg(QStringLiteral("保存失败"), toastSeconds);
        });
}
