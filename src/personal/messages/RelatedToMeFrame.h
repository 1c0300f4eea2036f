#pragma once

#include "RelatedToMeModel.h"

#include <QFont>
#include <QRectF>

// The layout of one related-to-me row, measured once when the item is set: every part's
// rectangle and the row's height, for the key window's width. Cells only copy the rectangles.
class RelatedToMeFrame
{
public:
    struct Style
    {
        static constexpr qreal nameFontSize = 16;
        static constexpr qreal smallFontSize = 13;
        static constexpr qreal commentFontSize = 16;
        static constexpr qreal titleFontSize = 16;
        // The theme's text shows up to two lines; its box grows when two lines of the face are
        // taller than the 40 points it is given.
        static constexpr int titleLines = 2;
        static constexpr qreal titleMinHeight = 40;
        static constexpr qreal kuangMinHeight = 50;
        static constexpr qreal titleInset = 5;
        static inline const QString commentMark = QStringLiteral("[评论我]");
        static inline const QString replyMark = QStringLiteral("[回复我]");
    };

    RelatedToMeFrame() = default;
    explicit RelatedToMeFrame(const RelatedToMeModel &model) { setRelatedToMeModel(model); }

    const RelatedToMeModel &relatedToMeModel() const { return m_model; }
    RelatedToMeModel &relatedToMeModel() { return m_model; }
    void setRelatedToMeModel(const RelatedToMeModel &model);

    // The comment's voice length as shown beside the bubble: whole seconds and a '"'.
    static QString commentTimeText(const RelatedToMeModel &model);

    QRectF RTMF_back, RTMF_head, RTMF_name, RTMF_grade, RTMF_time, RTMF_commentType, RTMF_newImage,
        RTMF_comment, RTMF_commentBubble, RTMF_commentVoiceIcon, RTMF_commentTime, RTMF_kuangView,
        RTMF_picture, RTMF_title;
    float RTMF_cellHeight = 0;

private:
    RelatedToMeModel m_model;
};
