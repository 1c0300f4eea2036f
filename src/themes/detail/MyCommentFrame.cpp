#include "MyCommentFrame.h"

#include "kit/util/StringFrame.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/TextMeasure.h"
#include "themes/model/QDFrame.h"

#include <algorithm>

namespace {

float f(qreal value)
{
    return float(value);
}

// The text wrapped at its own widest line but never wider than maxWidth; empty text takes no room.
// Text already laid out on an unbounded height within maxWidth keeps those lines.
QSizeF measured(const QString &text, qreal pointSize, const QSizeF &limit, qreal maxWidth)
{
    if (text.isEmpty())
        return QSizeF(0, 0);
    const QSizeF natural = QDFrame::boundingRectWithSizeOne(limit, pointSize, text);
    if (natural.width() <= maxWidth && limit.height() >= TextMeasure::unbounded && limit.width() <= maxWidth)
        return natural;
    const qreal width = std::min(natural.width(), maxWidth);
    return QDFrame::boundingRectWithSizeOne({width, TextMeasure::unbounded}, pointSize, text);
}

// The width of one line of text (only widths are read of names, ages and lengths).
qreal lineWidth(const QString &text, qreal pointSize, const QSizeF &limit)
{
    return text.isEmpty() ? 0 : QDFrame::boundingRectWithSizeOne(limit, pointSize, text).width();
}

} // namespace

void MyCommentFrame::setMyCommentModel(const MyCommentModel &model)
{
    *this = MyCommentFrame();
    m_model = model;
    const qreal w = ScreenMetrics::W();
    const qreal unbounded = TextMeasure::unbounded;

    m_head = QRectF(f(1.5 * w / 20), 10, f(2 * w / 20), f(2 * w / 20));
    // The name's width, the age and the clip length set no height: they are measured when the
    // row first shows (lineWidths()), so a long list costs one text measure a row.
    m_name = QRectF(f(m_head.right() + w / 20), 10, 0, w / 20);
    m_reply = QRectF(f(w - 2.5 * w / 20), 5, f(1.5 * w / 20), f(f(w / 20) + 10));

    // Measured with the text the row shows: a reply carries "回复name:" in front.
    const QString shown = m_model.shownText();
    // A reply is drawn with 2 points between letters: it is measured on a column narrowed by the
    // share of the advance that spacing takes (about a fifth for 8- to 14-point glyphs).
    const qreal column = m_model.isReply() ? 13 * w / 20 * 0.8 : 13 * w / 20;
    const qreal contentHeight =
        m_model.MCM_CommContent.isEmpty() ? 0 : measured(shown, 14, {column, unbounded}, column).height();
    m_content = QRectF(f(4.5 * w / 20), f(m_name.bottom() + 10), 13 * w / 20, contentHeight);
    m_bubble = QRectF(f(4.5 * w / 20), f(m_name.bottom() + 10), 60, 30);
    m_voiceIcon = QRectF(15, 5, 20, 20);

    const qsizetype n = m_model.pictureEntries().size();
    if (n > 0) {
        const qsizetype c = n == 4 ? 2 : std::min<qsizetype>(n, 3);
        const qsizetype r = (n + c - 1) / c;
        const float s = f((f(w / 2) - 4) / 3);
        m_picture =
            QRectF(4.5 * w / 20, m_content.bottom() + 10, f(s * c + 2 * (c - 1)), f(s * r + 2 * (r - 1)));
    } else {
        m_picture = QRectF(4.5 * w / 20, m_content.bottom() + 10, 0, 0);
    }

    const float textHeight = f(m_content.bottom() + 10) + 5;
    m_cellHeight = textHeight;
    if (m_model.MCM_MediaType.toInt() >= 1) {
        // A media comment without a usable first entry keeps the height of a text comment.
        const int kind = m_model.firstMediaKind();
        if (kind == 1)
            m_cellHeight = f(m_picture.bottom() + 10) + 5;
        else if (kind == 2)
            m_cellHeight = f(m_bubble.bottom() + 10) + 5;
    }
    m_backView = QRectF(0, 0, w, m_cellHeight);
}

void MyCommentFrame::lineWidths() const
{
    if (m_widthsDone)
        return;
    m_widthsDone = true;
    const qreal w = ScreenMetrics::W();
    const qreal unbounded = TextMeasure::unbounded;
    m_name.setWidth(std::min(lineWidth(m_model.MCM_CommName, 16, {7 * w / 20, w / 20}), 7 * w / 20));
    m_timeText = StringFrame::returnUploadTime(m_model.MCM_CommTime);
    const qreal timeWidth = lineWidth(m_timeText, 14, {unbounded, w / 20});
    m_time = QRectF(f(m_reply.left() - timeWidth - 5), 10, timeWidth, w / 20);
    const qreal voiceWidth = lineWidth(m_model.voiceLengthText(), 14, {unbounded, 30});
    m_voiceTime = QRectF(f(m_bubble.right() + 5), f(m_bubble.top()), voiceWidth, 30);
}
