/*
 * Builds and fills one related-to-me row. The constructor creates every subview once and wires
 * taps on the head, name, bubble and picture to delegate calls that carry the row's tag.
 * setRTM_Frame is the single entry for new content. It first clears what a reused cell still
 * shows; then, if given a frame, it places every subview at the frame's precomputed rectangles and
 * fills them from the frame's model. A null frame leaves the cell cleared, with its last geometry.
 */
#include "RelatedToMeCell.h"

#include "kit/form/RoundImageView.h"
#include "kit/image/CommonHelperMedia.h"
#include "kit/ui/MyTapGesture.h"
#include "platform/images/RemoteImageLoader.h"
#include "platform/ui/BoxView.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace {
// Every label here shares this setup; only the font, colour and alignment differ.
Label *relatedCellLabel(QWidget *parent, const QFont &font, const QColor &color, Qt::Alignment alignment)
{
    auto *label = new Label(parent);
    label->setFont(font);
    label->setTextColor(color);
    label->setTextAlignment(alignment);
    return label;
}
} // namespace

RelatedToMeCell::RelatedToMeCell(const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(reuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyle::None);
    View::setBackgroundColor(this, Style::cellBackground);
    QWidget *content = contentView();
    using FrameStyle = RelatedToMeFrame::Style;
    m_back = new BoxView(Qt::white, content);
    m_back->setBorder(1, Style::backBorder);
    m_head = new RoundImageView(content);
    m_head->setContentMode(ImageView::ContentMode::AspectFill);
    m_name =
        relatedCellLabel(content, Fonts::boldSystem(FrameStyle::nameFontSize), Style::name, Qt::AlignLeft);
    const QFont small = Fonts::system(FrameStyle::smallFontSize);
    m_grade = relatedCellLabel(content, small, Style::lightText, Qt::AlignCenter);
    m_time = relatedCellLabel(content, small, Style::lightText, Qt::AlignCenter);
    m_commentType = relatedCellLabel(content, small, Style::lightText, Qt::AlignCenter);
    m_newImage = new ImageView(content);
    m_newImage->setContentMode(ImageView::ContentMode::AspectFit);
    m_comment = relatedCellLabel(content, Fonts::boldSystem(FrameStyle::commentFontSize), Style::comment,
                                 Qt::AlignLeft);
    // Zero lines lets the comment wrap freely, and the frame's measured height decides how much of
    // it shows.
    m_comment->setNumberOfLines(0);
    m_commentBubble = new ImageView(Style::bubble, content);
    // The caps keep the bubble's corners unscaled when the frame widens the bubble for a longer
    // clip.
    m_commentBubble->setStretchableCaps(Style::bubbleLeftCap, Style::bubbleTopCap);
    m_commentVoiceIcon = new ImageView(Style::speaker, content);
    m_commentVoiceIcon->setContentMode(ImageView::ContentMode::AspectFit);
    m_commentVoiceIcon->setAnimationImages(Style::speakerFrames);
    m_commentVoiceIcon->setAnimationDuration(Style::frameCycleSeconds);
    m_commentVoiceIcon->setAnimationRepeatCount(0);
    m_commentTime = relatedCellLabel(content, small, Style::lightText, Qt::AlignLeft);
    m_kuangView = new BoxView(content);
    m_kuangView->setBorder(1, Style::kuangBorder);
    m_picture = new ImageView(content);
    m_picture->setContentMode(ImageView::ContentMode::AspectFill);
    m_picture->setAnimationDuration(Style::frameCycleSeconds);
    m_picture->setAnimationRepeatCount(0);
    m_title =
        relatedCellLabel(content, Fonts::system(FrameStyle::titleFontSize), Style::title, Qt::AlignLeft);
    // The title is capped at the same line count the frame measured with, so the text and its box
    // agree.
    m_title->setNumberOfLines(FrameStyle::titleLines);

    // Head and name share one handler, so a tap on either sends the same PersonalHomePageClick.
    tapOn(m_head, &RelatedToMeCell::headTapped);
    tapOn(m_name, &RelatedToMeCell::headTapped);
    tapOn(m_commentBubble, &RelatedToMeCell::bubbleTapped);
    tapOn(m_picture, &RelatedToMeCell::pictureTapped);
}

void RelatedToMeCell::tapOn(QWidget *view, void (RelatedToMeCell::*handler)())
{
    auto *tap = new MyTapGesture(view);
    // The gesture is parented to the view it watches. The connection is bound to this cell, so it
    // ends when the cell is destroyed.
    connect(tap, &GestureRecognizer::triggered, this, handler);
}

void RelatedToMeCell::headTapped()
{
    // The tag is whatever setCellTag last stored. It is not reset on reuse, so the owner has to
    // set it again for each row.
    if (m_delegate)
        m_delegate->PersonalHomePageClick(m_cellTag);
}

void RelatedToMeCell::bubbleTapped()
{
    if (m_delegate)
        m_delegate->CommentVoiceClick(m_cellTag);
}

void RelatedToMeCell::pictureTapped()
{
    // Without a frame there is no item to tell a voice theme from a picture, so the tap is
    // dropped.
    if (!m_delegate || !m_frame)
        return;
    // One picture view serves two roles: a voice theme's play button or the theme's image.
    if (m_frame->relatedToMeModel().isVoiceTheme())
        m_delegate->ThemePictureClick(m_cellTag);
    else
        m_delegate->KuangPictureClick(m_cellTag);
}

void RelatedToMeCell::setRTM_Frame(const RelatedToMeFrame *frame)
{
    m_frame = frame;
    // Cleared before the null check, so a cell handed no frame shows nothing from its previous
    // row.
    clearContent();
    if (!m_frame)
        return;
    // Geometry comes first, then content; both read the same frame, so they always describe one
    // item.
    applyFrame();
    fill();
}

void RelatedToMeCell::applyFrame()
{
    const RelatedToMeFrame &f = *m_frame;
    m_back->setGeometry(f.RTMF_back.toRect());
    m_head->setGeometry(f.RTMF_head.toRect());
    // Half the width makes the head a circle when its rectangle is square, as the frame's 40 by 40
    // one is.
    m_head->setCornerRadius(f.RTMF_head.width() / 2);
    m_name->setGeometry(f.RTMF_name.toRect());
    m_grade->setGeometry(f.RTMF_grade.toRect());
    m_time->setGeometry(f.RTMF_time.toRect());
    m_commentType->setGeometry(f.RTMF_commentType.toRect());
    m_newImage->setGeometry(f.RTMF_newImage.toRect());
    m_comment->setGeometry(f.RTMF_comment.toRect());
    m_commentBubble->setGeometry(f.RTMF_commentBubble.toRect());
    m_commentVoiceIcon->setGeometry(f.RTMF_commentVoiceIcon.toRect());
    m_commentTime->setGeometry(f.RTMF_commentTime.toRect());
    m_kuangView->setGeometry(f.RTMF_kuangView.toRect());
    m_picture->setGeometry(f.RTMF_picture.toRect());
    m_title->setGeometry(f.RTMF_title.toRect());
    // A voice comment shows the bubble, speaker and length instead of the text label. All four are
    // placed either way.
    const bool voice = f.relatedToMeModel().isVoiceComment();
    m_comment->setVisible(!voice);
    m_commentBubble->setVisible(voice);
    m_commentVoiceIcon->setVisible(voice);
    m_commentTime->setVisible(voice);
}

void RelatedToMeCell::clearContent()
{
    // Pending downloads are cancelled first, so an image requested for the previous row does not
    // finish into this one.
    RemoteImageLoader::shared().cancelFor(m_head);
    RemoteImageLoader::shared().cancelFor(m_picture);
    m_head->setImage(QPixmap());
    m_newImage->setImageName(QString());
    m_picture->stopAnimating();
    // The frames are emptied as well as stopped, since fill sets them only for voice themes.
    m_picture->setAnimationImages({});
    m_picture->setImage(QPixmap());
    // The speaker is only stopped, because its frames are fixed in the constructor.
    m_commentVoiceIcon->stopAnimating();
    for (Label *label : {m_name, m_grade, m_time, m_commentType, m_comment, m_title})
        label->setText(QString());
}

void RelatedToMeCell::fill()
{
    const RelatedToMeModel &model = m_frame->relatedToMeModel();
    CommonHelperMedia::net_setImageWithStringUrl(model.RTMM_HeadImagePath, m_head, Style::headPlaceholder);
    m_name->setText(model.RTMM_Name);
    m_grade->setText(model.RTMM_GradeStr);
    m_time->setText(model.RTMM_Date);
    // A CommIsDown of 1 marks a reply; any other value marks a comment.
    m_commentType->setText(model.RTMM_CommIsDown == 1 ? RelatedToMeFrame::Style::replyMark
                                                      : RelatedToMeFrame::Style::commentMark);
    // Only an unread item (IsRead 0) gets the new mark; every other value clears the image.
    m_newImage->setImageName(model.RTMM_IsRead == 0 ? Style::newMark : QString());
    m_comment->setText(model.RTMM_CommContent);
    const int mediaType = model.firstMediaType();
    if (mediaType == RelatedToMeModel::voiceMedia) {
        // A MediaLength of 12500 ms reads 12 followed by a quote mark. The speaker animates only
        // while the item says its clip is open.
        m_commentTime->setText(RelatedToMeFrame::commentTimeText(model));
        if (model.RTMM_IsOpenVoice)
            m_commentVoiceIcon->startAnimating();
    } else if (mediaType == RelatedToMeModel::pictureMedia) {
        // Picture comments get a count prefix: three media put "[图3张]" before the comment text.
        m_comment->setText(
            QStringLiteral("[图%1张]%2").arg(model.RTMM_CommMediaList.size()).arg(model.RTMM_CommContent));
    }
    if (model.isVoiceTheme()) {
        m_picture->setImageName(Style::voiceTheme);
        m_picture->setAnimationImages(Style::voiceThemeFrames);
        // The background marks the play state: the playing colour while the theme is open, white
        // otherwise.
        View::setBackgroundColor(m_picture, model.RTMM_IsOpenTheme ? Style::playingTheme : QColor(Qt::white));
        if (model.RTMM_IsOpenTheme)
            m_picture->startAnimating();
    } else {
        // Transparent, so the downloaded image or placeholder shows without a voice theme's colour
        // left over from a reused cell.
        View::setBackgroundColor(m_picture, Qt::transparent);
        CommonHelperMedia::net_setImageWithStringUrl(model.RTMM_ThemeMediaUrl, m_picture,
                                                     Style::picturePlaceholder);
    }
    m_title->setText(model.RTMM_ThemeContent);
}
