#include "AppScreens.h"

#include "account/LoginViewController.h"
#include "circles/ArtCirclePageVC.h"
#include "composer/PhotoBrowserSaving.h"
#include "core/app/LaterScreens.h"
#include "core/shell/ShellScreens.h"
#include "discover/FindPageVC.h"
#include "discover/HomePageVC.h"
#include "personal/MyPageVC.h"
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
}
