#include "NavigationBar.h"

#include "Button.h"
#include "Fonts.h"
#include "Label.h"
#include "NavigationItem.h"
#include "ScreenMetrics.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

QPixmap chevron(const QColor &color)
{
    const qreal dpr = 2;
    QPixmap pixmap(QSize(13, 21) * dpr);
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(color, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    QPainterPath path;
    path.moveTo(10.5, 2);
    path.lineTo(2.5, 10.5);
    path.lineTo(10.5, 19);
    p.drawPath(path);
    return pixmap;
}

QSize viewSize(QWidget *view)
{
    const QSize own = view->size();
    // A view that was never given a size takes its natural one.
    if (!view->testAttribute(Qt::WA_Resized) || own.isEmpty())
        return view->sizeHint().expandedTo(QSize(1, 1));
    return own;
}

// The bar's title text. It spans the room between the items and is measured only when drawn, then
// centred on the bar and pushed aside only as far as the items demand: a bar hidden before it is
// ever painted (the home screen's) never loads the title's face.
class BarTitle : public Label
{
public:
    using Label::Label;

    // The room between the items, in bar coordinates, and the bar's width.
    void place(qreal left, qreal right, qreal barWidth, qreal top, qreal height)
    {
        m_left = left;
        m_right = std::max(left, right);
        m_barWidth = barWidth;
        m_top = top;
        setGeometry(QRectF(left, top, m_right - left, height).toRect());
        update();
    }

protected:
    void drawTextInRect(QPainter &painter, const QRectF &bounds) override
    {
        const qreal w = std::min<qreal>(sizeHint().width(), m_right - m_left);
        const qreal x = std::clamp((m_barWidth - w) / 2, m_left, std::max(m_left, m_right - w));
        // Rounded as a label of exactly the text's frame would be.
        const QRect frame = QRectF(x, m_top, w, bounds.height()).toRect();
        Label::drawTextInRect(painter, QRectF(frame.translated(-pos())));
    }

private:
    qreal m_left = 0;
    qreal m_right = 0;
    qreal m_barWidth = 0;
    qreal m_top = 0;
};

} // namespace

NavigationBar::NavigationBar(QWidget *parent) : QWidget(parent)
{
    m_titleAttributes.font = Fonts::system(17, 0.3);
    m_titleAttributes.color = Qt::black;

    m_title = new BarTitle(this);
    m_title->setTextAlignment(Qt::AlignHCenter);

    m_back = new Button(this);
    m_back->setTitleFont(Fonts::system(17));
    m_back->setContentHorizontalAlignment(Qt::AlignLeft);
    m_back->setTitleEdgeInsets(QMarginsF(6, 0, -6, 0)); // moved right, not narrowed
    m_back->hide();
    connect(m_back, &Button::clicked, this, [this] { emit backPressed(); });
    setTintColor(m_tint);
}

QSize NavigationBar::sizeHint() const
{
    return QSize(int(ScreenMetrics::W()), int(ScreenMetrics::topBarsHeight()));
}

void NavigationBar::setBarTintColor(const QColor &color)
{
    m_barTint = color.isValid() ? color : Style::defaultBarTint;
    update();
}

void NavigationBar::setTintColor(const QColor &color)
{
    m_tint = color.isValid() ? color : Style::defaultTint;
    m_back->setTitleColor(m_tint);
    m_back->setTitleColor(pressedTint(), Button::Highlighted);
    if (!m_back->isHidden())
        drawBackGlyphs();
}

QColor NavigationBar::pressedTint() const
{
    QColor pressed = m_tint;
    pressed.setAlphaF(0.3);
    return pressed;
}

void NavigationBar::drawBackGlyphs()
{
    // Drawn when the back button first shows in a tint, not with every bar: a stack's root never
    // shows it, and drawing the glyph starts the painter's worker threads.
    if (m_backGlyphTint == m_tint)
        return;
    m_backGlyphTint = m_tint;
    m_back->setImage(chevron(m_tint));
    m_back->setImage(chevron(pressedTint()), Button::Highlighted);
}

void NavigationBar::setTitleTextAttributes(const TitleTextAttributes &attributes)
{
    m_titleAttributes = attributes;
    if (!m_titleAttributes.font.family().size())
        m_titleAttributes.font = Fonts::system(17, 0.3);
    if (!m_titleAttributes.color.isValid())
        m_titleAttributes.color = Qt::black;
    relayout();
}

void NavigationBar::setTranslucent(bool translucent)
{
    if (m_translucent == translucent)
        return;
    m_translucent = translucent;
    update();
    emit translucencyChanged(translucent);
}

void NavigationBar::setHidesShadow(bool hides)
{
    m_hideShadow = hides;
    update();
}

void NavigationBar::takeBackViews()
{
    for (const QPointer<QWidget> &view : std::as_const(m_placed)) {
        if (!view || view->parentWidget() != this)
            continue;
        if (m_item)
            m_item->shelve(view);
        else
            view->hide();
    }
    m_placed.clear();
}

void NavigationBar::showItem(NavigationItem *item, bool showBack, const QString &backTitle)
{
    if (m_item != item) {
        takeBackViews();
        if (m_item)
            disconnect(m_item, nullptr, this, nullptr);
        m_item = item;
        if (m_item)
            connect(m_item, &NavigationItem::changed, this, &NavigationBar::relayout);
    }
    m_showBack = showBack;
    m_backTitle = backTitle;
    relayout();
}

void NavigationBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void NavigationBar::relayout()
{
    // Views the item dropped since the last layout go back to it.
    if (m_item) {
        const QList<QWidget *> now = m_item->allViews();
        for (const QPointer<QWidget> &view : std::as_const(m_placed)) {
            if (view && view->parentWidget() == this && !now.contains(view))
                m_item->shelve(view);
        }
    }
    m_placed.clear();

    const qreal top = ScreenMetrics::statusBarHeight;
    const qreal barH = ScreenMetrics::navigationBarHeight;
    const qreal W = width();
    auto place = [&](QWidget *view, qreal x, QSize size) {
        view->setParent(this);
        view->setGeometry(QRectF(x, top + (barH - size.height()) / 2, size.width(), size.height()).toRect());
        view->show();
        m_placed.append(view);
    };

    qreal left = Style::margin;
    const QList<BarButtonItem> leftItems = m_item ? m_item->leftBarButtonItems() : QList<BarButtonItem>{};
    const bool back = m_showBack && leftItems.isEmpty() && m_item && !m_item->hidesBackButton();
    if (back)
        drawBackGlyphs();
    m_back->setVisible(back);
    if (back) {
        const QString text =
            m_backTitle.isEmpty() || m_backTitle.size() > 6 ? QStringLiteral("返回") : m_backTitle;
        m_back->setTitle(text);
        const QSize hint = m_back->sizeHint() + QSize(6, 0);
        m_back->setGeometry(QRectF(8, top, hint.width(), barH).toRect());
        m_back->raise();
        left = 8 + hint.width() + Style::itemGap;
    }
    for (const BarButtonItem &item : leftItems) {
        if (item.isFixedSpace()) {
            left += item.width();
            continue;
        }
        const QSize size = viewSize(item.customView());
        place(item.customView(), left, size);
        left += size.width() + Style::itemGap;
    }

    qreal right = W - Style::margin;
    const QList<BarButtonItem> rightItems = m_item ? m_item->rightBarButtonItems() : QList<BarButtonItem>{};
    for (const BarButtonItem &item : rightItems) {
        if (item.isFixedSpace()) {
            right -= item.width();
            continue;
        }
        const QSize size = viewSize(item.customView());
        right -= size.width();
        place(item.customView(), right, size);
        right -= Style::itemGap;
    }

    // The title is centred on the bar, pushed aside only as far as the items demand.
    QWidget *titleView = m_item ? m_item->titleView() : nullptr;
    const qreal lo = left, hi = right;
    if (titleView) {
        m_title->hide();
        const QSize size = viewSize(titleView);
        const qreal w = std::min<qreal>(size.width(), std::max<qreal>(0, hi - lo));
        const qreal x = std::clamp((W - w) / 2, lo, std::max(lo, hi - w));
        place(titleView, x, QSize(int(w), size.height()));
    } else {
        m_title->setFont(m_titleAttributes.font);
        m_title->setTextColor(m_titleAttributes.color);
        m_title->setText(m_item ? m_item->title() : QString());
        // Framed before it is shown: shown unframed it would size itself to the text.
        static_cast<BarTitle *>(m_title)->place(lo, hi, W, top, barH);
        m_title->setVisible(!m_title->text().isEmpty());
    }
    update();
}

void NavigationBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QColor background = m_barTint;
    if (m_translucent)
        background.setAlphaF(background.alphaF() * Style::translucentAlpha);
    p.fillRect(rect(), background);
    if (!m_hideShadow)
        p.fillRect(QRectF(0, height() - Style::hairline, width(), Style::hairline), Style::shadow);
}
