#pragma once

#include "MyCommentModel.h"

#include <QRectF>

// The layout of one comment row: every rectangle and the row height, computed once from the
// screen width when the model is set. Texts are measured through the theme rows' measurer.
class MyCommentFrame
{
public:
    void setMyCommentModel(const MyCommentModel &model);
    const MyCommentModel &myCommentModel() const { return m_model; }
    // The page toggles the playing mark in place; the layout does not change.
    MyCommentModel &myCommentModel() { return m_model; }

    QRectF MCF_head() const { return m_head; }
    QRectF MCF_name() const
    {
        lineWidths();
        return m_name;
    }
    QRectF MCF_Reply() const { return m_reply; }
    QRectF MCF_time() const
    {
        lineWidths();
        return m_time;
    }
    QRectF MCF_Content() const { return m_content; }
    QRectF MCF_Bubble() const { return m_bubble; }
    QRectF MCF_VoiceIcon() const { return m_voiceIcon; }
    QRectF MCF_VoiceTime() const
    {
        lineWidths();
        return m_voiceTime;
    }
    QRectF MCF_Picture() const { return m_picture; }
    QRectF MCF_BackView() const { return m_backView; }
    float MCF_CellHeight() const { return m_cellHeight; }
    // The relative age shown, fixed when the layout was made.
    QString timeText() const
    {
        lineWidths();
        return m_timeText;
    }

private:
    // Widths that set no height, measured once on first use.
    void lineWidths() const;

    MyCommentModel m_model;
    mutable bool m_widthsDone = false;
    mutable QString m_timeText;
    QRectF m_head;
    mutable QRectF m_name;
    QRectF m_reply;
    mutable QRectF m_time;
    QRectF m_content;
    QRectF m_bubble;
    QRectF m_voiceIcon;
    mutable QRectF m_voiceTime;
    QRectF m_picture;
    QRectF m_backView;
    float m_cellHeight = 0;
};
