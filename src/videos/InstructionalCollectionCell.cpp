/*
 * Fills a teaching video grid cell from a frame computed elsewhere. The constructor builds an
 * aspect-filling picture and three labels once. Each new frame is stored, the cell is emptied,
 * every view is moved to its rectangle in the frame, and then the views are filled from the
 * frame's record. The cover loads from its address through the media helper. The caption is fixed
 * text from InstructionalStyle, and the count is the record's text as it stands.
 */
#include "InstructionalCollectionCell.h"

#include "InstructionalStyle.h"
#include "VideoCellParts.h"

#include "kit/image/CommonHelperMedia.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <QPalette>

InstructionalCollectionCell::InstructionalCollectionCell(const QString &identifier, QWidget *parent)
    : CollectionViewCell(identifier, parent)
{
    QWidget *content = contentView();
    content->setAutoFillBackground(true);
    QPalette palette = content->palette();
    palette.setColor(QPalette::Window, InstructionalStyle::cellBackground);
    content->setPalette(palette);
    m_picture = new ImageView(content);
    m_picture->setContentMode(ImageView::ContentMode::AspectFill);
    m_title = videoCellLabel(content, Fonts::system(14), InstructionalStyle::secondaryText, Qt::AlignLeft);
    // The caption is centred in its own rectangle, which the frame sizes to the caption's measured
    // width, and the count follows it left-aligned.
    m_popularity = videoCellLabel(content, Fonts::system(13), InstructionalStyle::caption, Qt::AlignHCenter);
    m_popularityCount =
        videoCellLabel(content, Fonts::system(12), InstructionalStyle::caption, Qt::AlignLeft);
}

void InstructionalCollectionCell::setQdInstructionalFrame(const InstructionalCollectionFrame &frame)
{
    m_frame = frame;
    clearVideoKongjianData();
    settingQDVideoFrame();
    settingQDVideoData();
}

void InstructionalCollectionCell::clearVideoKongjianData()
{
    // Emptying first leaves nothing of the previous record in any view before the new values are
    // set.
    m_picture->setImage(QPixmap());
    for (Label *label : {m_title, m_popularity, m_popularityCount})
        label->setText(QString());
}

void InstructionalCollectionCell::settingQDVideoFrame()
{
    m_picture->setGeometry(m_frame.instructionalF_Picture().toRect());
    m_title->setGeometry(m_frame.instructionalF_Title().toRect());
    m_popularity->setGeometry(m_frame.instructionalF_Popularity().toRect());
    m_popularityCount->setGeometry(m_frame.instructionalF_PopularityCount().toRect());
}

void InstructionalCollectionCell::settingQDVideoData()
{
    const InstructionalCollectionModel &model = m_frame.qdInstructionalModel();
    CommonHelperMedia::net_setImageWithStringUrl(model.InstructionalM_CoverImageUrl, m_picture,
                                                 QStringLiteral("图片"));
    m_title->setText(model.InstructionalM_VideoTitle);
    m_popularity->setText(InstructionalStyle::popularity);
    m_popularityCount->setText(model.InstructionalM_ReadCount);
}
