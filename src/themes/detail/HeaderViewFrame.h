#pragma once

#include "net/model/Entity_Theme.h"

#include <QRectF>
#include <QSizeF>
#include <QString>

// The layout of a theme detail page's header: every rectangle and the header height, computed
// once from the screen (in 20 columns) when the record is set. The header view only applies them.
// Rectangles that do not apply to the record (a rating on an ordinary theme) stay zero.
class HeaderViewFrame
{
public:
    void setEntityModel(const Entity_Theme &entity);
    const Entity_Theme &entityModel() const { return m_entity; }

    // The measured size of text in the system font of pointSize within limit, or the limit itself
    // when the text takes no room. Measured through the theme rows' replaceable measurer.
    static QSizeF boundingRectWithSizeOne(const QSizeF &limit, qreal pointSize, const QString &text);

    qreal cellHeight() const { return m_cellHeight; }
    QRectF img_HeadFrame() const { return m_img_HeadFrame; }
    QRectF lbl_RatingFrame() const { return m_lbl_RatingFrame; }
    QRectF lbl_ScoreFrame() const { return m_lbl_ScoreFrame; }
    QRectF lbl_UserNameFrame() const { return m_lbl_UserNameFrame; }
    QRectF lbl_SendTimeFrame() const { return m_lbl_SendTimeFrame; }
    QRectF lbl_TextMessgerFrame() const { return m_lbl_TextMessgerFrame; }
    QRectF clt_CollectionFrame() const { return m_clt_CollectionFrame; }
    QRectF imgV_ImageViewFrame() const { return m_imgV_ImageViewFrame; }
    QRectF vbv_voicBroadFrame() const { return m_vbv_voicBroadFrame; }
    QRectF lbl_AddressIconFrame() const { return m_lbl_AddressIconFrame; }
    QRectF lbl_AddressFrame() const { return m_lbl_AddressFrame; }
    QRectF lbl_zambiaCountIconFrame() const { return m_lbl_zambiaCountIconFrame; }
    QRectF lbl_commentCountIconFrame() const { return m_lbl_commentCountIconFrame; }
    QRectF lbl_zambiaCountFrame() const { return m_lbl_zambiaCountFrame; }
    QRectF lbl_commentCountFrame() const { return m_lbl_commentCountFrame; }
    QRectF lbl_downLineFrame() const { return m_lbl_downLineFrame; }

    // The texts the count row shows (and measures).
    static QString praiseText(const Entity_Theme &entity);
    static QString commentText(const Entity_Theme &entity);

private:
    void layoutRating();
    qreal layoutMedia(qreal top); // the bottom of the block, or top - 10 without one
    QSizeF singlePictureSize() const;

    Entity_Theme m_entity;
    qreal m_left = 0;
    qreal m_cellHeight = 0;
    QRectF m_img_HeadFrame;
    QRectF m_lbl_RatingFrame;
    QRectF m_lbl_ScoreFrame;
    QRectF m_lbl_UserNameFrame;
    QRectF m_lbl_SendTimeFrame;
    QRectF m_lbl_TextMessgerFrame;
    QRectF m_clt_CollectionFrame;
    QRectF m_imgV_ImageViewFrame;
    QRectF m_vbv_voicBroadFrame;
    QRectF m_lbl_AddressIconFrame;
    QRectF m_lbl_AddressFrame;
    QRectF m_lbl_zambiaCountIconFrame;
    QRectF m_lbl_commentCountIconFrame;
    QRectF m_lbl_zambiaCountFrame;
    QRectF m_lbl_commentCountFrame;
    QRectF m_lbl_downLineFrame;
};
