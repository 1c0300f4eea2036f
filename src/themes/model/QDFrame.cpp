/*
 * Lays out every part of one theme row from a QDDataModel. setQdDataModel stores the model and
 * then either sizes an advert strip or runs the header, body, address and bottom-line passes in
 * that order. The header fixes the left column and the content top, where the body starts; the
 * body's bottom places the address; the address fixes the cell height; and the bottom line sits
 * against that height. Text is measured by a replaceable measurer, or else by the font engine with
 * a per-size font cache and a one-line shortcut. All widths derive from the screen width W.
 */
#include "QDFrame.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/TextMeasure.h"
#include "platform/util/VariantText.h"

#include <QFontMetricsF>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Stays empty until setMeasurer supplies one; while it is empty, boundingRectWithSizeOne falls
// back to engineMeasure.
QDFrame::Measurer &measurer()
{
    static QDFrame::Measurer current;
    return current;
}

qreal W()
{
    return ScreenMetrics::W();
}

// Pictures and the voice box span the content column: 14.7 columns less the right margin.
qreal mediaWidth()
{
    // At W 375: 375 × 14.7 / 20 = 275.625, less 20 gives 255.625.
    return W() * 14.7 / 20 - 20;
}

bool isNullEntry(const QVariant &entry)
{
    return VariantText::isNull(entry);
}

} // namespace

void QDFrame::setMeasurer(Measurer replacement)
{
    // Applies to every later measurement; frames already laid out keep their sizes.
    measurer() = std::move(replacement);
}

namespace {

struct SizedFont
{
    QFont font;
    QFontMetricsF metrics;
    qreal lineHeight;
};

// A short text without breaks or trailing space that fits the width stays on one line, as wide as
// its advance: names, grades, ages and counts skip line breaking. Nothing otherwise.
std::optional<QSizeF> oneLine(const QString &text, const SizedFont &sized, const QSizeF &limit)
{
    // Length is counted in UTF-16 code units. For example, a two-character grade with an advance
    // of 23.4 fits the 28.1-point grade limit at W 375 and returns 24 wide by the rounded-up line
    // spacing. Text of 17 or more units, text with a break and text with a trailing space all go
    // to the full measurer.
    constexpr qsizetype shortText = 16;
    if (text.isEmpty() || text.size() > shortText || text.back().isSpace())
        return std::nullopt;
    for (const QChar c : text)
        if (c == QLatin1Char('\n') || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return std::nullopt;
    const qreal advance = sized.metrics.horizontalAdvance(text);
    if (advance > limit.width())
        return std::nullopt;
    return QSizeF(std::ceil(advance), std::ceil(sized.lineHeight));
}

} // namespace

QSizeF QDFrame::engineMeasure(const QString &text, qreal pointSize, const QSizeF &limit)
{
    // One font per size: rows measure the same few sizes thousands of times.
    static QHash<qreal, SizedFont> fonts;
    // The cache is keyed by the exact point size and keeps every size it has seen.
    auto sized = fonts.constFind(pointSize);
    if (sized == fonts.cend()) {
        const QFont font = Fonts::system(pointSize);
        const QFontMetricsF metrics(font);
        // insert returns an iterator to the new entry, so the code below works the same on a hit
        // or a miss.
        sized = fonts.insert(pointSize, SizedFont{font, metrics, metrics.lineSpacing()});
    }
    if (const auto size = oneLine(text, *sized, limit))
        return *size;
    // Anything oneLine refuses is measured by TextMeasure with the cached font and the limit.
    return TextMeasure::size(text, sized->font, limit);
}

QSizeF QDFrame::boundingRectWithSizeOne(const QSizeF &limit, qreal pointSize, const QString &text)
{
    const QSizeF size =
        measurer() ? measurer()(text, pointSize, limit) : engineMeasure(text, pointSize, limit);
    // A 0×0 result is replaced by the whole limit, so the label still gets a box.
    if (size.width() == 0 && size.height() == 0)
        return limit;
    return size;
}

void QDFrame::setQdDataModel(const QDDataModel &model)
{
    m_model = model;
    // A row with an advert flag of 1 or more is only an advert strip; none of the theme parts are
    // laid out.
    if (VariantText::intValue(m_model.QD_IsHaveAdver) >= 1) {
        layoutAdvert();
        return;
    }
    // The order matters. layoutHeader sets m_left and m_contentTop, which layoutBody reads, and
    // layoutBottomLine reads the m_cellHeight set below.
    layoutHeader();
    const qreal previousBottom = layoutBody();
    const bool hasMedia = VariantText::intValue(m_model.QD_IsHaveMedia) >= 1;
    layoutAddress(previousBottom, hasMedia);
    // The height is 10 below the address plus 30 for the count line, which layoutBottomLine places
    // at m_cellHeight − 30.
    m_cellHeight = m_lbl_AddressFrame.bottom() + 10 + 30;
    // Only rows without media are raised to this minimum: at W 375 it is 75 + 27 + 5 = 107.
    const qreal minimum = W() * 4 / 20 + 27 + 5;
    if (!hasMedia && m_cellHeight < minimum)
        m_cellHeight = minimum;
    layoutBottomLine();
}

void QDFrame::layoutAdvert()
{
    // The key window is as wide as the screen on a phone.
    const qreal K = W();
    const qsizetype n = m_model.QD_AdverList.size();
    const QString &kind = m_model.QD_AdverShowType;
    // Show type "0" gives 30 per advert plus 10 (three adverts: 100). "2" keeps a fixed 720 by 202
    // ratio (W 375: about 105.2). "5" spreads n pictures at 216 by 140 across W − 10 (W 375, n 3:
    // about 78.9). Any other type keeps the strip frame the row already held.
    if (kind == QLatin1String("0"))
        m_col_GuangGaoFrame = QRectF(0, 0, K, 30.0 * n + 10);
    else if (kind == QLatin1String("2"))
        m_col_GuangGaoFrame = QRectF(0, 0, K, K / 720 * 202);
    else if (kind == QLatin1String("5") && n > 0) // no adverts: no strip rather than a division by zero
        m_col_GuangGaoFrame = QRectF(0, 0, K, (K - 10) / n / 216 * 140);
    // The cell is one point taller than the strip.
    m_cellHeight = m_col_GuangGaoFrame.height() + 1;
}

void QDFrame::layoutHeader()
{
    const qreal w = W();
    // The head is a square 2.3/20 of the width (43.1 at W 375), and the text column starts 10 past
    // it.
    m_img_HeadFrame = QRectF(10, 10, w * 2.3 / 20, w * 2.3 / 20);
    m_left = m_img_HeadFrame.right() + 10;
    m_lbl_UserNameFrame = QRectF(QPointF(m_left, 10),
                                 boundingRectWithSizeOne({w * 4 / 10, w / 20}, 14, m_model.QD_PostUserName));
    // The grade follows the name after a 10-point gap; the share mark, when shown, follows the
    // grade the same way.
    m_lbl_GradeFrame = QRectF(QPointF(m_lbl_UserNameFrame.right() + 10, 10),
                              boundingRectWithSizeOne({w * 1.5 / 20, w / 20}, 12, m_model.QD_Grade));
    // The mark is measured at its own width: half a column leaves a label no room to show it.
    if (VariantText::intValue(m_model.QD_IsShareOrType) > 0)
        m_lbl_ShareFrame = QRectF(QPointF(m_lbl_GradeFrame.right() + 10, 10),
                                  boundingRectWithSizeOne({w, w / 20}, 12, QStringLiteral("[分享]")));
    // The send time is measured first so it can be right-aligned, ending w/20 short of the right
    // edge.
    const QSizeF time = boundingRectWithSizeOne({w * 3.5 / 20, w / 20}, 13, m_model.QD_SendTime);
    m_lbl_SendTimeFrame = QRectF(QPointF(w - time.width() - w / 20, 10), time);
    // The body starts 10 below the name.
    m_contentTop = m_lbl_UserNameFrame.bottom() + 10;
}

qreal QDFrame::layoutBody()
{
    const qreal w = W();
    const QPointF top(m_left, m_contentTop);
    // A row without media shows only its text, at 18 points, within 14/20 of the width and 100
    // points high.
    if (VariantText::intValue(m_model.QD_IsHaveMedia) < 1) {
        m_lbl_TextMessgerFrame =
            QRectF(top, boundingRectWithSizeOne({w * 14 / 20, 100}, 18, m_model.QD_Content));
        return m_lbl_TextMessgerFrame.bottom();
    }
    const int kind = VariantText::intValue(m_model.QD_MediaType);
    // A voice row (media type 2) is a 55-high box. Its picture and description frames are relative
    // to that box, not to the row.
    if (kind == 2) {
        m_vi_frameBackViewFrame = QRectF(top, QSizeF(mediaWidth(), 55));
        m_img_pictureAudioFrame = QRectF(0, 0, 55, 55);
        m_lbl_contentDescriptionFrame = QRectF(55, 0, m_vi_frameBackViewFrame.width() - 55, 55);
        return m_vi_frameBackViewFrame.bottom();
    }
    if (kind != 1 && kind != 3)
        return 0;

    // Empty text takes no height, so the media then start 10 below the content top.
    m_lbl_TextMessgerFrame =
        m_model.QD_Content.isEmpty()
            ? QRectF(top, QSizeF(0, 0))
            : QRectF(top, boundingRectWithSizeOne({w * 14 / 20, 100}, 16, m_model.QD_Content));
    const QPointF mediaTop(m_left, m_lbl_TextMessgerFrame.bottom() + 10);
    // Several pictures form a grid of squares with 2-point gaps. Type 3, or a single picture,
    // takes the single-picture box instead.
    if (kind == 1 && m_model.QD_MediaList.size() > 1) {
        const qreal side = (mediaWidth() - 4) / 3;
        const auto shown = std::count_if(m_model.QD_MediaList.cbegin(), m_model.QD_MediaList.cend(),
                                         [](const QVariant &entry) { return !isNullEntry(entry); });
        // Null entries are not shown, so a list of only nulls gives an empty grid.
        if (shown == 0) {
            m_clt_CollectionFrame = QRectF(mediaTop, QSizeF(0, 0));
        } else {
            // Four pictures make a 2 by 2 grid; otherwise there are up to 3 columns. Five shown
            // pictures make 3 columns and 2 rows, side × 3 + 4 wide and side × 2 + 2 high.
            const qsizetype columns = shown == 4 ? 2 : std::min<qsizetype>(shown, 3);
            const qsizetype rows = (shown + columns - 1) / columns;
            m_clt_CollectionFrame =
                QRectF(mediaTop, QSizeF(side * columns + 2 * (columns - 1), side * rows + 2 * (rows - 1)));
        }
        return m_clt_CollectionFrame.bottom();
    }
    m_imgV_ImageViewFrame = QRectF(mediaTop, singlePictureSize());
    return m_imgV_ImageViewFrame.bottom();
}

QSizeF QDFrame::singlePictureSize() const
{
    qreal width = 0;
    qreal height = 0;
    // Width and Height come from the first entry; a null first entry leaves both at 0.
    if (!m_model.QD_MediaList.isEmpty() && !isNullEntry(m_model.QD_MediaList.first())) {
        const QVariantMap entry = VariantText::normalised(m_model.QD_MediaList.first()).toMap();
        width = VariantText::normalised(entry.value(QStringLiteral("Width"))).toDouble();
        height = VariantText::normalised(entry.value(QStringLiteral("Height"))).toDouble();
    }
    const qreal maxWidth = mediaWidth();
    const qreal maxHeight = ScreenMetrics::H() * 0.25;
    // The picture is scaled to the column width, then to a quarter of the screen height, keeping
    // its aspect. For example, 1000 by 800 at a width of 255.6 becomes 255.6 by 204.5, and with a
    // height cap of 166.75 it becomes 208.4 by 166.75.
    if (width > maxWidth) {
        height = height * maxWidth / width;
        width = maxWidth;
    }
    if (height > maxHeight) {
        width = maxHeight * width / height;
        height = maxHeight;
    }
    // A picture without a usable size still gets a visible box.
    if (!(width > 0) || !(height > 0))
        return QSizeF(240, 200);
    // Reached only when both sides are positive; the negated tests above also send NaN sizes to
    // the default box.
    return QSizeF(width, height);
}

void QDFrame::layoutAddress(qreal previousBottom, bool withGlyph)
{
    const QString address = VariantText::text(m_model.QD_Address);
    QSizeF size(0, 0);
    qreal y = previousBottom;
    // An empty address takes no space and no gap. Its frames sit at previousBottom with zero size,
    // so the cell height follows the body directly.
    if (!address.isEmpty()) {
        // With media, one glyph is prepended so the measured width includes it.
        const QString shown = withGlyph ? QStringLiteral("€") + address : address;
        size = boundingRectWithSizeOne({W() * 14 / 20, 100}, 12, shown);
        y = previousBottom + 10;
    }
    // The icon column is 15 wide and as tall as the text; the text starts right after it.
    m_lbl_AddressIconFrame = QRectF(m_left, y, 15, size.height());
    m_lbl_AddressFrame = QRectF(QPointF(m_left + 15, y), size);
}

void QDFrame::layoutBottomLine()
{
    const qreal w = W();
    const qreal line = m_cellHeight - 30;
    m_lbl_zambiaCountIconFrame = QRectF(m_left, line, 20, 20);
    m_lbl_commentCountIconFrame = QRectF(w * 0.5, line, 20, 20);
    const QSizeF praise = boundingRectWithSizeOne({50, 20}, 12, m_model.QD_PraiseNum);
    // The like count gets 5 extra points of width; both counts are measured in a 50 by 20 box.
    m_lbl_zambiaCountFrame = QRectF(m_lbl_zambiaCountIconFrame.right() + 10, line, praise.width() + 5, 20);
    const QSizeF comments = boundingRectWithSizeOne({50, 20}, 12, m_model.QD_CommNum);
    m_lbl_commentCountFrame = QRectF(m_lbl_commentCountIconFrame.right() + 10, line, comments.width(), 20);
    // Reaches 20 points past the right edge, as the action bar it opens slides in from there.
    m_lbl_OpenFrame = QRectF(w - w * 3 / 20, m_cellHeight - 35, w * 3 / 20 + 20, 25);
}
