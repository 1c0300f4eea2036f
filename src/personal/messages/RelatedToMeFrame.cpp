#include "RelatedToMeFrame.h"

#include "kit/util/StringFrame.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/TextMeasure.h"
#include "platform/util/VariantText.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace {
// The text's width within the given height, at most maxWidth: its longest line, wrapped at maxWidth.
// One measuring gives it: a line wider than maxWidth wraps to lines no wider than that.
qreal relatedLineWidth(const QString &text, const QFont &font, qreal height, qreal maxWidth)
{
    if (text.isEmpty())
        return 0;
    return StringFrame::boundingRectWithSizeOne(text, QSizeF(maxWidth, height), font).width();
}

// Widths of the short texts in the small font (kinds, relative times, grades, clip lengths): a few
// dozen texts in all, so each is measured once per run.
qreal relatedSmallWidth(const QString &text, const QFont &font, qreal height, qreal maxWidth)
{
    static QHash<QString, qreal> widths;
    const QString key =
        text + QChar(0x1F) + QString::number(height) + QChar(0x1F) + QString::number(maxWidth);
    const auto found = widths.constFind(key);
    if (found != widths.cend())
        return *found;
    if (widths.size() > 1024) // not expected; keeps odd server texts from piling up
        widths.clear();
    const qreal width = relatedLineWidth(text, font, height, maxWidth);
    widths.insert(key, width);
    return width;
}

const QFont &relatedFont(int which)
{
    // Made once: building a font per item would cost more than measuring with it.
    static const QFont name = Fonts::boldSystem(RelatedToMeFrame::Style::nameFontSize);
    static const QFont small = Fonts::system(RelatedToMeFrame::Style::smallFontSize);
    static const QFont comment = Fonts::boldSystem(RelatedToMeFrame::Style::commentFontSize);
    static const QFont title = Fonts::system(RelatedToMeFrame::Style::titleFontSize);
    switch (which) {
    case 0:
        return name;
    case 1:
        return small;
    case 2:
        return comment;
    default:
        return title;
    }
}
} // namespace

QString RelatedToMeFrame::commentTimeText(const RelatedToMeModel &model)
{
    // A length below nothing is shown as none.
    const int ms =
        std::max(0, VariantText::intValue(model.firstMedia().value(QStringLiteral("MediaLength"))));
    return QString::number(ms / 1000) + QLatin1Char('"');
}

void RelatedToMeFrame::setRelatedToMeModel(const RelatedToMeModel &model)
{
    m_model = model;
    const float W = float(ScreenMetrics::W());
    const float f = W - 20;
    const QFont &nameFont = relatedFont(0);
    const QFont &smallFont = relatedFont(1);
    const QFont &commentFont = relatedFont(2);

    RTMF_head = QRectF(15, 5, 40, 40);
    const float headRight = float(RTMF_head.right());
    RTMF_name = QRectF(headRight + 5, 5, relatedLineWidth(model.RTMM_Name, nameFont, 40, W / 2), 40);
    RTMF_newImage = QRectF(f - 26 + 10, 0, 26, 26);
    const float typeWidth = float(relatedSmallWidth(Style::commentMark, smallFont, 40, W));
    RTMF_commentType = QRectF(f - typeWidth + 5, 5, typeWidth, 40);
    const float timeWidth = float(relatedSmallWidth(model.RTMM_Date, smallFont, 40, W));
    RTMF_time = QRectF(float(RTMF_commentType.x()) - timeWidth - 5, 5, timeWidth, 40);
    const float gradeWidth = float(relatedSmallWidth(model.RTMM_GradeStr, smallFont, 40, W));
    RTMF_grade = QRectF(float(RTMF_time.x()) - gradeWidth - 5, 5, gradeWidth, 40);

    const float commentTop = float(RTMF_head.bottom()) + 5;
    const float commentHeight =
        model.RTMM_CommContent.isEmpty()
            ? 0.f
            : float(StringFrame::boundingRectWithSizeOne(model.RTMM_CommContent,
                                                         QSizeF(W - 30, std::numeric_limits<float>::max()),
                                                         commentFont)
                        .height());
    RTMF_comment = QRectF(15, commentTop, f - 10, commentHeight);
    // The bubble grows a point a second from 60, but the length beside it stays within the row's
    // inner box (kuangView's right edge): a length from the server counts from 0 to what fits.
    const float voiceTimeWidth = float(relatedSmallWidth(commentTimeText(model), smallFont, 20, W));
    const float innerRight = 15 + (f - 10);
    const int fittingSeconds = std::max(0, int(innerRight - 15 - 5 - voiceTimeWidth - 60));
    const int seconds = std::clamp(model.RTMM_CommMediaLength / 1000, 0, fittingSeconds);
    RTMF_commentBubble = QRectF(15, commentTop, float(seconds + 60), 30);
    RTMF_commentVoiceIcon = QRectF(RTMF_commentBubble.x() + 15, RTMF_commentBubble.y() + 5, 30, 20);
    RTMF_commentTime = QRectF(RTMF_commentBubble.right() + 5, RTMF_commentBubble.y() + 5, voiceTimeWidth, 20);

    const float base = float(model.isVoiceComment() ? RTMF_commentBubble.bottom() : RTMF_comment.bottom());
    const float titleWidth = f - 50 - 20;
    const float titleHeight = float(
        std::max(Style::titleMinHeight,
                 std::ceil(TextMeasure::size(model.RTMM_ThemeContent, relatedFont(3),
                                             QSizeF(titleWidth, TextMeasure::unbounded), Style::titleLines)
                               .height())));
    RTMF_kuangView = QRectF(15, base + 5, f - 10,
                            std::max<float>(Style::kuangMinHeight, titleHeight + 2 * Style::titleInset));
    RTMF_picture = QRectF(RTMF_kuangView.x(), RTMF_kuangView.y(), 50, 50);
    RTMF_title =
        QRectF(RTMF_picture.right() + 5, RTMF_kuangView.y() + Style::titleInset, titleWidth, titleHeight);
    RTMF_back = QRectF(10, 0, f, RTMF_kuangView.bottom() + 5);
    RTMF_cellHeight = float(RTMF_back.bottom()) + 5;
}
