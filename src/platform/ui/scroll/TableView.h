#pragma once

#include "CellCache.h"
#include "DecorationViews.h"
#include "IndexPath.h"
#include "ScrollView.h"
#include "WeakDelegate.h"

#include <QColor>
#include <QMargins>
#include <QPointer>

#include <functional>
#include <optional>
#include <vector>

class RowSwipe;
class TableView;
class TableViewCell;

// What a table shows. Row heights are asked once per row when the data is (re)loaded and kept.
class TableViewDataSource
{
public:
    virtual ~TableViewDataSource() = default;
    // Number of sections; one unless overridden.
    virtual int numberOfSections(TableView *tableView);
    // Number of rows in a section.
    virtual int numberOfRows(TableView *tableView, int section) = 0;
    // The cell for a visible row, usually from TableView::dequeueReusableCell(); the table
    // adopts it and keeps it for reuse.
    virtual TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) = 0;
    // Height of a row; the table's rowHeight() unless overridden.
    virtual qreal heightForRow(TableView *tableView, const IndexPath &indexPath);
    // Height of a section's header; none unless overridden.
    virtual qreal heightForHeader(TableView *tableView, int section);
    // The header view of a section, asked when it comes into view; the table owns it and deletes
    // it once it leaves the view. nullptr leaves the space empty.
    virtual QWidget *viewForHeader(TableView *tableView, int section);
    // Height and view of a section's footer, as for the header.
    virtual qreal heightForFooter(TableView *tableView, int section);
    virtual QWidget *viewForFooter(TableView *tableView, int section);
    // Whether a leftward swipe across the row uncovers its delete button; no row unless
    // overridden.
    virtual bool canEditRow(TableView *tableView, const IndexPath &indexPath);
    // The title of that button; "删除" unless overridden.
    virtual QString titleForDeleteConfirmationButton(TableView *tableView, const IndexPath &indexPath);
    // The button was tapped; the data source removes the row (or asks the server to).
    virtual void commitDeleteRow(TableView *tableView, const IndexPath &indexPath);
};

// What a table reports.
class TableViewDelegate
{
public:
    virtual ~TableViewDelegate() = default;
    // The user tapped a row (not a button or other control inside it, nor a part whose
    // recogniser took the touch).
    virtual void didSelectRow(TableView *tableView, const IndexPath &indexPath);
    // A cell is about to appear for a row; the last chance to adjust it.
    virtual void willDisplayCell(TableView *tableView, TableViewCell *cell, const IndexPath &indexPath);
};

// A vertical list of rows in sections. Only the rows in view exist as widgets; a row leaving
// the view gives its cell back to a pool by reuse identifier for the data source to dequeue.
// Plain tables keep a section's header pinned at the top while its rows scroll under it.
class TableView : public ScrollView
{
    Q_OBJECT
public:
    enum class Style
    {
        Plain,
        Grouped
    };
    enum class SeparatorStyle
    {
        None,
        SingleLine
    };
    enum class ScrollPosition
    {
        None,
        Top,
        Middle,
        Bottom
    };

    explicit TableView(Style style = Style::Plain, QWidget *parent = nullptr);
    ~TableView() override;

    Style style() const { return m_style; }
    TableViewDataSource *dataSource() const { return m_dataSource.get(); }
    // The data is loaded on the next layout or reloadData(); neither is owned.
    void setDataSource(TableViewDataSource *dataSource);
    TableViewDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(TableViewDelegate *delegate);

    qreal rowHeight() const { return m_rowHeight; }
    void setRowHeight(qreal height);
    SeparatorStyle separatorStyle() const { return m_separatorStyle; }
    void setSeparatorStyle(SeparatorStyle style);
    QColor separatorColor() const { return m_separatorColor; }
    void setSeparatorColor(const QColor &color);
    QMargins separatorInset() const { return m_separatorInset; }
    void setSeparatorInset(const QMargins &inset);

    // A view above the first section, as tall as it is when set; the table owns it (a
    // replaced one is deleted).
    QWidget *tableHeaderView() const { return m_tableHeader; }
    void setTableHeaderView(QWidget *view);
    // A view after the last section, as for the header view.
    QWidget *tableFooterView() const { return m_tableFooter; }
    void setTableFooterView(QWidget *view);

    // Cells for the identifier are made by the factory when none can be reused.
    void registerCell(const QString &identifier, std::function<TableViewCell *()> factory);
    template <class Cell> void registerCellClass(const QString &identifier)
    {
        registerCell(identifier, [identifier] { return new Cell(identifier); });
    }
    // An off-screen cell with the identifier, else a registered one, else nullptr (the data
    // source then creates one).
    TableViewCell *dequeueReusableCell(const QString &identifier);

    // Asks the data source for everything again (counts and every row height).
    void reloadData();
    // Asks again for the heights and cells of these rows only.
    void reloadRows(const QList<IndexPath> &indexPaths);
    // The data source already holds the new rows (at their new index paths); only their
    // heights are asked.
    void insertRows(const QList<IndexPath> &indexPaths);
    // The data source already dropped the rows (given by their old index paths).
    void deleteRows(const QList<IndexPath> &indexPaths);

    int numberOfSections() const;
    int numberOfRows(int section) const;
    // Content rectangles.
    QRectF rectForRow(const IndexPath &indexPath) const;
    QRectF rectForHeader(int section) const;
    QRectF rectForFooter(int section) const;
    std::optional<IndexPath> indexPathForRowAtPoint(QPointF contentPoint) const;
    std::optional<IndexPath> indexPathForCell(const TableViewCell *cell) const;
    // The cell of a row in view, else nullptr.
    TableViewCell *cellForRow(const IndexPath &indexPath) const;
    QList<TableViewCell *> visibleCells() const;
    QList<IndexPath> indexPathsForVisibleRows() const;
    // The header or footer view of a section in view, else nullptr.
    QWidget *headerView(int section) const;
    QWidget *footerView(int section) const;
    void scrollToRow(const IndexPath &indexPath, ScrollPosition position, bool animated);
    // The delete swipe of the rows the data source lets be edited.
    RowSwipe *rowSwipe() const { return m_swipe; }

protected:
    void layoutSubviews() override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    struct Section
    {
        qreal top = 0; // content y of the header
        qreal headerHeight = 0;
        qreal footerHeight = 0;
        std::vector<qreal> heights;
        std::vector<qreal> rowTops; // one more than rows: the last is where the rows end
        qreal bottom() const { return rowTops.back() + footerHeight; }
    };

    void loadAll();
    void ensureLoaded();
    void askRowHeights(int section);
    // From the given row on (rows before it keep their places).
    void recomputeOffsets(const IndexPath &from = IndexPath{0, 0});
    void tileRows(qreal top, qreal bottom);
    bool tileDecorations(qreal top, qreal bottom);
    void placeTableViews();
    std::pair<int, int> sectionRange(qreal top, qreal bottom) const;
    void onCellTapped(TableViewCell *cell);
    void adoptTableView(QPointer<QWidget> &slot, QWidget *view);

    Style m_style;
    WeakDelegate<TableViewDataSource> m_dataSource;
    WeakDelegate<TableViewDelegate> m_delegate;
    qreal m_rowHeight;
    SeparatorStyle m_separatorStyle = SeparatorStyle::SingleLine;
    QColor m_separatorColor;
    QMargins m_separatorInset;
    QPointer<QWidget> m_tableHeader;
    QPointer<QWidget> m_tableFooter;
    qreal m_tableHeaderHeight = 0;
    qreal m_tableFooterHeight = 0;

    std::vector<Section> m_sections;
    bool m_needsReload = true;
    bool m_loading = false;
    CellCache m_cells;
    RowSwipe *m_swipe = nullptr;
    DecorationViews<int> m_headerViews;
    DecorationViews<int> m_footerViews;
};
