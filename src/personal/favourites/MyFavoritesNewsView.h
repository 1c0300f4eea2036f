#pragma once

#include "FavouriteListTab.h"
#include "NewsFrame.h"

#include "platform/ui/scroll/TableView.h"

#include <memory>

class MyTableview;

// The favourites tabs whose items are server web pages (news, academies, image-text tutorials):
// a plain list, a tap opens the item's page on the favourites screen's stack, a long press takes
// it out of the favourites. Members give the row and what a tap opens.
class FavouriteWebPagesTab : public FavouriteListTab, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT
public:
    static inline const QString cellIdentifier = QStringLiteral("homeCell");

    MyTableview *table() const { return m_table; }

    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;

protected:
    FavouriteWebPagesTab(FavouriteRequests::Kind kind, QWidget *parent);

    void buildList() override;
    // Without separators, cells of the member's own kind (the default style otherwise).
    virtual void setUpTable(MyTableview *table) { Q_UNUSED(table); }
    // Fills a cell for the row; the default cell shows the text.
    virtual void fillCell(TableViewCell *cell, int row) = 0;
    // The page a tap on the row opens.
    virtual ViewController *pageFor(int row) const = 0;
    // The web base joined with the path.
    static QString webPage(const QString &path);

private:
    MyTableview *m_table = nullptr;
};

using NewsFrameRef = std::shared_ptr<const NewsFrame>;
Q_DECLARE_METATYPE(NewsFrameRef)
using NewsModelRef = std::shared_ptr<const NewsModel>;
Q_DECLARE_METATYPE(NewsModelRef)
using InstitutionsModelRef = std::shared_ptr<const InstitutionsModel>;
Q_DECLARE_METATYPE(InstitutionsModelRef)

// "新闻": collected news, 80-point rows of title, publisher and date.
class MyFavoritesNewsView : public FavouriteWebPagesTab
{
    Q_OBJECT
public:
    static inline const QString pagePath = QStringLiteral("/mobileweb/news/news_detail.html");

    explicit MyFavoritesNewsView(QWidget *parent = nullptr);
    NewsFrameRef frameAt(int row) const;

    qreal heightForRow(TableView *tableView, const IndexPath &indexPath) override;

protected:
    void setUpTable(MyTableview *table) override;
    QVariant rowFor(const QVariantMap &entry) const override;
    QString itemIdAt(int row) const override;
    void fillCell(TableViewCell *cell, int row) override;
    ViewController *pageFor(int row) const override;
};

// "院校": collected academies by name.
class MyFavoritesInstitutionsView : public FavouriteWebPagesTab
{
    Q_OBJECT
public:
    static inline const QString pagePath = QStringLiteral("/mobileweb/academy/academy.html");

    explicit MyFavoritesInstitutionsView(QWidget *parent = nullptr);
    InstitutionsModelRef modelAt(int row) const;

protected:
    QVariant rowFor(const QVariantMap &entry) const override;
    QString itemIdAt(int row) const override;
    void fillCell(TableViewCell *cell, int row) override;
    ViewController *pageFor(int row) const override;
};

// "图文教程": collected image-text tutorials by title.
class MyFavoritesGraphicTutorialView : public FavouriteWebPagesTab
{
    Q_OBJECT
public:
    static inline const QString pagePath = QStringLiteral("/mobileweb/course/course_detail.html");

    explicit MyFavoritesGraphicTutorialView(QWidget *parent = nullptr);
    NewsModelRef modelAt(int row) const;

protected:
    QVariant rowFor(const QVariantMap &entry) const override;
    QString itemIdAt(int row) const override;
    void fillCell(TableViewCell *cell, int row) override;
    ViewController *pageFor(int row) const override;
};
