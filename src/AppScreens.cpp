/*
 * Fills the app's screen registries, shared structs of std::function makers, with lambdas that
 * build the concrete screens, so code that opens a screen asks a registry instead of naming the
 * screen's class. install() sets most makers directly and the rest through the four install
 * helpers above it and the install() calls of other parts. unsetMakers() reads each listed maker
 * back at call time and names the empty ones. checkMakers() logs those names and reports whether
 * none is missing, so it says something useful only once install() has run. The adapter classes
 * put concrete views behind the composer's panel and grid interfaces.
 */
#include "AppScreens.h"

#include "account/AccountSafeController.h"
#include "account/LoginViewController.h"
#include "account/MobilePhoneBindingControll.h"
#include "activities/activity/KActivityListViewController.h"
#include "activities/activity/KActivityListWebView.h"
#include "activities/exams/KExamViewController.h"
#include "activities/nearby/KNeighbouringViewController.h"
#include "activities/tasks/KTaskViewController.h"
#include "circles/ArtCirclePageVC.h"
#include "circles/CirclePages.h"
#include "circles/channel/CircleThemesPage.h"
#include "circles/create/ArtCircleCreateVC.h"
#include "circles/detail/ArtCircleDetailController.h"
#include "circles/find/KHotCircleViewController.h"
#include "circles/find/MyCreateArtCicleController.h"
#include "composer/BoardPictureGrid.h"
#include "composer/ComposerParts.h"
#include "composer/PhotoBrowserSaving.h"
#include "composer/PostedViewController.h"
#include "composer/QDSubImageViewController.h"
#include "core/shell/ComposerScreens.h"
#include "core/shell/DiscoverPages.h"
#include "core/shell/DrawerScreens.h"
#include "core/shell/HomeEntryScreens.h"
#include "core/shell/PictureGridScreens.h"
#include "core/shell/ShellScreens.h"
#include "core/shell/ThemeDetailScreens.h"
#include "core/shell/ThemeListScreens.h"
#include "core/shell/VideoPageScreens.h"
#include "core/web/IntegralMallWebViewController.h"
#include "discover/AdvertTarget.h"
#include "discover/FindPageVC.h"
#include "discover/HomePageVC.h"
#include "discover/HomeTileScreens.h"
#include "discover/KAcademyWebView.h"
#include "discover/KImageTextWebView.h"
#include "discover/KNewestNewsViewController.h"
#include "discover/KSearchViewController.h"
#include "discover/KTutoriaWebView.h"
#include "personal/KPersonPhotoViewController.h"
#include "personal/MyPageVC.h"
#include "personal/PersonalHomepageController.h"
#include "personal/PersonalInfoVC.h"
#include "personal/PersonalPages.h"
#include "personal/PersonalPhotoAlbum.h"
#include "personal/UserRightsWebViewController.h"
#include "personal/UserYaoQingViewController.h"
#include "personal/favourites/MyFavoritesVC.h"
#include "personal/messages/MyMessageViewController.h"
#include "personal/settings/AppSettingVC.h"
#include "platform/media/RecordClipScreen.h"
#include "platform/media/SampleRecording.h"
#include "platform/ui/SystemUrlOpener.h"
#include "themes/detail/DetailsViewController.h"
#include "themes/labels/ShaiXuanLieBiaoView.h"
#include "themes/lists/KHotThemeViewController.h"
#include "themes/lists/MyArtCircleVC.h"
#include "themes/rating/DaZhongDetailsController.h"
#include "videos/EntertainmentVideoWebController.h"
#include "videos/InstructionalWebViewCollection.h"
#include "videos/KHotVideoViewController.h"
#include "videos/KVideoWebView.h"
#include "videos/TeachingVideoScreens.h"
#include "videos/VideoGrid.h"
#include "videos/VideoPageVC.h"
#include "videos/videoTypeCollectionView.h"

#include <QPointer>
#include <QtDebug>

namespace {

// The theme lists' label panel, in composer mode, for the composer's label step.
class ThemeLabelPanel : public PostLabelPanel
{
public:
    // The view gets parent as its Qt parent, so the parent widget owns it; the panel keeps only a
    // guarded pointer. The first true is the composer mode named in the class comment.
    ThemeLabelPanel(const QRect &frame, bool isWenDa, QWidget *parent)
        : m_view(new ShaiXuanLieBiaoView(frame, true, isWenDa, false, parent))
    {
    }
    QWidget *view() override { return m_view; }
    // Once the view is deleted the panel answers as an empty selection: 0 here, an empty map
    // below, and clearData() does nothing.
    int selectCount() const override { return m_view ? m_view->getFenLeiModelSelectCount() : 0; }
    QVariantMap selectLableList() const override
    {
        return m_view ? m_view->getSelectLableList() : QVariantMap();
    }
    void clearData() override
    {
        if (m_view)
            m_view->clearData();
    }

private:
    // QPointer turns null when the parent deletes the view, which is why each accessor tests it
    // before the call.
    QPointer<ShaiXuanLieBiaoView> m_view;
};

// The videos tab's label grid for the composer's video-type step.
class VideoLabelGrid : public VideoTypeGrid
{
public:
    // As with the label panel, the parent owns the view and the grid keeps only a guarded pointer.
    VideoLabelGrid(const QRect &frame, QWidget *parent) : m_view(new videoTypeCollectionView(frame, parent))
    {
    }
    QWidget *view() override { return m_view; }
    QVariantList getSelectListData() const override
    {
        // A deleted view gives an empty list, the same answer as no selection.
        return m_view ? m_view->getSelectListData() : QVariantList();
    }

private:
    QPointer<videoTypeCollectionView> m_view;
};

// Hands the crop preview's picture to the opener's block; a child of the preview, so it lives as
// long as the preview does.
class CropHandOver : public QObject, public QDSubImageViewControllerDelegate
{
public:
    // Parenting to the preview ties the delegate's lifetime to the crop screen's, so nothing else
    // has to delete it.
    CropHandOver(std::function<void(const QImage &)> done, QObject *preview)
        : QObject(preview), m_done(std::move(done))
    {
    }
    void selectImageView(const QImage &picture) override
    {
        // An empty block is allowed; the picture is then dropped.
        if (m_done)
            m_done(picture);
    }

private:
    std::function<void(const QImage &)> m_done;
};

// The personal centre's screens that others open, and the screens of others its pages open.
void installPersonalScreens()
{
    // Each maker creates a new controller with no parent and hands it to whoever asked; the
    // arguments are applied through setters before it is returned.
    DrawerScreens &drawer = DrawerScreens::shared();
    drawer.personalHome = [](const QString &userId, const QString &userName) -> PublicController * {
        auto *home = new PersonalHomepageController;
        home->setUserid(userId);
        home->setUserName(userName);
        return home;
    };
    drawer.invitation = []() -> ViewController * { return new UserYaoQingViewController; };
    drawer.messages = []() -> ViewController * { return new MyMessageViewController; };
    drawer.settings = []() -> ViewController * { return new AppSettingVC; };
    // qdNavType and webUrl are passed through unchanged; this file does not read them.
    drawer.integralMall = [](int qdNavType, const QString &webUrl) -> ViewController * {
        auto *page = new IntegralMallWebViewController;
        page->setQdNavType(qdNavType);
        page->setWebUrl(webUrl);
        return page;
    };
    // The settings dial the service number through the system unless a stand-in is installed.
    if (!UrlOpener::current())
        UrlOpener::install(std::make_unique<SystemUrlOpener>());
    drawer.userRights = [](const QUrl &url) -> ViewController * {
        auto *rights = new UserRightsWebViewController;
        rights->setUrl(url);
        return rights;
    };
    PersonalPages &pages = PersonalPages::shared();
    pages.userCircles = [](const QString &userId) -> ViewController * {
        auto *circles = new MyArtCircleVC;
        circles->setUserID(userId);
        return circles;
    };
    pages.ownAlbum = []() -> ViewController * { return new PersonalPhotoAlbum; };
    pages.userAlbum = [](const QString &userId) -> ViewController * {
        auto *album = new KPersonPhotoViewController;
        album->setUserID(userId);
        return album;
    };
    pages.favourites = []() -> ViewController * { return new MyFavoritesVC; };
    pages.ownVideos = []() -> ViewController * { return new MyVideoViewControler; };
    pages.createdCircles = []() -> ViewController * { return new MyCreateArtCicleController; };
    pages.accountSafety = []() -> ViewController * { return new AccountSafeController; };
    // This builds the same page as VideoPageScreens' entertainmentPage in installDiscoverScreens;
    // the two lambdas are separate, so a change to one has to be repeated in the other.
    pages.entertainmentVideo = [](const QVariantMap &record) -> ViewController * {
        auto *page = new EntertainmentVideoWebController;
        page->setUrlMsgId(QDVideoCollectionModel::QDVideoCollectionModelDict(record));
        return page;
    };
}

// The activity list, an activity's page and the task list, and the screens a task opens.
void installActivityScreens()
{
    HomeEntryScreens &entries = HomeEntryScreens::shared();
    // mine reaches the list only through setIsSelef; false gives the list built with that flag
    // off.
    entries.activityList = [](bool mine) -> ViewController * {
        auto *list = new KActivityListViewController;
        list->setIsSelef(mine);
        return list;
    };
    // Only a web address opens a page.
    entries.activityPage = [](const QUrl &url) -> ViewController * {
        // When opens() refuses the address the maker returns nullptr, so a caller of activityPage
        // must handle a null screen.
        return KActivityListWebView::opens(url) ? new KActivityListWebView(url.toString()) : nullptr;
    };
    entries.tasks = [] { return new KTaskViewController; };
    // The phone binding and hot themes makers live in other registries but are set here with the
    // activity screens; unsetMakers() still checks them under their own struct names.
    ShellScreens::shared().phoneBinding = [] { return new MobilePhoneBindingControll; };
    ThemeListScreens::shared().hotThemes = [] { return new KHotThemeViewController; };
}

// The global search and the discover tab's searches of one segment, and the video pages they open.
void installSearchScreens()
{
    DiscoverPages &pages = DiscoverPages::shared();
    pages.globalSearch = []() -> ViewController * { return new KSearchViewController; };
    // Segments 1, 2 and 3 pick the academy, image-text and tutorial searches; any other value,
    // such as 0 or 4, returns nullptr and opens nothing.
    pages.segmentSearch = [](int segment) -> ViewController * {
        switch (segment) {
        case 1:
            return new KAcademySearchViewController;
        case 2:
            return new KImageTextSearchViewController;
        case 3:
            return new KTutoriaSearchViewController;
        default:
            return nullptr;
        }
    };
    // The video and sdURL pass straight into the web page's constructor.
    TeachingVideoScreens::shared().videoModelPage = [](const KVideoModel &video, const QUrl &sdURL) {
        return new KVideoWebView(video, sdURL);
    };
}

// The discover part's pages and the advert targets, and the entertainment video page it opens
// from a record.
void installDiscoverScreens()
{
    DiscoverPages &pages = DiscoverPages::shared();
    pages.tutoriaPage = [](const QString &newsId, const QString &sdURL) -> ViewController * {
        return new KTutoriaWebView(newsId, sdURL);
    };
    pages.academyPage = [](const QString &schoolId, const QString &sdURL) -> ViewController * {
        return new KAcademyWebView(schoolId, sdURL);
    };
    pages.imageTextPage = [](const QString &sdURL) -> ViewController * {
        return new KImageTextWebView(sdURL);
    };
    pages.newestNews = []() -> ViewController * { return new KNewestNewsViewController; };
    pages.carouselAdvert = [](ViewController *opener, const QVariantMap &advert) {
        // Without an opener no target is made and the advert is ignored; the Carousel caller tag
        // is what tells AdvertTarget where the open came from.
        if (opener)
            AdvertTarget::of(opener, AdvertTarget::Caller::Carousel)->open(KAdvertListModel(advert));
    };
    VideoPageScreens::shared().entertainmentPage = [](const QVariantMap &record) -> ViewController * {
        auto *page = new EntertainmentVideoWebController;
        page->setUrlMsgId(QDVideoCollectionModel::QDVideoCollectionModelDict(record));
        return page;
    };
}

} // namespace

// The function only assigns makers, so calling it again replaces each one with an equal lambda.
// The system opener is installed only when no opener is present yet.
void AppScreens::install()
{
    ShellScreens &shell = ShellScreens::shared();
    shell.home = [] { return new HomePageVC; };
    shell.videos = [] { return new VideoPageVC; };
    shell.circles = [] { return new ArtCirclePageVC; };
    CirclePages::shared().detail = [](const std::shared_ptr<ArtCircleSearchCellModel> &record,
                                      CirclePages::DetailKind kind) -> ViewController * {
        // Hot circles get KCircleDetailController and every other kind gets
        // ArtCircleDetailController; either way the record is applied through clubModel before the
        // page is returned.
        auto *page = kind == CirclePages::DetailKind::Hot ? new KCircleDetailController
                                                          : new ArtCircleDetailController;
        page->clubModel(record);
        return page;
    };
    shell.discover = [] { return new FindPageVC; };
    shell.me = [] { return new MyPageVC; };
    shell.login = [] { return new LoginViewController; };
    installPersonalScreens();
    installDiscoverScreens();
    HomeEntryScreens::shared().nearbyUsers = [] { return new KNeighbouringViewController; };
    installActivityScreens();
    HomeEntryScreens::shared().exams = [] { return new KExamViewController; };
    HomeEntryScreens::shared().profileEditor = [] { return new PersonalInfoVC; };
    HomeTileScreens::shared().hotVideos = [] { return new KHotVideoViewController; };
    HomeTileScreens::shared().hotCircles = [] { return new KHotCircleViewController; };
    PhotoBrowserSaving::install();
    // The channel page maker is held by ArtCirclePageVC itself rather than by a shared struct,
    // which is why unsetMakers() checks it through hasChannelPageMaker().
    ArtCirclePageVC::setChannelPageMaker([](const QRect &frame, const QString &mark, ArtCirclePageVC *tab) {
        return new CircleThemesPage(frame, mark, tab);
    });
    // editing is passed to setAcscm unchanged, as given by the caller.
    CirclePages::shared().creation = [](const std::shared_ptr<ArtCircleSearchCellModel> &editing) {
        auto *creation = new ArtCircleCreateVC;
        creation->setAcscm(editing);
        return creation;
    };
    BoardPictureGrid::install();
    ThemeDetailScreens::shared().themeDetail = [](const ThemeDetailOpening &opening) {
        // The theme ID goes to the constructor and the three flags from the opening go through
        // setters.
        auto *page = new DetailsViewController(opening.themeID);
        page->setIsRespons(opening.isRespons);
        page->setIsWenDa(opening.isWenDa);
        page->setDeleteDataUpdate(opening.deleteDataUpdate);
        return page;
    };
    ThemeDetailScreens::shared().ratingDetail = [](const ThemeDetailOpening &opening) {
        // This rating page takes isRespons and deleteDataUpdate but not isWenDa, unlike the theme
        // detail above.
        auto *page = new DaZhongDetailsController(opening.themeID);
        page->setIsRespons(opening.isRespons);
        page->setDeleteDataUpate(opening.deleteDataUpdate);
        return page;
    };
    ComposerParts::shared().labelPanel = [](const QRect &frame, bool isWenDa, QWidget *parent) {
        return new ThemeLabelPanel(frame, isWenDa, parent);
    };
    ComposerParts::shared().videoTypeGrid = [](const QRect &frame, QWidget *parent) {
        return new VideoLabelGrid(frame, parent);
    };
    ComposerScreens &composer = ComposerScreens::shared();
    composer.postComposer = [] {
        // The composer is created with setKeptAlive(true) before it is returned.
        auto *screen = new PostedViewController;
        screen->setKeptAlive(true);
        return screen;
    };
    // preparePost works only on a PostedViewController; a null screen or any other class fails
    // qobject_cast and is left untouched.
    composer.preparePost = [](ViewController *screen, int kind, bool isWenDa, bool isShowFriend) {
        auto *post = qobject_cast<PostedViewController *>(screen);
        if (!post)
            return;
        // The screen is cleared first and then only the flag for its kind is set. Kind 1 sets
        // isWenDa, kind 0 sets isShowFriend, and kind 2 sets neither, before setTypeShow(kind).
        post->clearViewControllerData();
        if (kind == 1)
            post->setIsWenDa(isWenDa);
        if (kind == 0)
            post->setIsShowFriend(isShowFriend);
        post->setTypeShow(kind);
    };
    composer.videoComposer = [](const QString &videoPath, const QString &thumbnailPath,
                                std::function<void(const QVariantMap &)> done) {
        // Video posts use type 2, and the file paths go in under the keys "video" and
        // "thumbnailP".
        auto *post = new PostedViewController;
        post->clearViewControllerData();
        post->setTypeShow(2);
        post->setVideoDict(
            {{QStringLiteral("video"), videoPath}, {QStringLiteral("thumbnailP"), thumbnailPath}});
        // The result is passed on to done, the controller pointer is dropped, and an empty done
        // leaves the result unused.
        post->setPubVideo([done](const QVariantMap &result, PostedViewController *) {
            if (done)
                done(result);
        });
        return post;
    };
    composer.pictureCrop = [](const QImage &picture, const QRectF &cropFrame,
                              std::function<void(const QImage &)> done) {
        // The delegate is made a child of the crop screen, so it is deleted along with that
        // screen.
        auto *crop = new QDSubImageViewController(picture, cropFrame);
        crop->setQDSubDelegate(new CropHandOver(std::move(done), crop));
        return crop;
    };
    // The record screen's stand-in hands over clips made here, or lists those of the folder the
    // settings name.
    SampleRecording::install();
    RecordClipScreen::install();
    // The collection's data is applied through a setter after construction.
    TeachingVideoScreens::shared().collectionPage = [](const InstructionalCollectionModel &video) {
        auto *page = new InstructionalWebViewCollection;
        page->setInstructionalWebViewData(video);
        return page;
    };
    // The search makers are installed last; none of the makers set before it depends on them.
    installSearchScreens();
}

namespace {

// One maker of the wiring: its name as the code spells it and whether it is set.
struct MakerState
{
    // The name is the string the macro builds, such as "ShellScreens::home", and goes into
    // unsetMakers()' list unchanged.
    const char *name;
    // True when the std::function held a callable at the moment the array was built.
    bool set;
};

} // namespace

// Every maker install() sets, named "Struct::maker".
// clang-format off
#define TAMOR_MAKER(screens, maker) {#screens "::" #maker, bool(screens::shared().maker)}
// clang-format on

QStringList AppScreens::unsetMakers()
{
    // The array is built on each call, so it reads the makers as they are when called, not as they
    // were at start-up.
    const MakerState makers[] = {
        TAMOR_MAKER(ShellScreens, home),
        TAMOR_MAKER(ShellScreens, videos),
        TAMOR_MAKER(ShellScreens, circles),
        TAMOR_MAKER(ShellScreens, discover),
        TAMOR_MAKER(ShellScreens, me),
        TAMOR_MAKER(ShellScreens, login),
        TAMOR_MAKER(ShellScreens, phoneBinding),
        TAMOR_MAKER(DrawerScreens, messages),
        TAMOR_MAKER(DrawerScreens, integralMall),
        TAMOR_MAKER(DrawerScreens, userRights),
        TAMOR_MAKER(DrawerScreens, invitation),
        TAMOR_MAKER(DrawerScreens, settings),
        TAMOR_MAKER(DrawerScreens, personalHome),
        TAMOR_MAKER(HomeEntryScreens, nearbyUsers),
        TAMOR_MAKER(HomeEntryScreens, exams),
        TAMOR_MAKER(HomeEntryScreens, activityList),
        TAMOR_MAKER(HomeEntryScreens, activityPage),
        TAMOR_MAKER(HomeEntryScreens, tasks),
        TAMOR_MAKER(HomeEntryScreens, profileEditor),
        TAMOR_MAKER(DiscoverPages, tutoriaPage),
        TAMOR_MAKER(DiscoverPages, academyPage),
        TAMOR_MAKER(DiscoverPages, imageTextPage),
        TAMOR_MAKER(DiscoverPages, newestNews),
        TAMOR_MAKER(DiscoverPages, globalSearch),
        TAMOR_MAKER(DiscoverPages, segmentSearch),
        TAMOR_MAKER(DiscoverPages, carouselAdvert),
        TAMOR_MAKER(HomeTileScreens, hotVideos),
        TAMOR_MAKER(HomeTileScreens, hotCircles),
        TAMOR_MAKER(ThemeDetailScreens, themeDetail),
        TAMOR_MAKER(ThemeDetailScreens, ratingDetail),
        TAMOR_MAKER(ThemeListScreens, hotThemes),
        TAMOR_MAKER(VideoPageScreens, entertainmentPage),
        TAMOR_MAKER(TeachingVideoScreens, collectionPage),
        TAMOR_MAKER(TeachingVideoScreens, videoModelPage),
        TAMOR_MAKER(ComposerScreens, postComposer),
        TAMOR_MAKER(ComposerScreens, preparePost),
        TAMOR_MAKER(ComposerScreens, videoComposer),
        TAMOR_MAKER(ComposerScreens, pictureCrop),
        TAMOR_MAKER(ComposerParts, labelPanel),
        TAMOR_MAKER(ComposerParts, videoTypeGrid),
        TAMOR_MAKER(PictureGridScreens, make),
        TAMOR_MAKER(PictureGridScreens, clear),
        TAMOR_MAKER(PictureGridScreens, setPresenter),
        TAMOR_MAKER(CirclePages, detail),
        TAMOR_MAKER(CirclePages, creation),
        TAMOR_MAKER(PersonalPages, userCircles),
        TAMOR_MAKER(PersonalPages, ownAlbum),
        TAMOR_MAKER(PersonalPages, userAlbum),
        TAMOR_MAKER(PersonalPages, entertainmentVideo),
        TAMOR_MAKER(PersonalPages, favourites),
        TAMOR_MAKER(PersonalPages, ownVideos),
        TAMOR_MAKER(PersonalPages, createdCircles),
        TAMOR_MAKER(PersonalPages, accountSafety),
        {"ArtCirclePageVC::channelPage", ArtCirclePageVC::hasChannelPageMaker()},
    };
    // Names keep the array's order. When nothing has been installed, every entry comes back, from
    // "ShellScreens::home" to "ArtCirclePageVC::channelPage".
    QStringList unset;
    for (const MakerState &maker : makers) {
        if (!maker.set)
            unset << QString::fromLatin1(maker.name);
    }
    return unset;
}

#undef TAMOR_MAKER

bool AppScreens::checkMakers()
{
    // An empty list means every listed maker is set, and the function then logs nothing.
    const QStringList unset = unsetMakers();
    // Each missing maker gets its own critical line, so a start-up log lists every one of them,
    // not only the first.
    for (const QString &name : unset)
        qCritical().noquote() << "start-up: no maker set for" << name;
    return unset.isEmpty();
}
