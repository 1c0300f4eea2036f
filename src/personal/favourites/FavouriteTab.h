#pragma once

#include "FavouriteRequests.h"

#include "kit/pager/BottomView.h"
#include "kit/ui/Palette.h"
#include "platform/ui/AlertView.h"

#include <QPointer>

class NoContentTipsView;
class PagedListHost;
class ViewController;

// What every tab of the favourites page does alike: it loads its first page when the pager first
// shows it, its pulls check the network, a long press on a row asks "是否删除收藏？" and "确定"
// takes the item out of the favourites and loads page 1 again, and a tap opens the item's page on
// the favourites screen's stack. Tabs give their list, their rows' IDs and what a tap opens.
class FavouriteTab : public BottomView
{
    Q_OBJECT
public:
    struct Style
    {
        static constexpr int tipWidth = 220;
        static constexpr int tipHeight = 110;
        static constexpr int tabBarSpace = 49; // the tip sits as if a tab bar were below
        static inline const QString emptyText = QStringLiteral("暂无内容");
        static inline const QString loadFailed = QStringLiteral("加载失败，请在好网络环境下重试");
        static inline const QString removalFailed = QStringLiteral("操作失败，请在好网络环境下重试");
        static inline const QString pressFirst = QStringLiteral("请长按删除收藏!");
        static inline const QString removalQuestion = QStringLiteral("是否删除收藏？");
        static constexpr double toastSeconds = 1.0;
    };

    FavouriteRequests::Kind kind() const { return m_kind; }
    // Paging of the tab's list; none before the first load.
    virtual PagedListHost *paging() const = 0;
    // The row a long press remembered, -1 for none, and the item it showed then.
    int longIndex() const { return m_longIndex; }
    QString longItem() const { return m_longItem; }
    AlertView *removalAlert() const { return m_alert; }

    // Builds the list once and asks for page 1 (without checking the network first).
    void loadViewData() final;

protected:
    FavouriteTab(FavouriteRequests::Kind kind, QWidget *parent);

    // Makes the list, its tip and its paging; runs once, with the page's frame set.
    virtual void buildList() = 0;
    // The ID a removal names for a row held, empty when there is no such row.
    virtual QString itemIdAt(int row) const = 0;

    FavouriteRequests *requests() const { return m_requests; }
    // The tip of the common rules, centred, for a page of this size.
    NoContentTipsView *makeTip(const QString &text, int top);
    // The pulls ask for nothing while offline (the check alerts) or signed out.
    void guardPulls(PagedListHost *paging) const;
    // A cell of row answers a long press with the removal question; its recogniser is made once
    // and told the row each time the cell is reused.
    void watchLongPress(QWidget *cell, int row);
    // Pushes the screen on the favourites screen's stack, or drops it when there is none.
    void openOnSuper(ViewController *screen);
    ViewController *superScreen() const;

    static QString signedInUser();
    static bool networkUp();

private:
    void longPressed(int row);
    void removalAnswered(int index);
    bool holdsItem(const QString &item) const;

    FavouriteRequests::Kind m_kind;
    FavouriteRequests *m_requests;
    bool m_built = false;
    int m_longIndex = -1;
    QString m_longItem;
    QPointer<AlertView> m_alert;
};
