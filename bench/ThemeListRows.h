#pragma once

// A theme list as the lists host it: one frame per row, built once from the page's records
// (repeated to fill count rows); cells only apply them.

#include "kit/list/MyTableview.h"
#include "themes/row/QDTableCell.h"

#include <QVariantList>

#include <memory>
#include <vector>

class ThemeListRows : public TableViewDataSource
{
public:
    ThemeListRows(const QVariantList &page, int count)
    {
        for (int row = 0; row < count && !page.isEmpty(); ++row) {
            auto frame = std::make_shared<QDFrame>();
            frame->setQdDataModel(QDDataModel::QDDataModelWithDict(page.at(row % page.size()).toMap()));
            m_frames.push_back(std::move(frame));
        }
    }
    int numberOfRows(TableView *, int) override { return int(m_frames.size()); }
    qreal heightForRow(TableView *, const IndexPath &path) override
    {
        return m_frames[size_t(path.row)]->cellHeight();
    }
    TableViewCell *cellForRow(TableView *table, const IndexPath &path) override
    {
        auto *cell =
            static_cast<QDTableCell *>(table->dequeueReusableCell(QDTableCell::homeCellIdentifier()));
        if (!cell)
            cell = new QDTableCell;
        cell->setQdFrame(m_frames[size_t(path.row)]);
        cell->setQDIndex(path.row);
        return cell;
    }

private:
    std::vector<std::shared_ptr<QDFrame>> m_frames;
};
