#pragma once

#include "SubjectiveModel.h"

#include <QRectF>

// The layout of a subjective question, computed once from the screen's size: title, text and the
// frame of its media kind (picture grid, single picture or video cover, voice bar).
class SubjectiveFrame
{
public:
    struct Style
    {
        static constexpr qreal titleFontSize = 18;
        static constexpr qreal contentFontSize = 16;
        static constexpr qreal inset = 10;
        static constexpr qreal textSideRoom = 40;         // the texts are W - 40 wide
        static constexpr float pictureShare = 14.7f / 20; // of W, less 40, for pictures
        static constexpr qreal voiceShare = 13.0 / 20;    // of W, less 40, for the voice bar
        static constexpr qreal voiceHeight = 30;
        static constexpr float gridGap = 2;
        static constexpr float noSizeWidth = 240;
        static constexpr float noSizeHeight = 200;
    };

    // Width and height of the screen the layout is for (ScreenMetrics unless given).
    void setSubjectModel(const SubjectiveModel &model);
    void setSubjectModel(const SubjectiveModel &model, qreal screenWidth, qreal screenHeight);

    const SubjectiveModel &subjectModel() const { return m_model; }
    QRectF lbl_TitleFrame() const { return m_title; }
    QRectF lbl_ContentFrame() const { return m_content; }
    QRectF img_pictureFrame() const { return m_picture; }
    QRectF img_CollectionFrame() const { return m_collection; }
    QRectF vi_AudioFrame() const { return m_audio; }
    qreal cellHeight() const { return m_cellHeight; }

    // Thumbnails per row of a grid of n pictures: two for four, else at most three.
    static int picturesPerRow(int count);
    // Whether the question shows its pictures as a grid (pictures, more than one item).
    bool showsGrid() const;

private:
    SubjectiveModel m_model;
    QRectF m_title, m_content, m_picture, m_collection, m_audio;
    qreal m_cellHeight = 0;
};
