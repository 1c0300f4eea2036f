#pragma once

#include "QDDataModel.h"

#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>

// The layout of one theme row: every rectangle and the row height, computed once from the screen
// width (in 20 columns) when the model is set. The cell only applies them; the list reads
// cellHeight. Parts a row does not show stay zero.
class QDFrame
{
public:
    // Measures text in the system font of pointSize within limit, the last kept line truncated.
    // Tests put a fixed-advance measurer here so sizes hold on any machine.
    using Measurer = std::function<QSizeF(const QString &text, qreal pointSize, const QSizeF &limit)>;
    static void setMeasurer(Measurer measurer); // an empty one restores the label engine
    static QSizeF engineMeasure(const QString &text, qreal pointSize, const QSizeF &limit);

    // The measured size, or the limit itself when the text takes no room (empty or no text).
    static QSizeF boundingRectWithSizeOne(const QSizeF &limit, qreal pointSize, const QString &text);

    void setQdDataModel(const QDDataModel &model);
    const QDDataModel &qdDataModel() const { return m_model; }
    // The list changes the like state and count in place; the layout is not recomputed.
    QDDataModel &qdDataModel() { return m_model; }

    qreal cellHeight() const { return m_cellHeight; }
    QRectF img_HeadFrame() const { return m_img_HeadFrame; }
    QRectF lbl_UserNameFrame() const { return m_lbl_UserNameFrame; }
    QRectF lbl_GradeFrame() const { return m_lbl_GradeFrame; }
    QRectF lbl_ShareFrame() const { return m_lbl_ShareFrame; }
    QRectF lbl_SendTimeFrame() const { return m_lbl_SendTimeFrame; }
    QRectF lbl_TextMessgerFrame() const { return m_lbl_TextMessgerFrame; }
    QRectF imgV_ImageViewFrame() const { return m_imgV_ImageViewFrame; }
    QRectF clt_CollectionFrame() const { return m_clt_CollectionFrame; }
    QRectF vi_frameBackViewFrame() const { return m_vi_frameBackViewFrame; }
    QRectF img_pictureAudioFrame() const { return m_img_pictureAudioFrame; }
    QRectF lbl_contentDescriptionFrame() const { return m_lbl_contentDescriptionFrame; }
    QRectF lbl_AddressIconFrame() const { return m_lbl_AddressIconFrame; }
    QRectF lbl_AddressFrame() const { return m_lbl_AddressFrame; }
    QRectF lbl_zambiaCountIconFrame() const { return m_lbl_zambiaCountIconFrame; }
    QRectF lbl_zambiaCountFrame() const { return m_lbl_zambiaCountFrame; }
    QRectF lbl_commentCountIconFrame() const { return m_lbl_commentCountIconFrame; }
    QRectF lbl_commentCountFrame() const { return m_lbl_commentCountFrame; }
    QRectF lbl_OpenFrame() const { return m_lbl_OpenFrame; }
    QRectF col_GuangGaoFrame() const { return m_col_GuangGaoFrame; }

private:
    void layoutAdvert();
    void layoutHeader();
    qreal layoutBody(); // the bottom the place block goes under
    QSizeF singlePictureSize() const;
    void layoutAddress(qreal previousBottom, bool withGlyph);
    void layoutBottomLine();

    QDDataModel m_model;
    qreal m_cellHeight = 0;
    qreal m_left = 0;
    qreal m_contentTop = 0;
    QRectF m_img_HeadFrame;
    QRectF m_lbl_UserNameFrame;
    QRectF m_lbl_GradeFrame;
    QRectF m_lbl_ShareFrame;
    QRectF m_lbl_SendTimeFrame;
    QRectF m_lbl_TextMessgerFrame;
    QRectF m_imgV_ImageViewFrame;
    QRectF m_clt_CollectionFrame;
    QRectF m_vi_frameBackViewFrame;
    QRectF m_img_pictureAudioFrame;
    QRectF m_lbl_contentDescriptionFrame;
    QRectF m_lbl_AddressIconFrame;
    QRectF m_lbl_AddressFrame;
    QRectF m_lbl_zambiaCountIconFrame;
    QRectF m_lbl_zambiaCountFrame;
    QRectF m_lbl_commentCountIconFrame;
    QRectF m_lbl_commentCountFrame;
    QRectF m_lbl_OpenFrame;
    QRectF m_col_GuangGaoFrame;
};
