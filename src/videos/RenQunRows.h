#pragma once

#include "RenQunTableViewModel.h"

#include "platform/ui/scroll/TableView.h"

#include <QList>
#include <QStringList>

#include <functional>

// The table of a teaching drop-down: one ticked row at most; a tap on a row not ticked ticks it
// alone and reports it, a tap on the ticked row does nothing. The table follows every step of
// its panel's size, so it opens and closes with the panel.
class RenQunRows : public QObject, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT
public:
    explicit RenQunRows(QWidget *panel);

    TableView *table() const { return m_table; }
    const QList<RenQunTableViewFrame> &rows() const { return m_rows; }
    // New rows of these texts; ticked names the row ticked (-1 none).
    void setTexts(const QStringList &texts, int ticked = -1);
    int tickedRow() const;

    // Runs with a newly ticked row's index and text.
    std::function<void(int row, const QString &text)> picked;

    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    qreal heightForRow(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_panel = nullptr;
    TableView *m_table = nullptr;
    QList<RenQunTableViewFrame> m_rows;
};
