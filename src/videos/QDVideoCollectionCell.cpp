/*
 * Draws one video in a collection grid: a cover picture filling its frame and, over it, a
 * translucent black box holding a round head picture, the title and two icon-and-count pairs. The
 * layout comes from a precomputed QDVideoCollectionFrame. setQdVideoFrame stores it, blanks every
 * picture and label, applies each rectangle and then fills in the model's data. Taps on the head
 * go to m_headerClick with the current model instead of to the cell.
 */
#include "QDVideoCollectionCell.h"

#include "VideoCellParts.h"

#include "kit/form/RoundImageView.h"
#include "kit/image/CommonHelperMedia.h"
#include "kit/ui/Palette.h"
#include "platform/ui/BoxView.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <QMouseEvent>

namespace {
// The head takes its own touches, so a tap on it is not also a tap on the video.
class HeadView : public RoundImageView
{
public:
    explicit HeadView(std::function<void()> clicked, QWidget *parent)
        : RoundImageView(parent), m_clicked(std::move(clicked))
    {
        // Mouse events are explicitly enabled so the head receives presses instead of letting them
        // pass through.
        setAttribute(Qt::WA_TransparentForMouseEvents, false);
    }

protected:
    // Accepting the press makes the matching release come here too.
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        event->accept();
        // A release dragged outside the head counts as no click.
        if (rect().contains(event->position().toPoint()) && m_clicked)
            m_clicked();
    }

private:
    std::function<void()> m_clicked;
};

} // namespace

QDVideoCollectionCell::QDVideoCollectionCell(const QString &identifier, QWidget *parent)
    : CollectionViewCell(identifier, parent)
{
    createVideoCollectionView();
}

void QDVideoCollectionCell::createVideoCollectionView()
{
    QWidget *content = contentView();
    m_picture = new ImageView(content);
    m_picture->setContentMode(ImageView::ContentMode::AspectFill);
    // Twenty percent black behind the texts; the head and every label are its children, so their
    // frame rectangles are in its coordinates.
    m_back = new BoxView(QColor::fromRgbF(0, 0, 0, 0.2), content);
    m_header = new HeadView(
        [this] {
            if (m_headerClick)
                m_headerClick(m_frame.qdVideoModel());
        },
        m_back);
    m_header->setContentMode(ImageView::ContentMode::AspectFit);
    m_title = videoCellLabel(m_back, Fonts::system(14), Qt::white, Qt::AlignLeft);
    m_thumbsUpIcon = videoCellLabel(m_back, Fonts::icon(15), Palette::salmon, Qt::AlignHCenter);
    m_thumbsUpCount = videoCellLabel(m_back, Fonts::system(12), Qt::white, Qt::AlignLeft);
    m_commentIcon = videoCellLabel(m_back, Fonts::icon(15), Palette::salmon, Qt::AlignHCenter);
    m_commentCount = videoCellLabel(m_back, Fonts::system(12), Qt::white, Qt::AlignLeft);
}

void QDVideoCollectionCell::setQdVideoFrame(const QDVideoCollectionFrame &frame)
{
    m_frame = frame;
    // Blanked before new images start loading so nothing from an earlier video shows meanwhile.
    clearVideoKongjianData();
    settingQDVideoFrame();
    settingQDVideoData();
}

void QDVideoCollectionCell::clearVideoKongjianData()
{
    m_picture->setImage(QPixmap());
    m_header->setImage(QPixmap());
    for (Label *label : {m_title, m_thumbsUpIcon, m_thumbsUpCount, m_commentIcon, m_commentCount})
        label->setText(QString());
}

void QDVideoCollectionCell::settingQDVideoFrame()
{
    m_picture->setGeometry(m_frame.videoF_Picture().toRect());
    m_back->setGeometry(m_frame.videoF_Back().toRect());
    m_header->setGeometry(m_frame.videoF_Header().toRect());
    // Half the width makes a square head a circle, e.g. 30 wide gives radius 15.
    m_header->setCornerRadius(m_frame.videoF_Header().width() / 2);
    m_title->setGeometry(m_frame.videoF_Title().toRect());
    m_thumbsUpIcon->setGeometry(m_frame.videoF_ThumbsUpIcon().toRect());
    m_thumbsUpCount->setGeometry(m_frame.videoF_ThumbsUpCount().toRect());
    m_commentIcon->setGeometry(m_frame.videoF_CommentIcon().toRect());
    m_commentCount->setGeometry(m_frame.videoF_CommentCount().toRect());
}

void QDVideoCollectionCell::settingQDVideoData()
{
    const QDVideoCollectionModel &model = m_frame.qdVideoModel();
    CommonHelperMedia::net_setImageWithStringUrl(model.VideoM_CoverImageUrl, m_picture,
                                                 QStringLiteral("图片"));
    CommonHelperMedia::net_setImageWithStringUrl(model.VideoM_HeadPhotoUrl, m_header,
                                                 QStringLiteral("defaultHead.png"));
    m_title->setText(model.VideoM_VideoTitle);
    m_thumbsUpIcon->setText(QStringLiteral("A"));
    // Counts are shown exactly as the model's strings, with no formatting.
    m_thumbsUpCount->setText(model.VideoM_PraiseCount);
    m_commentIcon->setText(QStringLiteral("B"));
    m_commentCount->setText(model.VideoM_CommCount);
}
