/*
 * Lays out the header of one theme from its entity: frames for the avatar, name, time, text,
 * media, address, rating, count row and bottom line, plus the cell height, all as fractions of the
 * screen width. setEntityModel resets the whole object and then places each piece below the one
 * before. layoutRating runs first for message type "2" because the height check needs its score
 * frame. layoutMedia returns the bottom of whatever media block it placed so the address can
 * follow it.
 */
#include "HeaderViewFrame.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/TextMeasure.h"
#include "platform/util/VariantText.h"
#include "themes/model/QDFrame.h"

#include <algorithm>

namespace {

// Screen width; every horizontal position below is a multiple of W()/20.
qreal W()
{
    return ScreenMetrics::W();
}

// Pictures span 14.7 columns less the right margin, kept in single precision as the grid is.
float mediaWidth()
{
    return float(W() * 14.7 / 20 - 20);
}

// Drops null entries but keeps their order, so the grid counts only real media.
QVariantList presentEntries(const QVariantList &list)
{
    QVariantList out;
    for (const QVariant &entry : list)
        if (!VariantText::isNull(entry))
            out.append(entry);
    return out;
}

} // namespace

QSizeF HeaderViewFrame::boundingRectWithSizeOne(const QSizeF &limit, qreal pointSize, const QString &text)
{
    return QDFrame::boundingRectWithSizeOne(limit, pointSize, text);
}

QString HeaderViewFrame::praiseText(const Entity_Theme &entity)
{
    // The stored count string is shown unchanged, except that exactly "0" becomes the label.
    return entity.et_PraiseNum() == QLatin1String("0") ? QStringLiteral("赞") : entity.et_PraiseNum();
}

QString HeaderViewFrame::commentText(const Entity_Theme &entity)
{
    // Rated themes (type "2") show how many people scored instead of a comment count.
    if (entity.et_MsgType() == QLatin1String("2"))
        return QStringLiteral("%1人评分").arg(entity.et_ScoredCount());
    return entity.et_CommNum() == QLatin1String("0") ? QStringLiteral("评论") : entity.et_CommNum();
}

void HeaderViewFrame::setEntityModel(const Entity_Theme &entity)
{
    *this = HeaderViewFrame();
    m_entity = entity;
    const qreal w = W();
    const qreal m = w / 20;

    // With w = 320: the margin is 16, the avatar is 48 square, and the text column starts at
    // m_left = 16 + 48 + 16 = 80.
    m_img_HeadFrame = QRectF(m, 10, 3 * w / 20, 3 * w / 20);
    m_left = m_img_HeadFrame.right() + m;
    if (m_entity.et_MsgType() == QLatin1String("2"))
        layoutRating();

    m_lbl_UserNameFrame = QRectF(
        QPointF(m_left, 10), boundingRectWithSizeOne({4 * w / 10, w / 20}, 14, m_entity.et_PostUserName()));
    const QSizeF time = boundingRectWithSizeOne({3.5 * w / 20, w / 20}, 13, m_entity.et_SendTime());
    m_lbl_SendTimeFrame = QRectF(QPointF(w - time.width() - w / 20, 10), time);

    const QPointF textTop(m_left, m_lbl_UserNameFrame.bottom() + 10);
    // Empty content still yields a zero-height frame at textTop, so the pieces below stack from
    // there.
    m_lbl_TextMessgerFrame =
        m_entity.et_Content().isEmpty()
            ? QRectF(textTop, QSizeF(0, 0))
            : QRectF(textTop, boundingRectWithSizeOne({14 * w / 20, 100}, 16, m_entity.et_Content()));

    const bool hasMedia = VariantText::intValue(m_entity.et_IsHaveMedia()) >= 1;
    qreal previous = m_lbl_TextMessgerFrame.bottom();
    if (hasMedia)
        previous = layoutMedia(m_lbl_TextMessgerFrame.bottom() + 10);

    const QString address = m_entity.et_Address();
    if (address.isEmpty()) {
        // Without an address both frames have zero height at previous, so the cell height is
        // measured from the media or text bottom.
        m_lbl_AddressIconFrame = QRectF(m_left, previous, 15, 0);
        m_lbl_AddressFrame = QRectF(m_left + 15, previous, 0, 0);
    } else {
        // When there is media, "€" is prepended to the measured text.
        const QString shown = hasMedia ? QStringLiteral("€") + address : address;
        const QSizeF size = boundingRectWithSizeOne({14 * w / 20, 100}, 12, shown);
        const qreal y = previous + 10;
        m_lbl_AddressIconFrame = QRectF(m_left, y, 15, size.height());
        m_lbl_AddressFrame = QRectF(QPointF(m_left + 15, y), size);
    }

    // Adds a 10 gap and 30 for the count row. A theme without media is at least 4w/20 + 32 high,
    // which is 96 when w = 320.
    m_cellHeight = m_lbl_AddressFrame.bottom() + 10 + 30;
    const float minimum = float(4 * w / 20 + 27 + 5);
    if (!hasMedia && m_cellHeight < minimum)
        m_cellHeight = minimum;
    // A rated theme whose score would hang below the cell is lifted to the score's bottom plus 10.
    if (m_entity.et_MsgType() == QLatin1String("2") && m_cellHeight < m_lbl_ScoreFrame.bottom())
        m_cellHeight = m_lbl_ScoreFrame.bottom() + 10;

    // The count row sits 30 above the bottom and is 20 high, leaving a 10 gap.
    const qreal row = m_cellHeight - 30;
    m_lbl_zambiaCountIconFrame = QRectF(m_left, row, 20, 20);
    m_lbl_commentCountIconFrame = QRectF(w * 0.5, row, 20, 20);
    m_lbl_zambiaCountFrame = QRectF(m_lbl_zambiaCountIconFrame.right(), row,
                                    boundingRectWithSizeOne({100, 20}, 12, praiseText(m_entity)).width(), 20);
    m_lbl_commentCountFrame =
        QRectF(m_lbl_commentCountIconFrame.right(), row,
               boundingRectWithSizeOne({100, 20}, 12, commentText(m_entity)).width(), 20);
    // A 1.5-thick line at the very bottom, inset 15 on each side.
    m_lbl_downLineFrame = QRectF(15, m_cellHeight - 1.5, w - 30, 1.5);
}

void HeaderViewFrame::layoutRating()
{
    const qreal w = W();
    const QString score = m_entity.et_Meanscore();
    QSizeF rating(0, 0);
    qreal unitHeight = 0;
    // An empty score leaves zero-size rating and score frames at the avatar's bottom.
    if (!score.isEmpty()) {
        // The score is drawn bold and large; the rows' measurer knows the system font only.
        rating = TextMeasure::size(score, Fonts::boldSystem(20), {5 * w / 20, 2.3 * w / 20});
        unitHeight = boundingRectWithSizeOne({2.3 * w / 20, 2.3 * w / 20}, 14, score).height();
    }
    // Centred horizontally under the avatar.
    m_lbl_RatingFrame = QRectF(m_img_HeadFrame.left() + (m_img_HeadFrame.width() - rating.width()) / 2,
                               m_img_HeadFrame.bottom(), rating.width(), rating.height());
    m_lbl_ScoreFrame =
        QRectF(m_lbl_RatingFrame.left(), m_lbl_RatingFrame.bottom(), m_lbl_RatingFrame.width(), unitHeight);
}

qreal HeaderViewFrame::layoutMedia(qreal top)
{
    const int kind = VariantText::intValue(m_entity.et_MediaType());
    const QPointF origin(m_left, top);
    // Only type 1 with more than one list entry becomes a grid; a single entry falls through to
    // the one-picture box.
    if (kind == 1 && m_entity.et_MediaList().size() > 1) {
        const auto n = presentEntries(m_entity.et_MediaList()).size();
        if (n == 0) {
            m_clt_CollectionFrame = QRectF(origin, QSizeF(0, 0));
            return m_clt_CollectionFrame.bottom();
        }
        // Four items give 2×2, and other counts use up to 3 columns. Example: n = 5 gives c = 3
        // and r = 2. With w = 320, mediaWidth is 215.2 and s is 70.4, so the frame is 215.2 ×
        // 142.8 with 2-point gaps.
        const qsizetype c = n == 4 ? 2 : std::min<qsizetype>(n, 3);
        const qsizetype r = (n + c - 1) / c;
        const float s = (mediaWidth() - 4.0f) / 3.0f;
        m_clt_CollectionFrame =
            QRectF(origin, QSizeF(float(s * c + 2 * (c - 1)), float(s * r + 2 * (r - 1))));
        return m_clt_CollectionFrame.bottom();
    }
    if (kind == 1 || kind == 3) {
        m_imgV_ImageViewFrame = QRectF(origin, singlePictureSize());
        return m_imgV_ImageViewFrame.bottom();
    }
    if (kind == 2) {
        m_vbv_voicBroadFrame = QRectF(origin, QSizeF(13 * W() / 20, 30));
        return m_vbv_voicBroadFrame.bottom();
    }
    // top was the text bottom plus 10, so an unknown kind returns the text bottom itself and adds
    // no gap.
    return top - 10;
}

QSizeF HeaderViewFrame::singlePictureSize() const
{
    const QVariantList &list = m_entity.et_MediaList();
    float w = 0;
    float h = 0;
    if (!list.isEmpty() && !VariantText::isNull(list.first())) {
        const QVariantMap entry = VariantText::normalised(list.first()).toMap();
        w = VariantText::text(entry.value(QStringLiteral("Width"))).toFloat();
        h = VariantText::text(entry.value(QStringLiteral("Height"))).toFloat();
    }
    const float maxW = mediaWidth();
    const float maxH = float(ScreenMetrics::H() * 0.25);
    // Width is capped first and height second, each keeping the aspect ratio. Example: 1000 × 500
    // with maxW 215.2 becomes 215.2 × 107.6.
    if (w > maxW) {
        h = h * maxW / w;
        w = maxW;
    }
    if (h > maxH) {
        w = maxH * w / h;
        h = maxH;
    }
    // A cover without a usable size (or no entry) still gets a box for the placeholder and taps.
    if (!(w > 0) || !(h > 0))
        return QSizeF(240, 200);
    return QSizeF(w, h);
}
