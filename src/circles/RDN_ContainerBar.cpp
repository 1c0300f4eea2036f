/*
 * Lays out a horizontal tab bar of titles and drives its selection. The titles sit in a scroll
 * view, with optional header, footer and separator lines, a cursor underline and a drop button at
 * the right edge, all set by the shared RDN_ContainerBarParam. A tap
 * (rdnContainerBarItem_clickIndex) tells the delegate, selects the item, then animates the cursor
 * and scrolls the chosen item toward the centre. While the paged content is dragged, begin,
 * dynamic and end DynamicChangeStateOffsetX blend colours and font sizes between the leaving and
 * approaching items and move the cursor in step. updateContainer rebuilds the items from the
 * titles and reselects.
 */
#include "RDN_ContainerBar.h"

#include "RDN_ContainerBarParam.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/TextMeasure.h"
#include "platform/ui/View.h"
#include "platform/ui/scroll/ScrollView.h"

#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QVariantAnimation>

#include <cmath>

namespace {

// (1 - t) * from + t * to on red, green and blue; alpha from alphaOf.
QColor blend(const QColor &from, const QColor &to, double t, const QColor &alphaOf)
{
    // Example: t 0.25 takes three quarters of from and one quarter of to on each channel; alpha is
    // always alphaOf's, not blended.
    return QColor::fromRgbF(float((1 - t) * from.redF() + t * to.redF()),
                            float((1 - t) * from.greenF() + t * to.greenF()),
                            float((1 - t) * from.blueF() + t * to.blueF()), alphaOf.alphaF());
}

// Rounds both edges rather than the size, so touching rects share a pixel edge. For x 0.4 and w
// 1.2 the edges are 0 and 2, giving width 2.
QRect roundedRect(double x, double y, double w, double h)
{
    const int left = int(std::lround(x));
    const int top = int(std::lround(y));
    return QRect(left, top, int(std::lround(x + w)) - left, int(std::lround(y + h)) - top);
}

} // namespace

RDN_ContainerBar::RDN_ContainerBar(const QRect &frame, std::shared_ptr<RDN_ContainerBarParam> param,
                                   QWidget *parent)
    : QWidget(parent), m_param(std::move(param))
{
    setGeometry(frame);
    // The index starts at the param's default focus; updateContainer later clamps it to the
    // titles.
    m_currentBarItemIndex = m_param->defaultFocusItem;
    auto *plain = new QWidget(this);
    plain->setGeometry(0, 0, 0, 0);

    const double line = m_param->lineWidth;
    if (m_param->isHeaderLine) {
        auto *header = new QWidget(this);
        // Lines thinner than one pixel are drawn one pixel tall so they stay visible.
        header->setGeometry(roundedRect(0, 0, width(), std::max(1.0, line)));
        View::setBackgroundColor(header, m_param->headerLineColor);
    }
    double top = m_param->isHeaderLine ? line : 0;
    // The items fill the height left under the header line; with a foot line as well, one more
    // line width is taken off for it.
    double itemsHeight = height() - (m_param->isHeaderLine ? line : 0);
    if (m_param->isFootLine) {
        itemsHeight = height() - (m_param->isHeaderLine ? 2 * line : line);
        auto *foot = new QWidget(this);
        foot->setGeometry(roundedRect(0, top + itemsHeight, width(), std::max(1.0, line)));
        View::setBackgroundColor(foot, m_param->footLineColor);
    }
    m_itemsView = new ScrollView(this);
    // The drop button's width is reserved at the right. updateContainerBarItemView must run after
    // this, since it reads the items view's width.
    m_itemsView->setGeometry(roundedRect(0, top, width() - Style::dropButtonWidth, itemsHeight));
    m_itemsView->setShowsScrollIndicators(false);
    m_itemsView->setAlwaysBounceVertical(false);
    m_itemsView->setDirectionalLockEnabled(true);
    updateContainerBarItemView();

    m_dropBtn = new Button(this);
    // QRect::right() is left + width - 1, so +1 places the button right after the items view.
    m_dropBtn->setGeometry(m_itemsView->geometry().right() + 1, m_itemsView->y(), Style::dropButtonWidth,
                           m_itemsView->height());
    m_dropBtn->setTitle(Style::dropGlyph);
    m_dropBtn->setTitleFont(Fonts::icon(Style::dropGlyphSize));
    m_dropBtn->setTitleColor(Style::dropGlyphColor);
    connect(m_dropBtn, &Button::clicked, this, [this] { clickDropBtn(); });
}

QWidget *RDN_ContainerBar::itemLayer() const
{
    // Items, separators and the cursor live in the scroll view's content view, so they scroll
    // together.
    return m_itemsView->contentView();
}

QList<RDN_ContainerBarItem *> RDN_ContainerBar::items() const
{
    QList<RDN_ContainerBarItem *> out;
    // qobject_cast keeps only bar items, leaving out separators and the cursor that share the
    // layer.
    for (QWidget *child : View::subviews(itemLayer())) {
        if (auto *item = qobject_cast<RDN_ContainerBarItem *>(child))
            out.append(item);
    }
    return out;
}

double RDN_ContainerBar::calcBarItemTitleWidth() const
{
    // Titles are measured at the bold focus size, so each one still fits when it is selected and
    // drawn larger.
    double widest = 0;
    const QFont font = Fonts::boldSystem(m_param->focusFontSize);
    for (const QString &title : m_param->titlesArr)
        widest = std::max(widest, TextMeasure::size(title, font, QSizeF(width(), height()), 1).width());
    return widest + Style::titlePadding;
}

void RDN_ContainerBar::updateContainerBarItemView()
{
    // Old items and separators are removed before rebuilding, so calling this again does not stack
    // duplicates.
    for (RDN_ContainerBarItem *item : items())
        View::removeFromSuperview(item);
    for (QWidget *separator : std::as_const(m_separators))
        View::removeFromSuperview(separator);
    m_separators.clear();

    const QStringList &titles = m_param->titlesArr;
    m_barItemCount = titles.size();
    const double line = m_param->lineWidth;
    const double viewWidth = m_itemsView->width();
    // No titles: nothing to share the row among.
    m_barItemWidth =
        m_barItemCount == 0 ? viewWidth : std::max(calcBarItemTitleWidth(), viewWidth / m_barItemCount);
    double itemHeight = height();
    if (m_param->isFootLine)
        itemHeight -= line;
    if (m_param->isHeaderLine)
        itemHeight -= line;
    if (m_param->isFootLine && m_param->isHeaderLine)
        itemHeight -= 2 * line;
    const double y = m_param->isHeaderLine ? line : 0;
    const double separatorStep = m_param->isSegmentLine ? line : 0;

    for (qint64 i = 0; i < m_barItemCount; ++i) {
        auto *item = new RDN_ContainerBarItem(itemLayer());
        item->setGeometry(roundedRect(i * m_barItemWidth + i * separatorStep, y, m_barItemWidth, itemHeight));
        item->setDelegate(this);
        item->setIndex(i);
        View::setTag(item, int(i + 1));
        item->setTitle(titles.at(i));
        item->setNormalFontSize(m_param->fontSize);
        item->setNormalTitleColor(m_param->fontColor);
        item->setSelectedFontSize(m_param->focusFontSize);
        item->setSelectedTitleColor(m_param->focusFontColor);
        item->setNormalBackgroundColor(m_param->itemBarNBackgroudColor);
        item->setSelectedBackgroundColor(m_param->itemBarSBackgroudColor);
        // Selection here follows defaultFocusItem, not m_currentBarItemIndex; callers that need
        // another item then click it.
        item->setSelected(i == m_param->defaultFocusItem);
        item->show();
        if (m_param->isSegmentLine && i + 1 < m_barItemCount) {
            auto *separator = new QWidget(itemLayer());
            // Each separator fills the gap after item i and is inset by segmentLineMargin top and
            // bottom.
            separator->setGeometry(roundedRect((i + 1) * m_barItemWidth + i * line,
                                               m_param->segmentLineMargin, std::max(1.0, line),
                                               height() - 2 * m_param->segmentLineMargin));
            View::setBackgroundColor(separator, m_param->segmentLineColor);
            separator->show();
            m_separators.append(separator);
        }
    }

    if (m_param->visableCursor) {
        // The old cursor is removed here, only when the cursor is visible, before a new one is
        // made.
        if (m_cursorView)
            View::removeFromSuperview(m_cursorView);
        m_cursorView = new QWidget(itemLayer());
        // The cursor starts under the first slot, inset by cursorMargin on each side. It is hidden
        // when there are no items and raised above them.
        m_cursorView->setGeometry(roundedRect(m_param->cursorMargin, height() - m_param->cursorHeight,
                                              m_barItemWidth - 2 * m_param->cursorMargin,
                                              m_param->cursorHeight));
        View::setBackgroundColor(m_cursorView, m_param->cursorColor);
        m_cursorView->setVisible(m_barItemCount > 0);
        m_cursorView->raise();
    }
    // Example: 4 items of 75 with segment lines of 1 give 300 + 3 = 303.
    const double contentWidth =
        m_barItemCount * m_barItemWidth + (m_barItemCount > 0 ? (m_barItemCount - 1) * separatorStep : 0);
    m_itemsView->setContentSize(QSizeF(contentWidth, m_itemsView->height()));
}

RDN_ContainerBarItem *RDN_ContainerBar::barItemWithIndex(qint64 index) const
{
    // A linear search by index that returns nullptr when nothing matches; callers check for it.
    for (RDN_ContainerBarItem *item : items()) {
        if (item->index() == index)
            return item;
    }
    return nullptr;
}

void RDN_ContainerBar::rdnContainerBarItem_clickIndex(RDN_ContainerBarItem *item, qint64 index, bool animated)
{
    // The delegate is told before the selection and cursor change, so inside the callback
    // m_currentBarItemIndex is still the old value.
    if (m_delegate)
        m_delegate->rdn_ContainerBar_clickIndex(this, index, animated);
    m_currentBarItemIndex = index;
    for (RDN_ContainerBarItem *each : items())
        each->setSelected(false);
    if (item)
        item->setSelected(true);

    QRect cursorTarget;
    if (m_cursorView && item) {
        cursorTarget = m_cursorView->geometry();
        // Since the cursor is m_barItemWidth - 2 * cursorMargin wide, this works out to the item's
        // x plus cursorMargin.
        cursorTarget.moveLeft(int(std::lround(item->geometry().x() + item->width() - m_cursorView->width() -
                                              m_param->cursorMargin)));
    }
    const double w = m_barItemWidth > 0 ? m_barItemWidth : 1;
    // half is how many item widths fit in half the view. With view 300 and w 75 it is 2. Index 0
    // or 1 gives target 0, index 3 gives 75, and the last of 6 gives (4 - 2) * 75 = 150.
    const qint64 half = qint64(m_itemsView->width() / w * 0.5);
    qint64 d = index;
    if (index < half)
        d = half;
    else if (index == m_barItemCount - 1)
        d = m_barItemCount - half;
    double target = (d - half) * w;
    const double maxOffset = m_itemsView->contentSize().width() - m_itemsView->width();
    // The clamp to 0 runs last, so a row narrower than the view, with a negative maxOffset, stays
    // at 0.
    if (target > maxOffset)
        target = maxOffset;
    if (target < 0)
        target = 0;

    auto *group = new QParallelAnimationGroup;
    // A zero duration makes a non-animated click jump straight to the end values.
    const double seconds = animated ? Style::choiceSeconds : 0;
    if (m_cursorView && item)
        group->addAnimation(Animations::property(m_cursorView, "geometry", cursorTarget, seconds));
    ScrollView *view = m_itemsView;
    group->addAnimation(
        Animations::value(view, view->contentOffset().x(), target, seconds,
                          [view](const QVariant &x) { view->setContentOffset(QPointF(x.toDouble(), 0)); }));
    // The guard keeps the finish callback from touching a bar deleted before the animation ends.
    QPointer<RDN_ContainerBar> self = this;
    Animations::run(group, [self] {
        if (self && self->m_cursorView)
            self->m_currentCursorX = self->m_cursorView->x();
    });
}

void RDN_ContainerBar::resetBarItemStateMaxIndex(quint64 maxIndex, double velocityX)
{
    Q_UNUSED(velocityX)
    for (RDN_ContainerBarItem *item : items()) {
        // Items at or past maxIndex keep their state; the ones before it go back to normal colours
        // and size.
        if (quint64(item->index()) >= maxIndex)
            continue;
        item->dynamicChangeBackgroudColor(m_param->itemBarNBackgroudColor);
        item->dynamicChangeTextColor(m_param->fontColor);
        item->dynamicChangeTextSize(Fonts::boldSystem(m_param->fontSize));
    }
}

void RDN_ContainerBar::beginDynamicChangeStateOffsetX(double offsetX, qint64 pageIndex, double velocityX)
{
    Q_UNUSED(pageIndex)
    if (m_cursorView)
        m_currentCursorX = m_cursorView->x();
    const double W = width() > 0 ? width() : 1;
    const double pages = offsetX / W + 1;
    // n is the 1-based page reached: with width 375 and offset 750, pages is 3. Moving left resets
    // items 0 and 1, moving right resets all of them, and zero velocity resets none.
    const quint64 n = pages > 0 ? quint64(pages) : 0;
    if (velocityX < 0)
        resetBarItemStateMaxIndex(n > 0 ? n - 1 : 0, velocityX);
    else if (velocityX > 0)
        resetBarItemStateMaxIndex(quint64(m_barItemCount), velocityX);
}

double RDN_ContainerBar::blendedItemWidth() const
{
    double w = m_barItemWidth;
    if (m_param->isSegmentLine && m_barItemCount > 0)
        w += (m_barItemCount - 1) * m_param->lineWidth / m_barItemCount;
    return w;
}

void RDN_ContainerBar::dynamicChangeStateOffsetX(double offsetX, double velocityX)
{
    m_isLeft = false;
    const double W = width() > 0 ? width() : 1;
    const double w = blendedItemWidth();
    if (w <= 0)
        return;
    // c maps the content offset from page widths to item widths, so the cursor moves one item per
    // page.
    const double c = offsetX * w / W;
    const qint64 m = qint64(offsetX / W + 1);
    m_isFristBarItem = m < 1;
    qint64 u = m < 1 ? 1 : m;
    // Example: width 375, w 75 and offset 562.5 give c 112.5, m 2, u 2 and t 0.5, so items 1 and 2
    // are each half blended.
    float t = float(std::fabs(c - w * (u - 1)) / w);
    if (velocityX < 0) {
        m_isLeft = true;
        // The boundary test uses truncated integers, so a fractional offset or page width only
        // counts as a boundary after truncation.
        const qint64 whole = qint64(offsetX);
        const qint64 page = qint64(W);
        // Arrived on page u - 1 from its left: its title takes the colour from the one before. The
        // first page has none before it: pages pulled past their start and springing back onto it
        // leave its title chosen and the next one plain.
        if (page != 0 && whole % page == 0 && u > 1) {
            // Example: offset 750 and width 375 give u 3 and t 0. That becomes u 2 and t 1,
            // leaving item 1 fully plain and item 2 fully chosen.
            t = 1;
            u -= 1;
        }
    }
    if (m_cursorView)
        m_cursorView->move(int(std::lround(c + m_param->cursorMargin)), m_cursorView->y());

    const QColor S = m_param->itemBarSBackgroudColor, N = m_param->itemBarNBackgroudColor;
    const QColor F = m_param->focusFontColor, C = m_param->fontColor;
    if (RDN_ContainerBarItem *leaving = barItemWithIndex(u - 1)) {
        leaving->dynamicChangeBackgroudColor(blend(S, N, t, S));
        leaving->dynamicChangeTextColor(blend(F, C, t, F));
        leaving->dynamicChangeTextSize(
            Fonts::boldSystem((1 - t) * m_param->focusFontSize + t * m_param->fontSize));
    }
    // When the content is pulled before the first page and is not moving left, the approached item
    // is left alone.
    if (!(m_isFristBarItem && !m_isLeft)) {
        if (RDN_ContainerBarItem *approached = barItemWithIndex(u)) {
            approached->dynamicChangeBackgroudColor(blend(N, S, t, N));
            approached->dynamicChangeTextColor(blend(C, F, t, C));
            approached->dynamicChangeTextSize(
                Fonts::boldSystem((1 - t) * m_param->fontSize + t * m_param->focusFontSize));
        }
    }
}

void RDN_ContainerBar::endDynamicChangeStateOffsetX(double offsetX, qint64 currentPageIndex)
{
    if (m_cursorView)
        m_currentCursorX = m_cursorView->x();
    m_currentBarItemIndex = currentPageIndex;
    const double W = width() > 0 ? width() : 1;
    const double w = blendedItemWidth();
    if (w <= 0)
        return;
    // The target centres the current item: the cursor offset minus the item widths that fit in
    // half the view, then clamped to the scrollable range.
    double target = offsetX * w / W - w * qint64(m_itemsView->width() / w * 0.5);
    const double maxOffset = m_itemsView->contentSize().width() - m_itemsView->width();
    if (target < 0)
        target = 0;
    else if (target > maxOffset)
        target = std::max(0.0, maxOffset);
    // The scroll is animated only when animations are enabled.
    m_itemsView->setContentOffset(QPointF(target, 0), Animations::enabled());
}

void RDN_ContainerBar::updateContainer()
{
    // With no titles the index becomes -1, and updateContainerClickIndex finds no item and
    // returns.
    if (m_currentBarItemIndex > m_param->titlesArr.size() - 1)
        m_currentBarItemIndex = m_param->titlesArr.size() - 1;
    updateContainerClickIndex(m_currentBarItemIndex);
}

void RDN_ContainerBar::updateContainerClickIndex(qint64 index)
{
    // The rebuild resets selection to the default, so the click below is what restores the chosen
    // index.
    updateContainerBarItemView();
    RDN_ContainerBarItem *found = nullptr;
    for (RDN_ContainerBarItem *item : items()) {
        if (item->index() == index)
            found = item;
    }
    // No item for the index (an empty bar): nothing to choose.
    if (!found)
        return;
    rdnContainerBarItem_clickIndex(found, index, true);
}

void RDN_ContainerBar::rotateDropBtnDuring(double seconds)
{
    // The duration is ignored; the button is simply deselected.
    Q_UNUSED(seconds)
    m_dropBtn->setSelected(false);
}

void RDN_ContainerBar::clickDropBtn()
{
    // The button's state is toggled before the delegate is told, so the delegate reads the new
    // state.
    m_dropBtn->setSelected(!m_dropBtn->isSelected());
    if (m_delegate)
        m_delegate->rdn_ContainerBar_clickDrop(this, m_dropBtn);
}
