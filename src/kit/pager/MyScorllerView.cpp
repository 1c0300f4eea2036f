/*
 * Lays out a horizontally scrolling row of icon items, each a MyView: a round glyph button, a
 * hidden count badge on its top-right edge and a title underneath. MyScorllerView splits its width
 * into countNum slots and sizes the content for every name. It builds items only for the first
 * min(countNum, names) entries. Each item's tap gesture calls itemTapped with the item's index,
 * which tells the delegate and hides that item's badge. A plain shade widget sits over the right
 * edge.
 */
#include "MyScorllerView.h"

#include "kit/ui/MyTapGesture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "platform/ui/scroll/ScrollView.h"

namespace {
using S = MyScorllerStyle;
} // namespace

MyView::MyView(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    setGeometry(frame);
    const int h = frame.height();
    // The circle's diameter is the item height less circleInset, and the circle is centred
    // horizontally.
    const int circle = h - S::circleInset;
    m_messgerView = new QWidget(this);
    m_messgerView->setGeometry((frame.width() - circle) / 2, S::circleTop, circle, circle);
    m_glyph = new Button(m_messgerView);
    m_glyph->setGeometry(0, 0, circle, circle);
    m_glyph->setCornerRadius(circle / 2.0);
    // The icon glyph is 2 smaller than the circle so it fits inside the round button.
    m_glyph->setTitleFont(Fonts::icon(circle - 2));
    m_glyph->setAttribute(Qt::WA_TransparentForMouseEvents); // the item's tap takes the touch

    m_yuanView = new Label(this);
    // The badge is centred on the circle's right edge, level with its top.
    m_yuanView->setGeometry(m_messgerView->geometry().right() - S::badgeSide / 2, S::circleTop, S::badgeSide,
                            S::badgeSide);
    m_yuanView->setBackgroundColor(S::badgeColor());
    m_yuanView->setCornerRadius(S::badgeSide / 2.0);
    m_yuanView->setTextColor(Qt::white);
    m_yuanView->setTextAlignment(Qt::AlignHCenter);
    m_yuanView->setFont(Fonts::system(S::badgeFontSize));
    m_yuanView->hide(); // shown by a caller that has a count to show

    m_lableTitle = new Label(this);
    m_lableTitle->setGeometry(0, h - S::titleFromBottom, frame.width(), S::titleHeight);
    m_lableTitle->setTextAlignment(Qt::AlignHCenter);
    m_lableTitle->setFont(Fonts::system(S::titleFontSize));
    m_lableTitle->setTextColor(S::titleColor());
}

MyScorllerView::MyScorllerView(const QRect &frame, const QStringList &nameArr, const QStringList &imageArr,
                               int countNum, const QList<QColor> &imageBackColor, QWidget *parent)
    : QWidget(parent), m_nameArr(nameArr), m_imageArr(imageArr), m_countNum(std::max(1, countNum)),
      m_imageBackColor(imageBackColor), m_scroll(new ScrollView(this))
{
    setGeometry(frame);
    const int W = frame.width();
    const int H = frame.height();
    // Example: W 320 and countNum 4 give 80-wide slots, and 6 names make the content 480 wide;
    // each item is W/4 wide whatever countNum is.
    const qreal slot = qreal(W) / m_countNum;
    m_scroll->setGeometry(0, 0, W, H);
    m_scroll->setPagingEnabled(false);
    m_scroll->setDirectionalLockEnabled(true);
    m_scroll->setBounces(true);
    m_scroll->setShowsScrollIndicators(false);
    m_scroll->setContentSize(QSizeF(slot * nameArr.size(), H));

    for (int i = 0; i < std::min<qsizetype>(m_countNum, nameArr.size()); ++i) {
        auto *item =
            new MyView(QRectF(i * slot, 0, W / 4.0, H - S::itemBottomGap).toRect(), m_scroll->contentView());
        View::setTag(item, i);
        item->glyphButton()->setTitle(imageArr.value(i));
        // value() falls back to an empty glyph and black when the image or colour lists are
        // shorter than the names.
        item->glyphButton()->setTitleColor(imageBackColor.value(i, Qt::black));
        item->LableTitle()->setText(nameArr.at(i));
        auto *tap = new MyTapGesture(item);
        tap->setTag(i);
        tap->setMyview(item);
        // i is captured by value, so each gesture reports its own index.
        connect(tap, &GestureRecognizer::triggered, this, [this, i] { itemTapped(i); });
        item->show();
        m_items.append(item);
    }

    m_rightView = new QWidget(this);
    // The shade is parented to this widget rather than to the scroll content, so it stays fixed
    // while the row scrolls; it covers the right 1/rightShadeDivisor of the width.
    m_rightView->setGeometry(W - W / S::rightShadeDivisor, 0, W / S::rightShadeDivisor, H);
    m_rightView->raise();
}

void MyScorllerView::itemTapped(int index)
{
    if (MyScorllerViewDelegate *receiver = m_delegate.get())
        receiver->myScorllerViewRowClick(index);
    // The badge is hidden after the delegate is told, and only when a titled item exists at that
    // index.
    if (MyView *tapped = item(index))
        tapped->YuanView()->hide();
}
