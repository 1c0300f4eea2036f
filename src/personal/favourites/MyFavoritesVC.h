#pragma once

#include "core/base/MasterForMyController.h"
#include "kit/pager/QDTabbarNounView.h"
#include "kit/ui/Palette.h"

class FavouriteTab;

// "收藏": everything the signed-in user collected, in eight titled tabs over a pager. The first
// two tabs load at once, the others when first shown; leaving a theme tab folds its action bar
// and stops its voice clip.
class MyFavoritesVC : public MasterForMyController, public QDTabbarNounViewDelegate
{
    Q_OBJECT
public:
    struct Style
    {
        static inline const QString title = QStringLiteral("收藏");
        static inline const QColor titleColor = Palette::textGrey;
        static inline const QColor backGlyph = Palette::accentRed;
        static inline const QColor selectedTitle = Palette::accentRed;
        static inline const QColor normalTitle = Palette::textGrey;
        static inline const QColor menuBackground = Palette::pageGrey;
        static constexpr qreal menuHeight = 40;
    };
    // The tab records {"Name", "key"} in the page's order.
    static QList<QVariantMap> tabRecords();

    explicit MyFavoritesVC(QObject *parent = nullptr);

    QDTabbarNounView *tabbarView() const { return m_tabbar; }
    QList<FavouriteTab *> tabs() const { return m_tabs; }

    void backSelectScrollView(BottomView *view, BottomView *oldView) override;
    void NavButtonClick(Button *sender) override;

protected:
    void viewDidLoad() override;

private:
    QDTabbarNounView *m_tabbar = nullptr;
    QList<FavouriteTab *> m_tabs;
};
