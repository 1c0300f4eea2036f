#pragma once

#include "FavouriteTab.h"

#include "themes/lists/ThemeListHost.h"

#include <functional>

// The theme rows of a favourites tab: the theme list of its kind, paged by "2010", whose cells
// also answer a long press.
class FavouriteThemeList : public ThemeListHost
{
    Q_OBJECT
public:
    FavouriteThemeList(const QRect &frame, FavouriteRequests::Kind kind, QWidget *parent);

    // Told of every cell handed to the table, with its row.
    std::function<void(QWidget *cell, int row)> onCell;

    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;

protected:
    QVariantMap pageParam(const QVariantMap &pageKeys) const override;

private:
    FavouriteRequests::Kind m_favouriteKind;
};

// The three theme tabs of the favourites page: collected themes (key "1"), questions ("2") and
// public ratings ("3") as theme rows with their action bar (like, comment, answer or rate, share),
// voice clips, pictures and the detail pages; a long press takes a theme out of the favourites.
class MyFavoritesArtCircleView : public FavouriteTab
{
    Q_OBJECT
public:
    struct Style
    {
        static inline const QString emptyText = QStringLiteral("暂无数据");
    };

    // key: the tab's key "1", "2" or "3".
    explicit MyFavoritesArtCircleView(const QString &key, QWidget *parent = nullptr);

    FavouriteThemeList *list() const { return m_list; }
    PagedListHost *paging() const override;

    // What the favourites page does when the user leaves this tab.
    void opanButtonWithdraw();
    void stopAudioPlay();

protected:
    void buildList() override;
    QString itemIdAt(int row) const override;

private:
    FavouriteThemeList *m_list = nullptr;
};
