/*
 * Builds a horizontally scrolling row of titles with an underline, and moves the selection by tap
 * or by pager progress. initWithTitleButtons measures each record's "Name" to lay out frames from
 * left to right. It then makes one QDTopMenuItem per record, tagged itemTagBase + i, and selects
 * the first. A tap reaches didPressedMenuItem, which swaps the selection, recentres the row and
 * animates the underline, then tells the delegate when the animation ends. slideMenuAtProgress
 * moves the underline between neighbouring frames and blends the two titles around the position;
 * it reads the frames that initWithTitleButtons stores.
 */
#include "QDTopMenuView.h"

#include "kit/util/StringFrame.h"
#include "platform/ui/Animations.h"
#include "platform/ui/BoxView.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/TextMeasure.h"
#include "platform/ui/View.h"

#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

QDTopMenuView::QDTopMenuView(const QRect &frame, QWidget *parent) : ScrollView(parent)
{
    setGeometry(frame);
    setPagingEnabled(false);
    setShowsScrollIndicators(false);
    // Taken once from the starting frame; every title frame and the content height use it, so a
    // later resize does not change them.
    m_selfHeight = frame.height();
}

QDTopMenuItem *QDTopMenuView::item(int index) const
{
    // Index i maps to tag 6250 + i; callers treat a null result as no title at that index.
    return View::viewWithTag<QDTopMenuItem>(const_cast<QDTopMenuView *>(this),
                                            QDTopMenuStyle::itemTagBase + index);
}

QSizeF QDTopMenuView::boundingRectWithSizeOne(const QSizeF &size, const QFont &font, const QString &str)
{
    const QSizeF measured = StringFrame::boundingRectWithSizeOne(str, size, font);
    // Text that measures nothing in both directions gets the whole box, so an empty name laid out
    // by calculateItemFrames takes the view's full width.
    if (measured.width() <= 0 && measured.height() <= 0)
        return size;
    return measured;
}

QSizeF QDTopMenuView::boundingRectWithSizeOne(const QSizeF &size, const QFont &font, qreal maxWidth,
                                              const QString &str)
{
    // Splits on the two characters "/n", not on a newline; text without them gives one part, so
    // the list is never empty and the dereference below has an element.
    const QStringList parts = str.split(QStringLiteral("/n"));
    const QString longest = *std::max_element(
        parts.cbegin(), parts.cend(), [](const QString &a, const QString &b) { return a.size() < b.size(); });
    const qreal partWidth = StringFrame::boundingRectWithSizeOne(longest, size, font).width();
    // Example: longest part 120 wide and maxWidth 100 gives a box 100 wide and unbounded in
    // height, so the whole text wraps within 100.
    const qreal boxWidth = std::min(partWidth, maxWidth);
    return StringFrame::boundingRectWithSizeOne(str, QSizeF(boxWidth, TextMeasure::unbounded), font);
}

QFont QDTopMenuView::itemFont() const
{
    // A named font is sized in whole pixels and never below 1: 17.6 becomes 18, and 0.3 becomes 1.
    if (m_fontName.isEmpty())
        return Fonts::boldSystem(m_selectedSize);
    QFont font(m_fontName);
    font.setPixelSize(std::max(1, int(std::lround(m_selectedSize))));
    return font;
}

void QDTopMenuView::calculateItemFrames()
{
    // Example with margin 10 and titles measuring 40 and 60: the frames are x 10 w 50 and x 70 w
    // 70, and the content width is 150, which ends with one trailing margin.
    const QFont measuring = Fonts::system(m_selectedSize);
    const QSizeF box = size();
    qreal x = m_itemMargin;
    for (const QVariantMap &title : std::as_const(m_titleArray)) {
        const QSizeF measured =
            boundingRectWithSizeOne(box, measuring, title.value(QStringLiteral("Name")).toString());
        const qreal width = measured.width() + QDTopMenuStyle::itemPadding;
        m_frames.append(QRectF(x, 0, width, m_selfHeight));
        x += width + m_itemMargin;
    }
    setContentSize(QSizeF(x, m_selfHeight));
}

QRectF QDTopMenuView::underlineFrameFor(const QRectF &itemFrame) const
{
    // The underline spans the title plus one margin on each side and keeps its current y and
    // height: a frame at x 70 w 70 with margin 10 gives x 60 w 90.
    return {itemFrame.x() - m_itemMargin, m_shadowFrame.y(), itemFrame.width() + 2 * m_itemMargin,
            m_shadowFrame.height()};
}

void QDTopMenuView::setShadowFrame(const QRectF &frame)
{
    m_shadowFrame = frame;
    // Before the underline widget exists, only the stored fractional frame changes.
    if (m_shadowImage)
        m_shadowImage->setGeometry(frame.toRect());
}

void QDTopMenuView::initWithTitleButtons()
{
    calculateItemFrames();
    if (m_frames.isEmpty())
        return; // nothing to underline

    QWidget *content = contentView();
    const QRectF first = m_frames.first();
    m_shadowImage = new BoxView(m_selectedColor, content);
    // y and height are seeded first because underlineFrameFor copies them; a 44-high row puts the
    // 1.5-high line at y 42.5, on the bottom edge.
    m_shadowFrame =
        QRectF(0, first.height() - QDTopMenuStyle::underlineHeight, 0, QDTopMenuStyle::underlineHeight);
    setShadowFrame(underlineFrameFor(first));
    m_shadowImage->show();

    const QFont font = itemFont();
    for (int i = 0; i < m_titleArray.size(); ++i) {
        auto *title = new QDTopMenuItem(content);
        title->setGeometry(m_frames.at(i).toRect());
        View::setTag(title, QDTopMenuStyle::itemTagBase + i);
        title->setDelegate(this);
        title->setText(m_titleArray.at(i).value(QStringLiteral("Name")).toString());
        title->setTextAlignment(Qt::AlignHCenter);
        title->setTextColor(m_normalColor);
        title->setFont(font);
        title->setNormalSize(m_normalSize);
        title->setSelectedSize(m_selectedSize);
        title->setNormalColor(m_normalColor);
        title->setSelectedColor(m_selectedColor);
        if (i == 0) {
            title->selectedItemWithoutAnimation();
            m_selItem = title;
        } else {
            title->deselectedItemWithoutAnimation();
        }
        title->show();
        // Also stored in m_buttonWithArray, which slideMenuAtProgress reads.
        m_buttonWithArray.append(m_frames.at(i));
    }
    // Raised last so it draws above the titles made after it.
    m_shadowImage->raise();
}

void QDTopMenuView::didPressedMenuItem(QDTopMenuItem *pressed)
{
    // A null tap or a tap on the current title does nothing; the tag-derived index must lie within
    // the built frames.
    if (!pressed || pressed == m_selItem)
        return;
    const int index = View::tag(pressed) - QDTopMenuStyle::itemTagBase;
    if (index < 0 || index >= m_frames.size())
        return;

    // The selection moves at once; the delegate hears of it when the underline arrives.
    pressed->setSelected(true);
    if (m_selItem)
        m_selItem->setSelected(false);
    m_selItem = pressed;
    refreshContenOffset();

    if (m_underlineAnimation)
        m_underlineAnimation->stop(); // an interrupted move reports nothing
    // Starts from wherever the underline is now, which may be partway through an earlier move or a
    // drag.
    m_underlineAnimation = Animations::value(
        this, m_shadowFrame, underlineFrameFor(m_frames.at(index)), QDTopMenuStyle::underlineDuration,
        [this](const QVariant &value) { setShadowFrame(value.toRectF()); });
    // current is read when the animation ends, so it differs from index if slideMenuAtProgress
    // moved the selection meanwhile; with no delegate nothing is reported.
    Animations::run(m_underlineAnimation, [this, index] {
        QDTopMenuViewDelegate *receiver = m_delegate.get();
        if (!receiver)
            return;
        const int current = m_selItem ? View::tag(m_selItem) - QDTopMenuStyle::itemTagBase : -1;
        receiver->menuView(this, index, current);
    });
}

void QDTopMenuView::refreshContenOffset()
{
    if (!m_selItem)
        return;
    // value() gives an empty rect for an index outside the frames, which leads to target 0.
    const QRectF frame = m_frames.value(View::tag(m_selItem) - QDTopMenuStyle::itemTagBase);
    const qreal x = frame.x();
    const qreal w = frame.width();
    const qreal W = width();
    const qreal C = contentSize().width();
    // Example with W 320 and C 800: a title at x 100 gives 0; at x 700, 800 − 700 ≤ 160 gives 480;
    // at x 400 w 60 it is centred at 400 − 160 + 30 = 270.
    qreal target = 0;
    if (x <= W / 2)
        target = 0;
    else if (C - x <= W / 2)
        target = C - W;
    else {
        target = x - W / 2 + w / 2;
        if (W + target > C)
            target = C - W;
    }
    setContentOffset(QPointF(target, 0), true);
    // Resets every other title to normal, clearing rates left partly blended by a drag.
    deselectedItemsIfNeeded();
}

void QDTopMenuView::deselectedItemsIfNeeded()
{
    for (int i = 0; i < m_frames.size(); ++i) {
        QDTopMenuItem *other = item(i);
        if (other && other != m_selItem)
            other->deselectedItemWithoutAnimation();
    }
}

void QDTopMenuView::slideMenuAtProgress(qreal progress)
{
    const int count = int(m_buttonWithArray.size());
    if (m_shadowImage && count > 0) {
        // k is capped at the last title, so progress past the end pins the underline there;
        // progress 1.25 puts it a quarter of the way from title 1's underline frame to title 2's.
        const int k = std::min(int(std::floor(progress)), count - 1);
        const qreal f = progress - k;
        const int next = k + 1 < count ? k + 1 : k;
        const QRectF start = underlineFrameFor(m_buttonWithArray.at(k));
        const QRectF end = underlineFrameFor(m_buttonWithArray.at(next));
        setShadowFrame(QRectF(start.x() + f * (end.x() - start.x()), start.y(),
                              start.width() + f * (end.width() - start.width()), start.height()));
    }

    const int whole = int(std::floor(progress));
    const qreal g = progress - whole;
    QDTopMenuItem *left = item(whole);
    QDTopMenuItem *right = item(whole + 1);
    // Between pages the two neighbours blend (1.25 gives title 1 rate 0.75 and title 2 rate 0.25)
    // and the selection stays as it is.
    if (g != 0) {
        if (left)
            left->setRate(1 - g);
        if (right)
            right->setRate(g);
        return;
    }
    if (!left)
        return;
    // Resting exactly on a page: its title is the selected one.
    if (m_selItem)
        m_selItem->deselectedItemWithoutAnimation();
    m_selItem = left;
    left->selectedItemWithoutAnimation();
    refreshContenOffset();
}
