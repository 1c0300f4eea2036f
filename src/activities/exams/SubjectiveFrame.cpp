/*
 * Lays out a subjective question for a given screen size. The title and text rectangles are
 * stacked from the top, then one media frame is chosen by the media kind, and the cell height ends
 * an inset below whatever comes last. setSubjectModel resets every media frame first, so only the
 * current kind's frame is non-empty afterwards; the view reads the rectangles back through the
 * getters.
 */
#include "SubjectiveFrame.h"

#include "kit/util/StringFrame.h"
#include "platform/images/PictureLimits.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/util/VariantText.h"

#include <QtMath>

#include <algorithm>
#include <limits>

namespace {
// The int maximum serves as an unbounded height, so the text wraps to as many lines as it needs.
constexpr qreal kSubjectiveUnlimited = std::numeric_limits<int>::max();

qreal subjectiveTextHeight(const QString &text, qreal width, qreal fontSize)
{
    // An empty text takes no room, so the media sits under the title.
    if (text.isEmpty())
        return 0;
    return StringFrame::boundingRectWithSizeOne(text, QSizeF(width, kSubjectiveUnlimited),
                                                Fonts::system(fontSize))
        .height();
}
} // namespace

int SubjectiveFrame::picturesPerRow(int count)
{
    // For example, 4 gives 2 (two rows of two), 5 gives 3, 2 gives 2 and 0 gives 0.
    return count == 4 ? 2 : std::min(count, 3);
}

bool SubjectiveFrame::showsGrid() const
{
    return m_model.SJM_MediaType == QLatin1String("1") && m_model.SJM_MediaList.size() > 1;
}

void SubjectiveFrame::setSubjectModel(const SubjectiveModel &model)
{
    setSubjectModel(model, ScreenMetrics::W(), ScreenMetrics::H());
}

void SubjectiveFrame::setSubjectModel(const SubjectiveModel &model, qreal screenWidth, qreal screenHeight)
{
    m_model = model;
    m_picture = m_collection = m_audio = QRectF();
    const qreal textWidth = screenWidth - Style::textSideRoom;
    m_title = QRectF(Style::inset, Style::inset, textWidth,
                     subjectiveTextHeight(model.titleText(), textWidth, Style::titleFontSize));
    m_content = QRectF(Style::inset, m_title.bottom() + Style::inset, textWidth,
                       subjectiveTextHeight(model.SJM_QueContent, textWidth, Style::contentFontSize));
    const qreal contentBottom = m_content.bottom();
    const QString &kind = model.SJM_MediaType;
    const float pictureRoom = float(screenWidth) * Style::pictureShare - 40.0f;

    if (showsGrid()) {
        const int n = model.itemCount();
        const int columns = picturesPerRow(n);
        // This is ceiling division, and the guard covers a column count of 0. For example, on a
        // 375-wide screen pictureRoom = 375 × 0.735 − 40 = 235.625 and side = (235.625 − 4) / 3 ≈
        // 77.21. Five pictures then give 3 columns and 2 rows, so the grid is about 235.6 wide and
        // 156.4 high.
        const int rows = columns > 0 ? (n + columns - 1) / columns : 0;
        const float side = (pictureRoom - 4.0f) / 3.0f;
        m_collection = QRectF(Style::inset, contentBottom + Style::inset,
                              side * columns + Style::gridGap * columns - Style::gridGap,
                              side * rows + Style::gridGap * rows - Style::gridGap);
        m_cellHeight = m_collection.bottom() + Style::inset;
    } else if (kind == QLatin1String("1") || kind == QLatin1String("3")) {
        float w = 0;
        float h = 0;
        if (const auto item = model.firstItem()) {
            w = VariantText::text(item->value(QStringLiteral("Width"))).toFloat();
            h = VariantText::text(item->value(QStringLiteral("Height"))).toFloat();
        }
        // A size no picture has ("NaN", "inf", a side of millions) counts as no size at all.
        if (!PictureLimits::isBelievableSize(w, h))
            w = h = 0;
        const float maxH = float(screenHeight) / 4.0f;
        // The size is fitted to the width first, then to a quarter of the screen height, keeping
        // the ratio. For example, 300 by 900 on a 375 by 812 screen becomes 235.625 by 706.875,
        // then about 67.7 by 203.
        if (w > pictureRoom) {
            h = h * pictureRoom / w;
            w = pictureRoom;
        }
        if (h > maxH) {
            w = w * maxH / h;
            h = maxH;
        }
        // A missing or rejected size ends here as 0 and takes the fixed no-size frame.
        if (w <= 0 || h <= 0) {
            w = Style::noSizeWidth;
            h = Style::noSizeHeight;
        }
        // The picture starts right at the text's bottom, without the inset that the grid and the
        // voice bar get.
        m_picture = QRectF(Style::inset, contentBottom, w, h);
        m_cellHeight = m_picture.bottom() + Style::inset;
    } else if (kind == QLatin1String("2")) {
        // On a 375-wide screen the bar is 375 × 0.65 − 40 = 203.75 wide.
        m_audio = QRectF(Style::inset, contentBottom + Style::inset, screenWidth * Style::voiceShare - 40,
                         Style::voiceHeight);
        m_cellHeight = m_audio.bottom() + Style::inset;
    } else {
        m_cellHeight = contentBottom + Style::inset;
    }
}
