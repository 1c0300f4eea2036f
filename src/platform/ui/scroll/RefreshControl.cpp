/*
 * Drives a pull-to-refresh control from its scroll view's signals. While the user drags, each
 * scroll switches between Idle and Pulling by the subclass's trigger test, and a drag that ends in
 * Pulling starts refreshing. Refreshing holds extra inset on the control's edge and bounces to the
 * subclass's offset; endRefreshing gives the inset back. m_heldInset records how much of the edge
 * inset this control added, so changes are applied as a difference and leave any other inset
 * alone. Subclasses supply the geometry through the four virtual methods.
 */
#include "RefreshControl.h"

#include "ScrollStyle.h"
#include "ScrollView.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {
// The spinner has this many spokes; each timer frame moves the bright spoke on by one.
constexpr int spinnerSpokes = 12;

QFont refreshFont()
{
    QFont font;
    font.setPixelSize(int(ScrollStyle::refreshTextSize));
    font.setBold(true);
    return font;
}
} // namespace

RefreshControl::RefreshControl(ScrollView *scrollView, Qt::Edge edge, qreal height)
    : QWidget(scrollView->contentLayer()), m_scrollView(scrollView), m_edge(edge)
{
    // Presses pass to the widgets beneath, so a pull that starts on the control still reaches the
    // scroll view.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(scrollView->width(), int(height));
    m_spinTimer.setInterval(ScrollStyle::spinnerFrameMs);
    connect(&m_spinTimer, &QTimer::timeout, this, [this] {
        // The step wraps round: after 11 it goes back to 0.
        m_spinStep = (m_spinStep + 1) % spinnerSpokes;
        update();
    });
    connect(scrollView, &ScrollView::didScroll, this, &RefreshControl::onDidScroll);
    connect(scrollView, &ScrollView::didEndDragging, this, &RefreshControl::onDidEndDragging);
    connect(scrollView, &ScrollView::contentSizeChanged, this, &RefreshControl::onContentSizeChanged);
    show();
    // Attached by the subclass constructors, once contentTop() can be called.
}

void RefreshControl::attach()
{
    m_scrollView->attachRefreshControl(this);
}

void RefreshControl::beginRefreshing()
{
    if (m_state == State::Refreshing)
        return;
    setState(State::Refreshing);
    // A hidden control still becomes Refreshing and emits the signal, but it takes no space and
    // does not scroll; setVisible(true) takes the inset later.
    if (!isHidden()) {
        holdInset(refreshingInset());
        m_scrollView->bounceTo(refreshingOffset());
    }
    emit refreshingStarted();
}

void RefreshControl::endRefreshing()
{
    if (m_state != State::Refreshing)
        return;
    setState(State::Idle);
    // Once the inset is given back, the current offset may lie outside the smaller range, so the
    // view bounces only when clamping moves it.
    holdInset(0);
    const QPointF offset = m_scrollView->contentOffset();
    const QPointF target = m_scrollView->clampedContentOffset(offset);
    if (target != offset)
        m_scrollView->bounceTo(target);
}

void RefreshControl::setPullText(const QString &text)
{
    m_pullText = text;
    update();
}

void RefreshControl::setReleaseText(const QString &text)
{
    m_releaseText = text;
    update();
}

void RefreshControl::setRefreshingText(const QString &text)
{
    m_refreshingText = text;
    update();
}

QString RefreshControl::currentText() const
{
    switch (m_state) {
    case State::Pulling:
        return m_releaseText;
    case State::Refreshing:
        return m_refreshingText;
    case State::Idle:
        break;
    }
    return m_pullText;
}

void RefreshControl::layoutInScrollView()
{
    // The control sits at its content y, shifted by the scroll offset. With a header 60 high and
    // no other inset, contentTop is -60, so an offset of -60 puts it at y 0.
    const QRectF frame(0, contentTop() - m_scrollView->contentOffset().y(), m_scrollView->width(), height());
    setGeometry(frame.toRect());
}

void RefreshControl::setVisible(bool visible)
{
    QWidget::setVisible(visible);
    // Hiding while refreshing gives the space back but keeps the state, and showing takes the
    // space again. Hiding while Pulling drops back to Idle, so a later release does not refresh.
    if (m_state == State::Refreshing)
        holdInset(visible ? refreshingInset() : 0);
    else if (!visible && m_state == State::Pulling)
        setState(State::Idle);
}

qreal RefreshControl::baseInset() const
{
    const QMarginsF inset = m_scrollView->contentInset();
    // The held part is taken off so subclasses measure from the inset as it would be without this
    // control. For example, a top inset of 100 that includes 60 held gives 40.
    return (m_edge == Qt::TopEdge ? inset.top() : inset.bottom()) - m_heldInset;
}

void RefreshControl::setState(State state)
{
    if (state == m_state)
        return;
    m_state = state;
    if (state == State::Refreshing) {
        m_spinTimer.start();
    } else {
        m_spinTimer.stop();
    }
    update();
    emit stateChanged(state);
}

void RefreshControl::holdInset(qreal amount)
{
    if (amount == m_heldInset)
        return;
    QMarginsF inset = m_scrollView->contentInset();
    // The difference is applied rather than the new amount, so inset set by others in the meantime
    // stays. Going from 60 to 0 takes 60 off the edge.
    const qreal delta = amount - m_heldInset;
    m_heldInset = amount;
    if (m_edge == Qt::TopEdge)
        inset.setTop(inset.top() + delta);
    else
        inset.setBottom(inset.bottom() + delta);
    m_scrollView->setContentInset(inset);
}

void RefreshControl::onDidScroll()
{
    // Only a finger drag changes the state, so momentum or code scrolling past the trigger never
    // arms a refresh.
    if (m_state == State::Refreshing || isHidden() || !m_scrollView->isDragging())
        return;
    setState(isPulledPastTrigger(m_scrollView->contentOffset()) ? State::Pulling : State::Idle);
}

void RefreshControl::onDidEndDragging()
{
    if (m_state == State::Pulling && !isHidden())
        beginRefreshing();
}

void RefreshControl::onContentSizeChanged()
{
    // The footer's place (and so its inset) follows the content while it refreshes.
    if (m_state == State::Refreshing && !isHidden())
        holdInset(refreshingInset());
}

void RefreshControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont font = refreshFont();
    const QString text = currentText();
    const qreal textWidth = QFontMetricsF(font).horizontalAdvance(text);
    const qreal icon = ScrollStyle::refreshIconSize;
    const qreal groupWidth = icon + ScrollStyle::refreshIconGap + textWidth;
    // The icon, the gap and the text are centred as one group.
    const qreal left = (width() - groupWidth) / 2;
    const QRectF iconBox(left, (height() - icon) / 2, icon, icon);
    if (m_state == State::Refreshing)
        paintSpinner(painter, iconBox);
    else
        paintArrow(painter, iconBox);
    painter.setFont(font);
    painter.setPen(ScrollStyle::refreshTextColor());
    painter.drawText(QRectF(iconBox.right() + ScrollStyle::refreshIconGap, 0, textWidth + 1, height()),
                     Qt::AlignVCenter | Qt::AlignLeft, text);
}

// An arrow pointing the way to pull; it turns round once a release would refresh.
void RefreshControl::paintArrow(QPainter &painter, const QRectF &box) const
{
    // A header's arrow points down while idle and up while Pulling; a footer's arrow does the
    // opposite.
    const bool pointsDown = (m_edge == Qt::TopEdge) != (m_state == State::Pulling);
    painter.save();
    painter.translate(box.center());
    if (!pointsDown)
        painter.rotate(180);
    const qreal half = box.height() / 2;
    QPen pen(ScrollStyle::refreshTextColor(), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.drawLine(QPointF(0, -half), QPointF(0, half));
    QPainterPath head;
    head.moveTo(-half * 0.5, half * 0.5);
    head.lineTo(0, half);
    head.lineTo(half * 0.5, half * 0.5);
    painter.drawPath(head);
    painter.restore();
}

void RefreshControl::paintSpinner(QPainter &painter, const QRectF &box) const
{
    painter.save();
    painter.translate(box.center());
    const qreal outer = box.width() / 2;
    for (int i = 0; i < spinnerSpokes; ++i) {
        QColor color = ScrollStyle::refreshTextColor();
        // The current step is age 0 and fully opaque, and older spokes fade. At step 3, spoke 1
        // has age 2 and alpha about 0.86, while spoke 4 has age 11 and alpha about 0.22.
        const int age = (m_spinStep - i + spinnerSpokes) % spinnerSpokes;
        color.setAlphaF(1.0 - age / qreal(spinnerSpokes) * 0.85);
        painter.setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap));
        // Angles run clockwise from twelve o'clock (y points down). Each spoke runs from 45% of
        // the radius to the edge.
        const qreal angle = i * 2 * M_PI / spinnerSpokes;
        const QPointF dir(std::sin(angle), -std::cos(angle));
        painter.drawLine(dir * outer * 0.45, dir * outer);
    }
    painter.restore();
}
