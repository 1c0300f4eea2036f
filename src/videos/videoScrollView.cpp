/*
 * A white page that builds a VideoGrid for its label's ID the first time it loads, then reloads
 * the grid on each load. A cell tap stores that item and calls block() with the page; a tap on a
 * header passes the uploader's ID and name to headerClick.
 */
#include "videoScrollView.h"

#include "VideoGrid.h"

#include "platform/util/VariantText.h"

#include <QPalette>

videoScrollView::videoScrollView(QWidget *parent) : BottomView(parent)
{
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
}

void videoScrollView::loadViewData()
{
    // The grid is built only once; later loads only reload it.
    if (!m_grid) {
        const QString label = VariantText::text(bottomDict().value(QStringLiteral("ID")));
        m_grid = new VideoGrid(this, rect(), VideoRequests::labelListAction(label),
                               VideoGrid::Transport::Form, this);
        m_grid->onSelect = [this](const QDVideoCollectionModel &model) {
            m_qdVideoModel = model;
            // Nothing runs when block() is empty, though the tapped item is still stored.
            if (const auto tapped = block())
                tapped(this);
        };
        m_grid->onHeader = [this](const QDVideoCollectionModel &model) {
            if (headerClick)
                headerClick(model.VideoM_UserID, model.VideoM_Name);
        };
    }
    m_grid->reload();
}
