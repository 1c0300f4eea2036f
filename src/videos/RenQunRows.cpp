/*
 * Drives a one-choice drop-down table. The object is both data source and delegate of the table,
 * keeps the row frames in m_rows, and reloads the table whenever rows or ticks change. It is
 * parented to the panel it fills and watches that panel's resizes so the table always has the
 * panel's size.
 */
#include "RenQunRows.h"

#include "InstructionalStyle.h"

#include <QEvent>

RenQunRows::RenQunRows(QWidget *panel) : QObject(panel), m_panel(panel)
{
    m_table = new TableView(TableView::Style::Plain, panel);
    m_table->setGeometry(0, 0, panel->width(), panel->height());
    m_table->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_table->setShowsVerticalScrollIndicator(false);
    // Registered here so that the dequeue in cellForRow always gets a RenQunTableViewCell for this
    // identifier.
    m_table->registerCellClass<RenQunTableViewCell>(RenQunTableViewCell::reuseIdentifier());
    m_table->setDataSource(this);
    m_table->setDelegate(this);
    m_table->show();
    // Without this filter the table would keep its construction size while the panel animates.
    panel->installEventFilter(this);
}

void RenQunRows::setTexts(const QStringList &texts, int ticked)
{
    m_rows.clear();
    for (int i = 0; i < texts.size(); ++i) {
        RenQunTableViewModel model =
            RenQunTableViewModel::RenQunTableViewModelDict({{QStringLiteral("title"), texts.at(i)}});
        // A ticked value outside the rows, such as the default -1, matches no index, so no row
        // starts ticked.
        model.RenQunM_isSelect = i == ticked;
        m_rows.append(RenQunTableViewFrame(model));
    }
    m_table->reloadData();
}

int RenQunRows::tickedRow() const
{
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i).qdRenQimModel().RenQunM_isSelect)
            return i;
    // -1 when no row is ticked, for example after setTexts with its default or with no texts.
    return -1;
}

int RenQunRows::numberOfRows(TableView *, int)
{
    return int(m_rows.size());
}

TableViewCell *RenQunRows::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    // The static_cast holds because this identifier was registered with RenQunTableViewCell in the
    // constructor.
    auto *cell = static_cast<RenQunTableViewCell *>(
        tableView->dequeueReusableCell(RenQunTableViewCell::reuseIdentifier()));
    const RenQunTableViewFrame &frame = m_rows.at(indexPath.row);
    cell->setQdRenQunFrame(frame);
    // The tick glyph is always set, so visibility alone marks the ticked row and a reused cell
    // never keeps an earlier tick.
    cell->changeHookShow(frame.qdRenQimModel().RenQunM_isSelect);
    return cell;
}

qreal RenQunRows::heightForRow(TableView *, const IndexPath &indexPath)
{
    return m_rows.at(indexPath.row).cellHeight();
}

void RenQunRows::didSelectRow(TableView *, const IndexPath &indexPath)
{
    const int row = indexPath.row;
    // An out-of-range row or a tap on the ticked row returns before anything changes: no reload
    // and no call to picked.
    if (row < 0 || row >= m_rows.size() || m_rows.at(row).qdRenQimModel().RenQunM_isSelect)
        return;
    // Clearing every tick first keeps at most one row ticked.
    for (RenQunTableViewFrame &frame : m_rows)
        frame.qdRenQimModel().RenQunM_isSelect = false;
    m_rows[row].qdRenQimModel().RenQunM_isSelect = true;
    // The table is reloaded before picked runs, so the callback already sees the new tick drawn.
    m_table->reloadData();
    if (picked)
        picked(row, m_rows.at(row).qdRenQimModel().RenQunM_Content);
}

bool RenQunRows::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_panel && event->type() == QEvent::Resize) {
        // Every step of the panel's animation resizes it, so the table moves with it.
        m_table->setGeometry(0, 0, m_panel->width(), m_panel->height());
    }
    // The event is passed on in every case, so the panel still handles its own resize.
    return QObject::eventFilter(watched, event);
}
