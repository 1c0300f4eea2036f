#include "AppScreens.h"

#include "account/LoginViewController.h"
#include "circles/ArtCirclePageVC.h"
#include "composer/BoardPictureGrid.h"
#include "composer/PhotoBrowserSaving.h"
#include "core/app/LaterScreen.h"
#include "core/app/LaterScreens.h"
#include "core/shell/ShellScreens.h"
#include "core/shell/ThemeDetailScreens.h"
#include "discover/FindPageVC.h"
#include "discover/HomePageVC.h"
#include "personal/MyPageVC.h"
#include "themes/detail/DetailsViewController.h"
#include "videos/VideoPageVC.h"

void AppScreens::install()
{
    ShellScreens &shell = ShellScreens::shared();
    shell.home = [] { return new HomePageVC; };
    shell.videos = [] { return new VideoPageVC; };
    shell.circles = [] { return new ArtCirclePageVC; };
    shell.discover = [] { return new FindPageVC; };
    shell.me = [] { return new MyPageVC; };
    shell.login = [] { return new LoginViewController; };
    LaterScreens::installIntoDrawerScreens();
    PhotoBrowserSaving::install();
    BoardPictureGrid::install();
    ThemeDetailScreens::shared().themeDetail = [](const ThemeDetailOpening &opening) {
        auto *page = new DetailsViewController(opening.themeID);
        page->setIsRespons(opening.isRespons);
        page->setIsWenDa(opening.isWenDa);
        page->setDeleteDataUpdate(opening.deleteDataUpdate);
        return page;
    };
    // A titled stand-in until the public-rating page is built.
    ThemeDetailScreens::shared().ratingDetail = [](const ThemeDetailOpening &opening) -> PublicController * {
        return new LaterScreen(QStringLiteral("详情"), QStringLiteral("ThemeID: %1").arg(opening.themeID));
    };
}
