#pragma once

#include "FavouriteTab.h"

#include "kit/list/PagedListHost.h"

#include <QVariant>

class MyCollectionView;
class MyTableview;

// A favourites tab whose list the favourites requests load (the video, news, academy and tutorial
// tabs): twenty a page under "ShowIndexNum", the tip "暂无内容" shown from the start until a page
// brings rows. A refused reply or a "Value" that is no object leaves the rows as they are (the
// latter says "加载失败，请在好网络环境下重试"); a failed later page is asked for again by the next
// pull-up.
class FavouriteListTab : public FavouriteTab
{
    Q_OBJECT
public:
    PagedListHost *paging() const override { return m_host; }
    NoContentTipsView *nocontTips() const { return m_tip; }
    const QVariantList &rows() const { return m_host->rows(); }

protected:
    FavouriteListTab(FavouriteRequests::Kind kind, QWidget *parent);

    // One entry of the reply's list as the row the tab holds (laid out once, here).
    virtual QVariant rowFor(const QVariantMap &entry) const = 0;
    // The list and its tip take the pages.
    void attachList(MyTableview *table);
    void attachList(MyCollectionView *grid);

private:
    NoContentTipsView *makeListTip();
    void showTipUntilFirstPage();
    void sendPage(const PageRequest &request);

    PagedListHost *m_host;
    NoContentTipsView *m_tip = nullptr;
};
