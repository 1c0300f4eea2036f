/*
 * Root screen of the home tab: a black status strip, the advert carousel with a cover image over
 * it, a search bar and a grid of nine tiles laid out from a fixed table of 4×4 cells. viewDidLoad
 * builds all the views. The first viewWillAppear delays the home-data request until the view's
 * first paint. Later appearances request again only while no adverts have been received. A reply
 * fills the carousel with the adverts that have a picture, keeping them in m_shownAdverts so a
 * carousel index maps to its advert. It also loads the pictures of three tiles. Tile taps push
 * screens by tag, some only after sign-in or a reachability check.
 */
#include "HomePageVC.h"

#include "HomeCarousel.h"
#include "HomeTileScreens.h"
#include "KMenusButton.h"
#include "KMoreToolsViewController.h"
#include "KVolunteerViewController.h"

#include "core/common/CommonHelper.h"
#include "core/shell/DiscoverPages.h"
#include "core/shell/HomeEntryScreens.h"
#include "kit/util/StringFrame.h"
#include "platform/images/RemoteImageLoader.h"
#include "platform/resources/ImageNamed.h"
#include "platform/ui/BoxView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/TextStrips.h"

#include <QPainter>
#include <QRandomGenerator>
#include <QTimer>

namespace {

// A tile's colour until its picture comes: hue, saturation and brightness drawn independently.
QColor randomHomeTileColour()
{
    // Hue spans 0 to 255/256. Saturation and brightness each fall between 0.5 and 0.5 + 127/256,
    // so neither is ever below one half.
    QRandomGenerator *random = QRandomGenerator::global();
    const qreal hue = random->bounded(256) / 256.0;
    const qreal saturation = 0.5 + random->bounded(128) / 256.0;
    const qreal brightness = 0.5 + random->bounded(128) / 256.0;
    return QColor::fromHsvF(float(hue), float(saturation), float(brightness));
}

QPixmap plainHomePicture(const QColor &colour)
{
    // A single pixel of the colour serves as a tile's background picture until a loaded one
    // replaces it.
    QPixmap picture(1, 1);
    picture.fill(colour);
    return picture;
}

// The tile's picture filling the tile, under one dimming layer of the tile's size.
QPixmap dimmedHomeTilePicture(const QImage &image, QSize tileSize, qreal dpr, double dim)
{
    // Built in device pixels at dpr and filled black first; a 150×100 tile at dpr 2 gives 300×200
    // pixels. drawImage stretches the picture to the box without keeping its proportions, and the
    // shade at alpha dim then darkens all of it.
    QPixmap picture((QSizeF(tileSize) * dpr).toSize());
    picture.setDevicePixelRatio(dpr);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box(QPointF(0, 0), QSizeF(tileSize));
    painter.drawImage(box, image);
    QColor shade(Qt::black);
    shade.setAlphaF(float(dim));
    painter.fillRect(box, shade);
    return picture;
}

// The search bar's hint and glyph never change: drawn from stored strips, so a cold start loads no
// font engine for their sizes and rasterises none of their glyphs.
class HomeStripLabel : public Label
{
public:
    using Label::Label;

protected:
    void drawTextInRect(QPainter &painter, const QRectF &rect) override
    {
        painter.setPen(textColor());
        TextStrips::draw(painter, rect, text(), font(), textAlignment(), numberOfLines());
    }
};

QColor homeBarDim(double alpha)
{
    QColor dim(Qt::black);
    dim.setAlphaF(float(alpha));
    return dim;
}

} // namespace

const QList<HomePageVC::Tile> &HomePageVC::tiles()
{
    // Each tile is placed by 1-based column and row in a 4×4 grid, with spans in cells. The nine
    // tiles cover the sixteen cells exactly once, and 101 and 106 span two cells each way. Only
    // tiles with typeCode 3 use their listed colour.
    static const QList<Tile> table{
        {101, "热门视频", "syicon2.png", 1, QColor(), 1, 1, 2, 2},
        {102, "院校推荐", "syicon1.png", 3, QColor(0x2c, 0xb9, 0xb3), 3, 1, 1, 1},
        {103, "周边艺友", "syicon3.png", 3, QColor(0x2e, 0xa7, 0xe0), 4, 1, 1, 1},
        {104, "知识测练", "syicon4.png", 3, Palette::rosePink, 1, 3, 1, 1},
        {105, "最新资讯", "syicon5.png", 3, QColor(0x8e, 0xc4, 0x3c), 2, 3, 1, 1},
        {106, "热门圈子", "syicon6.png", 1, QColor(), 3, 2, 2, 2},
        {107, "塔墨活动", "syicon7.png", 2, QColor(), 1, 4, 2, 1},
        {108, "塔墨任务", "syicon8.png", 3, QColor(0xd1, 0x8d, 0xbb), 3, 4, 1, 1},
        {109, "更多工具", "syicon9.png", 3, QColor(0x6a, 0x6a, 0x6a), 4, 4, 1, 1},
    };
    return table;
}

HomePageVC::HomePageVC(QObject *parent) : TabRootController(parent), m_requests(new HomeRequests(this))
{
    setTitle(QStringLiteral("首页"));
}

QRectF HomePageVC::bannerFrame() const
{
    // The banner begins below the black strip and takes bannerShare of the screen height.
    return QRectF(0, Style::statusStrip, ScreenMetrics::W(), Style::bannerShare * ScreenMetrics::H());
}

void HomePageVC::viewDidLoad()
{
    TabRootController::viewDidLoad();
    // The grid fills the page: no empty-content tip behind it.
    hiddenNoContentTipsView(true);
    createSwipe();
    // A black strip across the top of the view, statusStrip high.
    auto *strip = new BoxView(Qt::black, view());
    strip->setGeometry(0, 0, view()->width(), int(Style::statusStrip));
    lunBoTuPian();
    SetNavState();
    setMagnetismMenus();
}

void HomePageVC::lunBoTuPian()
{
    const QRect frame = bannerFrame().toRect();
    // The placeholder is rendered at the banner's size and the view's pixel ratio. The cover image
    // shares the banner's frame and stays hidden until a reply fails or brings no pictures.
    m_bannerView = new HomeCarousel(
        ImageNamed::storedPixmap(Style::placeholder, frame.size(), view()->devicePixelRatioF()), view());
    m_bannerView->setGeometry(frame);
    connect(m_bannerView, &HomeCarousel::didSelectItemAtIndex, this,
            &HomePageVC::cycleScrollViewDidSelectItemAtIndex);
    m_coverImageView = new ImageView(Style::cover, view());
    m_coverImageView->setContentMode(ImageView::ContentMode::AspectFill);
    m_coverImageView->setGeometry(frame);
    m_coverImageView->hide();
}

void HomePageVC::SetNavState()
{
    // The bar is as wide as the screen plus searchFrame's width. The search button takes
    // everything after searchLeft.
    const qreal width = ScreenMetrics::W() + Style::searchFrame.width();
    m_searchView = new QWidget(view());
    m_searchView->setGeometry(
        QRectF(Style::searchFrame.x(), Style::searchFrame.y(), width, Style::searchFrame.height()).toRect());

    m_menuButton = new Button(m_searchView);
    m_menuButton->setGeometry(Style::menuFrame.toRect());
    m_menuButton->setTitleFont(Fonts::icon(Style::menuGlyphSize));
    m_menuButton->setTitle(QStringLiteral("N"));
    m_menuButton->setTitleColor(Style::menuGlyph);
    m_menuButton->setTitleColor(Style::menuGlyphPressed, Button::Highlighted);
    m_menuButton->setBackgroundColor(homeBarDim(Style::barDim));
    m_menuButton->setCornerRadius(Style::barRadius);
    connect(m_menuButton, &Button::clicked, this, &HomePageVC::leftMenuClick);

    const qreal searchWidth = width - Style::searchLeft;
    m_searchButton = new Button(m_searchView);
    m_searchButton->setGeometry(
        QRectF(Style::searchLeft, 0, searchWidth, Style::menuFrame.height()).toRect());
    m_searchButton->setBackgroundColor(homeBarDim(Style::barDim));
    m_searchButton->setCornerRadius(Style::barRadius);
    connect(m_searchButton, &Button::clicked, this, &HomePageVC::searchClick);

    auto *hint = new HomeStripLabel(m_searchButton);
    // The hint starts 10 points in from the left and stops 40 points short of the button's right
    // edge. The glyph label is aligned to that edge.
    hint->setGeometry(QRectF(10, 10, searchWidth - 40, 20).toRect());
    hint->setFont(Fonts::system(Style::searchHintSize));
    hint->setTextColor(Qt::white);
    hint->setText(Style::searchHint);
    auto *glyph = new HomeStripLabel(m_searchButton);
    glyph->setGeometry(
        QRectF(searchWidth - Style::searchGlyphWidth, 0, Style::searchGlyphWidth, Style::searchGlyphHeight)
            .toRect());
    glyph->setFont(Fonts::icon(Style::searchGlyphSize));
    glyph->setTextColor(Qt::white);
    glyph->setText(QStringLiteral("Ô"));
}

void HomePageVC::setMagnetismMenus()
{
    const qreal w = ScreenMetrics::W();
    const qreal h = ScreenMetrics::H();
    // The grid starts gridTop below bannerShare of the screen height. Its height is what the
    // strip, the banner and gridBottom leave.
    const qreal top = Style::bannerShare * h + Style::gridTop;
    const qreal gridHeight = h - Style::statusStrip - Style::bannerShare * h - Style::gridBottom;
    m_menuGrid = new BoxView(Qt::white, view());
    m_menuGrid->setGeometry(QRectF(0, top, w, gridHeight).toRect());
    const qreal gap = Style::gridGap;
    // Four cells share the width after three gaps. For example, width 375 with gap 5 gives (375 -
    // 15) / 4 = 90 per cell. A tile spanning two columns is then 185 wide and starts at (column -
    // 1) × 95.
    const qreal cell = (w - 3 * gap) / 4;
    const qreal row = (gridHeight - 3 * gap) / 4;
    for (const Tile &tile : tiles()) {
        const QRectF frame((tile.column - 1) * (cell + gap), (tile.row - 1) * (row + gap),
                           tile.columns * cell + (tile.columns - 1) * gap,
                           tile.rows * row + (tile.rows - 1) * gap);
        m_tiles << createMenusButton(tile, frame, m_menuGrid);
    }
}

KMenusButton *HomePageVC::createMenusButton(const Tile &tile, const QRectF &frame, QWidget *parent)
{
    auto *button = new KMenusButton(parent);
    // Frames are laid on whole points so neighbouring tiles keep their gaps.
    const QRect box(QPoint(qRound(frame.left()), qRound(frame.top())),
                    QPoint(qRound(frame.right()) - 1, qRound(frame.bottom()) - 1));
    button->setGeometry(box);
    button->setTag(tile.tag);
    button->setTitle(QString::fromUtf8(tile.title));
    button->setTitleFont(Fonts::system(Style::tileTitleSize));
    button->setTitleColor(Qt::white);
    button->setTypeCode(tile.typeCode);
    // The tile icons are square pictures: rendered once at the side the band allows.
    const QSizeF iconBand = button->iconFrame().size();
    // The icon is square, sized by the shorter side of the button's icon frame.
    const qreal side = std::min(iconBand.width(), iconBand.height());
    const QPixmap picture = ImageNamed::storedPixmap(QString::fromUtf8(tile.icon), QSizeF(side, side),
                                                     view()->devicePixelRatioF());
    button->setImage(picture);
    button->setImage(picture, Button::Highlighted);
    // A typeCode 3 tile gets its table colour. Any other tile gets a random colour until a picture
    // arrives; only tags 101, 106 and 107 are sent one.
    button->setBackgroundImage(
        plainHomePicture(tile.typeCode == 3 ? tile.background : randomHomeTileColour()));
    connect(button, &Button::clicked, this, [this, button] { menusButtonClick(button); });
    return button;
}

KMenusButton *HomePageVC::tile(int tag) const
{
    // m_tiles holds QPointers, so destroyed tiles are skipped. The first tile with a matching tag
    // is returned, or null if none matches.
    for (const QPointer<KMenusButton> &button : m_tiles)
        if (button && button->tag() == tag)
            return button;
    return nullptr;
}

void HomePageVC::viewWillAppear(bool animated)
{
    TabRootController::viewWillAppear(animated);
    if (NavigationController *nav = navigationController())
        nav->navigationBar()->setTranslucent(true);
    // A failed reply, or one with no adverts, leaves m_adverts empty, so each later appearance
    // asks again.
    if (!m_adverts.isEmpty())
        return;
    // A cold start shows the home tab before the network stack loads: the first request waits for
    // the window's first frame.
    if (!m_askedOnce) {
        m_askedOnce = true;
        // eventFilter removes this filter at the first Paint of view(), so the deferred request
        // runs once.
        view()->installEventFilter(this);
        return;
    }
    loadAdvertListData();
}

void HomePageVC::viewDidAppear(bool animated)
{
    TabRootController::viewDidAppear(animated);
    if (NavigationController *nav = navigationController())
        nav->setNavigationBarHidden(true, false);
}

void HomePageVC::viewWillDisappear(bool animated)
{
    TabRootController::viewWillDisappear(animated);
    if (NavigationController *nav = navigationController())
        nav->setNavigationBarHidden(false, false);
}

// ---- Home data ----

bool HomePageVC::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == view() && event->type() == QEvent::Paint) {
        view()->removeEventFilter(this);
        // One turn for the frame to be flushed, one more for what its paint queued.
        QTimer::singleShot(0, this,
                           [this] { QTimer::singleShot(0, this, [this] { loadAdvertListData(); }); });
    }
    // Every event, the first paint included, still passes on to the base class.
    return TabRootController::eventFilter(watched, event);
}

void HomePageVC::loadAdvertListData()
{
    m_requests->homeData([this](const HomeRequests::HomeResult &result) { homeDataArrived(result); });
}

void HomePageVC::homeDataArrived(const HomeRequests::HomeResult &result)
{
    if (!result.replied) {
        // A failure only logs and shows the cover. m_adverts and the carousel keep what they had.
        qInfo().noquote() << QStringLiteral("请求错误:%1").arg(result.failure);
        m_coverImageView->show();
        return;
    }
    const HomeRequests::HomeData &data = result.payload;
    // m_adverts keeps every advert, but the carousel gets only those with a non-empty ImageUrl, in
    // order. If the adverts are A (no picture), B and C, the carousel shows B and C, and a tap on
    // index 0 opens B.
    m_adverts = data.adverts;
    QList<QVariantMap> shown;
    QStringList pictures;
    for (const QVariantMap &advert : std::as_const(m_adverts)) {
        const QString picture = StringFrame::ToString(advert.value(QStringLiteral("ImageUrl")));
        if (!picture.isEmpty()) {
            shown << advert;
            pictures << picture;
        }
    }
    if (pictures.isEmpty()) {
        // The carousel keeps what it had; the cover lies over it.
        m_coverImageView->show();
    } else {
        // m_shownAdverts is replaced only together with the carousel's list, so the two indices
        // always agree.
        m_shownAdverts = shown;
        m_bannerView->setImageURLStringsGroup(pictures);
        m_coverImageView->hide();
    }
    // A tile whose address is empty keeps its colour.
    downloadImage(data.hotVideoPicture, tile(101));
    downloadImage(data.hotCirclePicture, tile(106));
    downloadImage(data.activityPicture, tile(107));
}

void HomePageVC::downloadImage(const QString &address, KMenusButton *tileButton)
{
    if (!tileButton || address.isEmpty())
        return;
    // Size and ratio are taken when the request is made, so the picture is built at the tile's
    // size as it was then.
    const qreal dpr = view()->devicePixelRatioF();
    const QSize size = tileButton->size();
    // The QPointer stops a reply from reaching a tile destroyed in the meantime; the tile is also
    // passed as the loader's context.
    QPointer<KMenusButton> target(tileButton);
    RemoteImageLoader::shared().load(
        QUrl(address), (QSizeF(size) * dpr).toSize(), tileButton,
        [target, size, dpr](const QImage &image) {
            // No picture leaves the tile's colour; each arrival replaces the last, dimmed once.
            if (!target || image.isNull())
                return;
            target->setBackgroundImage(dimmedHomeTilePicture(image, size, dpr, Style::tileDim));
        },
        RemoteImageLoader::RetryFailed);
}

// ---- Taps ----

void HomePageVC::leftMenuClick()
{
    showSideBarVC();
}

void HomePageVC::searchClick()
{
    // Search requires sign-in: when loginClick returns true, nothing opens.
    if (loginClick())
        return;
    const auto &make = DiscoverPages::shared().globalSearch;
    if (!make)
        return;
    auto *nav = new NavigationController;
    nav->setViewControllers({make()});
    presentViewController(nav, true);
}

void HomePageVC::pushScreen(ViewController *screen)
{
    if (screen && navigationController())
        navigationController()->pushViewController(screen, true);
}

void HomePageVC::menusButtonClick(KMenusButton *sender)
{
    if (!sender)
        return;
    // A factory that is not set yields null, which pushScreen ignores.
    const auto make = [](const std::function<ViewController *()> &maker) -> ViewController * {
        return maker ? maker() : nullptr;
    };
    HomeEntryScreens &entries = HomeEntryScreens::shared();
    switch (sender->tag()) {
    case 101:
        pushScreen(make(HomeTileScreens::shared().hotVideos));
        break;
    case 102:
        pushScreen(new KVolunteerViewController);
        break;
    case 103:
        // This tile checks sign-in first and then reachability. When the host is not reachable,
        // the alert shows for offlineSeconds and no screen opens.
        if (loginClick())
            return;
        if (CommonHelper::hostReachCheck() == CommonHelper::NotReachable) {
            CommonHelper::showAlertWithMsg(Style::offline, Style::offlineSeconds);
            return;
        }
        pushScreen(make(entries.nearbyUsers));
        break;
    case 104:
        pushScreen(make(entries.exams));
        break;
    case 105:
        pushScreen(make(DiscoverPages::shared().newestNews));
        break;
    case 106:
        pushScreen(make(HomeTileScreens::shared().hotCircles));
        break;
    case 107:
        // The activity list is opened only when its factory is set, and it is passed false.
        if (entries.activityList)
            pushScreen(entries.activityList(false));
        break;
    case 108:
        if (loginClick())
            return;
        pushScreen(make(entries.tasks));
        break;
    case 109:
        pushScreen(new KMoreToolsViewController);
        break;
    default:
        break;
    }
}

void HomePageVC::cycleScrollViewDidSelectItemAtIndex(int index)
{
    // Sign-in comes first, so a signed-out tap opens no advert even when the index is valid.
    if (loginClick())
        return;
    // The index must fall within m_shownAdverts, the same list the carousel's pictures came from.
    if (index < 0 || index >= m_shownAdverts.size())
        return;
    if (const auto &open = DiscoverPages::shared().carouselAdvert)
        open(this, m_shownAdverts.at(index));
}
