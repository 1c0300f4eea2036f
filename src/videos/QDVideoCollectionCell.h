#pragma once

#include "QDVideoCollectionFrame.h"

#include "platform/ui/scroll/CollectionViewCell.h"

#include <functional>

class ImageView;
class Label;
class RoundImageView;
class QWidget;

// A video in the waterfall grids: the cover with a translucent strip over its bottom edge that
// carries the uploader's round head, the title and the like and comment counts. Setting a frame
// clears the cell and fills it anew, so a reused cell keeps nothing of its earlier video.
class QDVideoCollectionCell : public CollectionViewCell
{
    Q_OBJECT
public:
    static QString reuseIdentifier() { return QStringLiteral("qdVideoCollectionCell"); }

    explicit QDVideoCollectionCell(const QString &identifier = reuseIdentifier(), QWidget *parent = nullptr);

    const QDVideoCollectionFrame &qdVideoFrame() const { return m_frame; }
    void setQdVideoFrame(const QDVideoCollectionFrame &frame);

    // A tap on the head reports the video the cell shows at that moment.
    void setHeaderClick(std::function<void(const QDVideoCollectionModel &)> click)
    {
        m_headerClick = std::move(click);
    }

    ImageView *video_Picture() const { return m_picture; }
    QWidget *video_Back() const { return m_back; }
    RoundImageView *video_Header() const { return m_header; }
    Label *video_Title() const { return m_title; }
    Label *video_ThumbsUpIcon() const { return m_thumbsUpIcon; }
    Label *video_ThumbsUpCount() const { return m_thumbsUpCount; }
    Label *video_CommentIcon() const { return m_commentIcon; }
    Label *video_CommentCount() const { return m_commentCount; }

private:
    void createVideoCollectionView();
    void clearVideoKongjianData();
    void settingQDVideoFrame();
    void settingQDVideoData();

    QDVideoCollectionFrame m_frame;
    std::function<void(const QDVideoCollectionModel &)> m_headerClick;
    ImageView *m_picture = nullptr;
    QWidget *m_back = nullptr;
    RoundImageView *m_header = nullptr;
    Label *m_title = nullptr;
    Label *m_thumbsUpIcon = nullptr;
    Label *m_thumbsUpCount = nullptr;
    Label *m_commentIcon = nullptr;
    Label *m_commentCount = nullptr;
};
