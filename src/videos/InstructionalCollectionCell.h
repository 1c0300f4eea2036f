#pragma once

#include "InstructionalCollectionFrame.h"

#include "platform/ui/scroll/CollectionViewCell.h"

class ImageView;
class Label;

// A teaching video in a waterfall grid: the cover, the title under it and "人气：" with the read
// count. Setting a frame clears the cell and fills it anew, so a reused cell keeps nothing of its
// earlier video; the rectangles come from the frame, nothing is measured here.
class InstructionalCollectionCell : public CollectionViewCell
{
    Q_OBJECT
public:
    static QString reuseIdentifier() { return QStringLiteral("instructionalCollectionCell"); }

    explicit InstructionalCollectionCell(const QString &identifier = reuseIdentifier(),
                                         QWidget *parent = nullptr);

    const InstructionalCollectionFrame &qdInstructionalFrame() const { return m_frame; }
    void setQdInstructionalFrame(const InstructionalCollectionFrame &frame);

    ImageView *instructional_Picture() const { return m_picture; }
    Label *instructional_Title() const { return m_title; }
    Label *instructional_Popularity() const { return m_popularity; }
    Label *instructional_PopularityCount() const { return m_popularityCount; }

private:
    void clearVideoKongjianData();
    void settingQDVideoFrame();
    void settingQDVideoData();

    InstructionalCollectionFrame m_frame;
    ImageView *m_picture = nullptr;
    Label *m_title = nullptr;
    Label *m_popularity = nullptr;
    Label *m_popularityCount = nullptr;
};
