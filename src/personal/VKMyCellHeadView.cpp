/*
 * Builds the me tab's header: a picture with the round head and the level and points badges, three
 * counters under it, and a bar on top with two icon buttons around a title. The constructor builds
 * the picture, the counters and the bar in that order, so the bar, created last, stacks above the
 * picture. Taps go out through fire to three callback members, each with an index.
 * refreshDataWithModel fills every text and image from a VKMyCellHead. The layout is fixed at
 * construction from the frame's width.
 */
#include "VKMyCellHeadView.h"

#include "kit/form/RoundImageView.h"
#include "kit/image/CommonHelperMedia.h"
#include "kit/ui/QDAlerterView.h"
#include "platform/ui/BoxView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace {

// Index i of both arrays and of the values list in refreshDataWithModel belong to the same
// counter; the spaces keep the glyph and the caption apart.
const std::array<QString, 3> kHeadCounterCaptions = {QStringLiteral(" 关注"), QStringLiteral(" 粉丝"),
                                                     QStringLiteral(" 收藏")};
const std::array<QString, 3> kHeadCounterGlyphs = {QStringLiteral("i "), QStringLiteral("j "),
                                                   QStringLiteral("g ")};

QString headTextOr(const QString &text, const QString &fallback)
{
    // Only a null text falls back: QString() shows "0" for a counter, but an empty non-null text
    // shows as empty.
    return text.isNull() ? fallback : text;
}

Label *headLabel(QWidget *parent, const QFont &font, const QColor &color, Qt::Alignment alignment)
{
    auto *label = new Label(parent);
    label->setFont(font);
    label->setTextColor(color);
    label->setTextAlignment(alignment);
    return label;
}

} // namespace

qreal VKMyCellHeadView::pictureHeightFor(qreal width)
{
    // Widths of 320 or less take the shorter picture.
    return width <= 320 ? Style::narrowPictureHeight : Style::pictureHeight;
}

qreal VKMyCellHeadView::heightFor(qreal width)
{
    return pictureHeightFor(width) + Style::belowPicture;
}

VKMyCellHeadView::VKMyCellHeadView(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    setGeometry(frame);
    View::setBackgroundColor(this, Style::background);
    const qreal width = frame.width();
    const qreal pictureHeight = pictureHeightFor(width);
    buildPicture(width, pictureHeight);
    buildCounters(width, pictureHeight);
    buildBar(width);
}

void VKMyCellHeadView::buildPicture(qreal width, qreal pictureHeight)
{
    m_background = new ImageView(this);
    m_background->setContentMode(ImageView::ContentMode::AspectFill);
    m_background->setGeometry(QRectF(0, 0, width, pictureHeight).toRect());

    // The head is a square, pictureHeight / headDivisor on a side, placed at x 10 with its bottom
    // on the picture's bottom edge. The ring drawn over it has the same frame and lets mouse
    // events through to the head.
    const qreal side = pictureHeight / Style::headDivisor;
    const QRectF headFrame(10, pictureHeight - side, side, side);
    m_head = new RoundImageView(Style::headPlaceholder, m_background);
    m_head->setContentMode(ImageView::ContentMode::AspectFill);
    m_head->setCornerRadius(side / 2);
    m_head->setGeometry(headFrame.toRect());
    auto *ring = new BoxView(m_background);
    ring->setCornerRadius(side / 2);
    ring->setBorder(1, Qt::white);
    ring->setAttribute(Qt::WA_TransparentForMouseEvents);
    ring->setGeometry(headFrame.toRect());

    auto *headTap = new TapGesture(m_head);
    // The head reports 1 to tapBlock, and the rest of the picture reports 0.
    connect(headTap, &GestureRecognizer::triggered, this, [this] { fire(tapBlock, 1); });
    auto *pictureTap = new TapGesture(m_background);
    // A tap on the head is the head's alone.
    pictureTap->shouldReceiveTouch = [this](GestureRecognizer *, QPointF pos) {
        return !m_head->geometry().contains(pos.toPoint());
    };
    connect(pictureTap, &GestureRecognizer::triggered, this, [this] { fire(tapBlock, 0); });

    const QFont badgeFont = Fonts::system(Style::badgeTextSize);
    m_level = headLabel(m_background, badgeFont, Qt::white, Qt::AlignHCenter);
    // Both badges sit on the picture's bottom edge, to the right of the head.
    m_level->setGeometry(
        QRectF(side + 10, pictureHeight - Style::badgeHeight, Style::levelWidth, Style::badgeHeight)
            .toRect());
    m_points = headLabel(m_background, badgeFont, Style::pointsText, Qt::AlignHCenter);
    m_points->setBackgroundColor(Style::pointsBadge);
    m_points->setCornerRadius(1);
    m_points->setGeometry(
        QRectF(side + 60, pictureHeight - Style::badgeHeight, Style::pointsWidth, Style::badgeHeight)
            .toRect());
}

// The blue points text sits on a light badge of its own width: the skins' pictures are dark and
// saturated where it stands, and blue on them could hardly be read.
void VKMyCellHeadView::fitPointsBadge()
{
    const qreal textWidth = QFontMetricsF(m_points->font()).horizontalAdvance(m_points->text());
    // The badge hugs its text plus padding on both sides, capped at Style::pointsWidth; a
    // 57.3-wide text is rounded up to 58 before the padding is added.
    const qreal width = std::min<qreal>(Style::pointsWidth, std::ceil(textWidth) + 2 * Style::pointsPadding);
    // resize keeps the left edge, so the badge grows or shrinks to the right.
    m_points->resize(qRound(width), m_points->height());
}

void VKMyCellHeadView::buildCounters(qreal width, qreal pictureHeight)
{
    const qreal third = width / 3;
    const QFont textFont = Fonts::system(Style::counterTextSize);
    for (int i = 0; i < 3; ++i) {
        Counter &counter = m_counters[i];
        counter.button = new Button(this);
        counter.button->setTag(i);
        counter.button->setGeometry(
            QRectF(i * third, pictureHeight + Style::counterTop, third, Style::counterHeight).toRect());
        connect(counter.button, &Button::clicked, this, [this, i] { fire(attentionTabClickBlock, i); });
        const qreal captionWidth =
            QDAlerterView::boundingRectWithSizeOne(QSizeF(width / 6, 22), textFont, kHeadCounterCaptions[i])
                .width();
        // The glyph (20 wide) and the caption are centred together in the third: at width 375 a
        // third is 125, and a 40-wide caption gives x = (125 - 40 - 20) / 2 = 32.5.
        const qreal x = (third - captionWidth - 20) / 2;
        counter.glyph = headLabel(counter.button, Fonts::icon(Style::counterGlyphSize), Style::counterGlyph,
                                  Qt::AlignRight);
        counter.glyph->setGeometry(QRectF(x, 2, 20, Style::counterLine).toRect());
        counter.caption = headLabel(counter.button, textFont, Style::counterText, Qt::AlignLeft);
        counter.caption->setText(kHeadCounterCaptions[i]);
        counter.caption->setGeometry(QRectF(x + 20, 2, width / 6, Style::counterLine).toRect());
        counter.value = headLabel(counter.button, textFont, Style::counterText, Qt::AlignHCenter);
        // The value sits on a second line at y 22, centred across the whole third.
        counter.value->setGeometry(QRectF(0, 22, third, Style::counterLine).toRect());
        // A separator goes on the left edge of the second and third counters only, so it falls
        // between counters.
        if (i > 0) {
            auto *line = new BoxView(Style::counterSeparator, counter.button);
            line->setGeometry(0, 6, 1, 32);
        }
    }
}

void VKMyCellHeadView::buildBar(qreal width)
{
    // The left button reports 0 and the right one 1 to navgationTapClickBlock; their tags stay
    // LeftBarTag and RightBarTag.
    m_left = barButton(Style::drawerGlyph, LeftBarTag, 0);
    m_left->setGeometry(QRectF(0, Style::barTop, Style::barSide, Style::barSide).toRect());
    m_title = headLabel(this, Fonts::boldSystem(Style::titleSize), Qt::white, Qt::AlignHCenter);
    // The title is mouse-transparent, so taps on it reach whatever lies beneath it.
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_title->setText(Style::unnamed);
    m_title->setGeometry(
        QRectF(Style::barSide, Style::barTop, width - 2 * Style::barSide, Style::barSide).toRect());
    m_right = barButton(Style::skinGlyph, RightBarTag, 1);
    m_right->setGeometry(
        QRectF(width - Style::barSide, Style::barTop, Style::barSide, Style::barSide).toRect());
}

Button *VKMyCellHeadView::barButton(const QString &glyph, int tag, int index)
{
    auto *button = new Button(this);
    button->setTitleFont(Fonts::icon(Style::barGlyphSize));
    button->setTitle(glyph);
    button->setTitleColor(Qt::white);
    button->setTag(tag);
    connect(button, &Button::clicked, this, [this, index] { fire(navgationTapClickBlock, index); });
    return button;
}

void VKMyCellHeadView::fire(const std::function<void(int)> &block, int argument) const
{
    // An unset callback makes the tap do nothing.
    if (block)
        block(argument);
}

void VKMyCellHeadView::refreshDataWithModel(const VKMyCellHead &model)
{
    // Unlike the counters, any empty text, null or not, picks the default picture.
    m_background->setImageName(model.vk_BackImg.isEmpty() ? Style::defaultPicture : model.vk_BackImg);
    CommonHelperMedia::net_setImageWithStringUrl(model.vk_HeadUrl, m_head, Style::headPlaceholder);
    m_level->setBackgroundColor(Style::levelBadge);
    m_level->setCornerRadius(1);
    // Level and points take no fallback: a null vk_Leave reads "Lv ", while "5" reads "Lv 5".
    m_level->setText(QStringLiteral("Lv %1").arg(model.vk_Leave));
    m_points->setText(QStringLiteral("积分：%1").arg(model.vk_JiFen));
    // This must follow the setText above, because it measures the text now shown.
    fitPointsBadge();
    const std::array<QString, 3> values = {model.vk_GuanZhu, model.vk_Fans, model.vk_ShouCang};
    for (int i = 0; i < 3; ++i) {
        m_counters[i].glyph->setText(kHeadCounterGlyphs[i]);
        m_counters[i].value->setText(headTextOr(values[i], QStringLiteral("0")));
    }
    m_title->setText(headTextOr(model.vk_Name, Style::unnamed));
}
