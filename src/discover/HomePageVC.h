#pragma once

#include "HomeCarousel.h"
#include "HomeRequests.h"
#include "KMenusButton.h"

#include "core/shell/TabRootController.h"
#include "kit/ui/Palette.h"
#include "platform/ui/ImageView.h"

#include <QList>
#include <QPointer>
#include <QVariantMap>

class Button;

// The home tab's root ("首页"). It runs without a navigation bar: a black strip behind the status
// bar, the advert carousel with the search bar over its top (the menu button opens the side
// drawer, the search field the global search), and the grid of nine entry tiles. One request
// ("3703") brings the adverts and the three tiles' pictures; it goes on every appearance until an
// advert has come. Swipes move the tab (and open the drawer from the left edge).
class HomePageVC : public TabRootController
{
    Q_OBJECT
public:
    // One entry tile: where it sits in the four-by-four grid (from 1) and what it spans.
    struct Tile
    {
        int tag;
        const char *title;
        const char *icon;
        int typeCode;
        QColor background; // type 3 only: the others start in a random colour
        int column;
        int row;
        int columns;
        int rows;
    };

    struct Style
    {
        static constexpr qreal statusStrip = 20;
        static constexpr qreal bannerShare = 0.317; // of the screen height
        static inline const QString placeholder = QStringLiteral("lunBoPlaceholder.jpg");
        static inline const QString cover = QStringLiteral("lunBoPlaceholder");

        static inline const QRectF searchFrame{10, 30, -20, 40}; // width: screen width - 20
        static inline const QRectF menuFrame{0, 0, 40, 40};
        static constexpr qreal searchLeft = 50;
        static constexpr qreal menuGlyphSize = 22;
        static constexpr qreal barRadius = 1;
        static constexpr double barDim = 0.2;
        static inline const QColor menuGlyph = Palette::textOnAccent;
        static inline const QColor menuGlyphPressed = Palette::barGrey;
        static inline const QString searchHint = QStringLiteral("搜索圈子、视频、院校、资料");
        static constexpr qreal searchHintSize = 14;
        static constexpr qreal searchGlyphSize = 24;
        static constexpr qreal searchGlyphWidth = 30;
        static constexpr qreal searchGlyphHeight = 44;

        static constexpr qreal gridTop = 25;    // under the strip and 5 below the carousel
        static constexpr qreal gridBottom = 54; // the tab bar and 5 more
        static constexpr qreal gridGap = 5;
        // The search hint's font: one font engine and glyph cache for both at start-up.
        static constexpr qreal tileTitleSize = 14;
        static constexpr double tileDim = 0.3;

        static inline const QString offline = QStringLiteral("请检查网络环境");
        static constexpr double offlineSeconds = 2;
    };

    static const QList<Tile> &tiles();

    explicit HomePageVC(QObject *parent = nullptr);

    Button *menuButton() const { return m_menuButton; }
    Button *searchButton() const { return m_searchButton; }
    QWidget *searchView() const { return m_searchView; }
    HomeCarousel *bannerView() const { return m_bannerView; }
    ImageView *coverImageView() const { return m_coverImageView; }
    QWidget *menuGrid() const { return m_menuGrid; }
    KMenusButton *tile(int tag) const;
    // The advert records of the last reply that brought any, in reply order.
    const QList<QVariantMap> &AdvertListArr() const { return m_adverts; }
    // The adverts the carousel shows, one per picture.
    const QList<QVariantMap> &shownAdverts() const { return m_shownAdverts; }

    // The menu button: opens the side drawer.
    void leftMenuClick();
    // The search bar: the global search, after the sign-in check.
    void searchClick();
    void menusButtonClick(KMenusButton *sender);
    // A carousel picture was tapped: its advert's target, after the sign-in check.
    void cycleScrollViewDidSelectItemAtIndex(int index);
    void loadAdvertListData();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    bool hidesNavBarUnderPersonalHome() const override { return true; }
    // The first request waits for the home view's first paint.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QRectF bannerFrame() const;
    void lunBoTuPian();
    void SetNavState();
    void setMagnetismMenus();
    KMenusButton *createMenusButton(const Tile &tile, const QRectF &frame, QWidget *parent);
    void homeDataArrived(const HomeRequests::HomeResult &result);
    void downloadImage(const QString &address, KMenusButton *tile);
    void pushScreen(ViewController *screen);

    HomeRequests *m_requests = nullptr;
    bool m_askedOnce = false;
    QList<QVariantMap> m_adverts;
    QList<QVariantMap> m_shownAdverts;
    QPointer<Button> m_menuButton;
    QPointer<Button> m_searchButton;
    QPointer<QWidget> m_searchView;
    QPointer<HomeCarousel> m_bannerView;
    QPointer<ImageView> m_coverImageView;
    QPointer<QWidget> m_menuGrid;
    QList<QPointer<KMenusButton>> m_tiles;
};
