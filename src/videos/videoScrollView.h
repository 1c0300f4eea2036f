#pragma once

#include "QDVideoCollectionModel.h"

#include "kit/pager/BottomView.h"

#include <functional>

class VideoGrid;

// One label page of the entertainment list: the label's videos ("6010" with its "LabelID"),
// 20 a page, in the waterfall grid. The label record arrives as the page's record.
class videoScrollView : public BottomView
{
    Q_OBJECT
public:
    explicit videoScrollView(QWidget *parent = nullptr);

    // Builds the grid on first use, then asks for page 1.
    void loadViewData() override;

    VideoGrid *videoGrid() const { return m_grid; }
    // The item of the cell tapped last.
    const QDVideoCollectionModel &qdVideoModel() const { return m_qdVideoModel; }
    // A head was tapped: the uploader's user ID and name.
    std::function<void(const QString &userId, const QString &name)> headerClick;

private:
    VideoGrid *m_grid = nullptr;
    QDVideoCollectionModel m_qdVideoModel;
};
