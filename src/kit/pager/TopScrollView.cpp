/*
 * Runs one application-wide title strip: one button per title record, laid out left to right by
 * measured text width, with an underline under the selected button. A tap recentres the strip,
 * recolours the titles and animates the underline, then scrolls the page strip. Calls coming from
 * the page strip move the underline and blend colours without scrolling pages. Origins and frames
 * are kept in lists indexed by title position.
 */
#include "TopScrollView.h"

#include "ButtomScrollView.h"
#include "kit/util/StringFrame.h"
#include "platform/ui/Animations.h"
#include "platform/ui/BoxView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/View.h"

#include <QPointer>
#include <QPropertyAnimation>
#include <QVariantAnimation>

#include <cmath>

namespace {
using TopS = TopScrollStyle;

QColor blend(const QColor &from, const QColor &to, qreal rate)
{
    // Each channel moves linearly toward to: at rate 0.25, a red of 0 going to 1 becomes 0.25.
    // Results are clamped to 0–1.
    const auto mix = [rate](float a, float b) { return std::clamp(a + (b - a) * float(rate), 0.0f, 1.0f); };
    return QColor::fromRgbF(mix(from.redF(), to.redF()), mix(from.greenF(), to.greenF()),
                            mix(from.blueF(), to.blueF()), mix(from.alphaF(), to.alphaF()));
}

QPointer<TopScrollView> &topStripInstance()
{
    // The QPointer reads null once the strip is deleted, so shareInstance builds a new one.
    static QPointer<TopScrollView> strip;
    return strip;
}
} // namespace

TopScrollView *TopScrollView::shareInstance()
{
    if (!topStripInstance())
        topStripInstance() = new TopScrollView;
    return topStripInstance();
}

TopScrollView::TopScrollView(QWidget *parent) : ScrollView(parent)
{
    setGeometry(0, 0, int(ScreenMetrics::W()), TopS::height);
    setShowsScrollIndicators(false);
    View::setBackgroundColor(this, TopS::background());
}

Button *TopScrollView::button(int index) const
{
    return m_buttons.value(index);
}

void TopScrollView::setTitleArray(const QList<QVariantMap> &titles)
{
    m_titleArray = titles;
    QWidget *content = contentView();
    const QFont font = Fonts::boldSystem(TopS::fontSize);
    qreal x = 0;
    for (int i = 0; i < titles.size(); ++i) {
        const QString name = titles.at(i).value(QStringLiteral("Name")).toString();
        // Example: text measuring 40 gives a 60-wide button, and the next title starts 60 further
        // right.
        const qreal width =
            StringFrame::boundingRectWithSizeOne(name, QSizeF(TopS::measureWidth, TopS::buttonHeight), font)
                .width() +
            TopS::buttonPadding;
        // Centred vertically: (44 - 30) / 2 = 7.
        const QRectF frame(x, (TopS::height - TopS::buttonHeight) / 2.0, width, TopS::buttonHeight);
        auto *title = new Button(content);
        title->setTitle(name);
        title->setTitleFont(font);
        title->setTitleColor(TopS::normalColor());
        title->setTag(TopS::firstTag + i);
        title->setGeometry(frame.toRect());
        title->show();
        connect(title, &Button::clicked, this, [this](Button *tapped) { selectNameButton(tapped); });
        m_buttons.append(title);
        m_buttonOrignXArray.append(x);
        m_buttonWithArray.append(frame);
        x += width;
    }
    setContentSize(QSizeF(x, TopS::height));
    // With no titles there is no underline, and every selection and progress call returns early.
    if (m_buttons.isEmpty())
        return;
    m_underline = new BoxView(TopS::selectedColor(), content);
    m_underline->setGeometry(
        QRectF(0, TopS::underlineY, m_buttonWithArray.first().width(), TopS::underlineHeight).toRect());
    m_underline->show();
    m_selectedButton = m_buttons.first();
    m_selectedButton->setTitleColor(TopS::selectedColor());
    m_selectedButton->setSelected(true);
}

void TopScrollView::recentreOn(int index)
{
    // The strip scrolls to the start of an earlier title: the one nearest to where the tapped
    // title would sit centred; never past the content's end.
    const qreal wanted = m_buttonWithArray.at(index).center().x() - width() / 2.0;
    // Example: width 375, four 80-wide titles at 0, 80, 160 and 240, index 3. Wanted is 280 -
    // 187.5 = 92.5 and the nearest earlier origin is 80. Content 320 minus width 375 is negative,
    // so the clamp gives 0.
    qreal target = m_buttonOrignXArray.first();
    for (int j = 0; j < index; ++j) {
        if (std::abs(m_buttonOrignXArray.at(j) - wanted) < std::abs(target - wanted))
            target = m_buttonOrignXArray.at(j);
    }
    target = std::max(0.0, std::min(target, contentSize().width() - width()));
    setContentOffset(QPointF(target, 0), true);
}

void TopScrollView::moveSelectionTo(Button *tapped, std::function<void()> whenMoved)
{
    // The index comes from the tag, so tags must stay firstTag plus position.
    const int index = tapped->tag() - TopS::firstTag;
    recentreOn(index);
    if (m_selectedButton && m_selectedButton != tapped) {
        m_selectedButton->setSelected(false);
        m_selectedButton->setTitleColor(TopS::normalColor());
    }
    tapped->setSelected(true);
    tapped->setTitleColor(TopS::selectedColor());
    m_selectedButton = tapped;
    m_userSelectedButtonTag = tapped->tag();
    const QRectF frame = m_buttonWithArray.at(index);
    const QRect target = QRectF(frame.x(), TopS::underlineY, frame.width(), TopS::underlineHeight).toRect();
    // whenMoved goes to Animations::run together with the underline animation. An empty function
    // is passed when nothing should follow.
    Animations::run(Animations::property(m_underline, "geometry", target, TopS::underlineDuration),
                    std::move(whenMoved));
}

void TopScrollView::selectNameButton(Button *tapped)
{
    if (!tapped || !m_underline)
        return;
    const int tag = tapped->tag();
    // The callback outlives this call, so it holds a QPointer and does nothing if the strip is
    // gone.
    QPointer<TopScrollView> self(this);
    moveSelectionTo(tapped, [self, tag] {
        if (!self)
            return;
        // Page i sits at i screen widths. scrollViewSelectedID changes only here, after the scroll
        // is asked for.
        ButtomScrollView::shareInstance()->setContentOffset(
            QPointF((tag - TopS::firstTag) * ScreenMetrics::W(), 0), true);
        self->m_scrollViewSelectedID = tag;
    });
}

void TopScrollView::selectButtonAtIndex(int index)
{
    if (Button *target = button(index); target && m_underline)
        moveSelectionTo(target, {});
}

void TopScrollView::setBlend(int index, qreal rate)
{
    if (Button *title = button(index))
        title->setTitleColor(blend(TopS::normalColor(), TopS::selectedColor(), rate));
}

void TopScrollView::adjustWithProgress(qreal progress)
{
    const int count = int(m_buttons.size());
    if (!m_underline || count == 0)
        return;
    // Example with 4 titles and progress 1.3: k is 1 and f is 0.3. The underline sits 30% of the
    // way from title 1 to title 2 and changes its width likewise. Title 1 keeps 70% of the
    // selected colour and title 2 takes 30%. At the last title next equals k, so the underline
    // stays put.
    const int k = std::min(int(std::floor(progress)), count - 1);
    const qreal f = progress - k;
    const int next = std::min(k + 1, count - 1);
    const QRectF from = m_buttonWithArray.at(k);
    const QRectF to = m_buttonWithArray.at(next);
    m_underline->setGeometry(QRectF(from.x() + f * (to.x() - from.x()), TopS::underlineY,
                                    from.width() + f * (to.width() - from.width()), TopS::underlineHeight)
                                 .toRect());
    setBlend(k, 1 - f);
    if (next != k)
        setBlend(next, f);
}

void TopScrollView::changeImageFrameOffsetX(qreal offset, qreal)
{
    if (!m_underline || width() <= 0)
        return;
    // Example: offset 562.5 with width 375 gives x 75, so k is 1 and f 0.5, and titles 1 and 2
    // blend equally. A k+1 past the last title finds no button and is skipped.
    const qreal x = TopS::assumedButtonWidth * offset / width();
    m_underline->move(int(std::lround(x)), m_underline->y());
    const int k = int(std::floor(x / TopS::assumedButtonWidth));
    const qreal f = x / TopS::assumedButtonWidth - k;
    setBlend(k, 1 - f);
    setBlend(k + 1, f);
}
