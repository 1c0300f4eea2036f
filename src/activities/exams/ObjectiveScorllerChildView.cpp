/*
 * Lays out one objective question page inside the pager. pageRecord builds the record that the
 * page later reads back through bottomDict. loadViewData sizes the title to its text on every call
 * but creates the option radio buttons only on the first call. A tap on an option turns its tag
 * into a letter, stores it with the page number and calls the page's block.
 */
#include "ObjectiveScorllerChildView.h"

#include "kit/util/StringFrame.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/RadioButton.h"
#include "platform/util/VariantText.h"

#include <limits>

namespace {
// Option tag k maps to the letter at position k - 1, so tag 3 gives C.
const QString kOptionLetters = QStringLiteral("ABCD");
} // namespace

ObjectiveScorllerChildView::ObjectiveScorllerChildView(QWidget *parent) : BottomView(parent) {}

QVariantMap ObjectiveScorllerChildView::pageRecord(const TestPapersQueListModel &question, int number)
{
    // The number is stored as text; readers turn it back into a number with VariantText::intValue.
    return {{QStringLiteral("key"), QVariant::fromValue(question)},
            {QStringLiteral("index"), QString::number(number)}};
}

void ObjectiveScorllerChildView::loadViewData()
{
    const QVariantMap record = bottomDict();
    m_testModel = record.value(QStringLiteral("key")).value<TestPapersQueListModel>();
    m_index = VariantText::text(record.value(QStringLiteral("index")));
    const qreal textWidth = width() - Style::inset * 2;
    const QFont font = Fonts::system(Style::textSize);
    if (!m_titleLabel) {
        m_titleLabel = new Label(this);
        m_titleLabel->setFont(font);
        m_titleLabel->setTextColor(Style::text);
        m_titleLabel->setNumberOfLines(0);
        m_titleLabel->setGeometry(QRectF(Style::inset, Style::inset, textWidth, Style::titleHeight).toRect());
        m_titleLabel->show();
    }
    const QString title =
        Style::titleFormat.arg(m_index, m_testModel.TPQLM_QueName, m_testModel.TPQLM_Fraction);
    m_titleLabel->setText(title);
    // The title grows with its wrapped text: its height is the measured height at the inset width,
    // plus 5 points.
    const qreal titleHeight =
        StringFrame::boundingRectWithSizeOne(title, QSizeF(textWidth, height()), font).height() +
        Style::titleExtra;
    m_titleLabel->setGeometry(QRectF(Style::inset, Style::inset, textWidth, titleHeight).toRect());
    if (!m_buttons.isEmpty())
        return;
    const QVariantList &options = m_testModel.TPQLM_OptionsList;
    qreal top = Style::inset + titleHeight;
    // Capped at four options, the number of letters available; any further options get no button.
    const int count = int(std::min<qsizetype>(options.size(), Style::mostOptions));
    for (int k = 1; k <= count; ++k) {
        const QVariantMap option = options.at(k - 1).toMap();
        const QString text =
            Style::optionFormat.arg(VariantText::text(option.value(QStringLiteral("QueWord"))),
                                    VariantText::text(option.value(QStringLiteral("QueOptions"))));
        auto *button = new RadioButton(text, this);
        button->setTag(k);
        button->setIndicatorSide(Style::indicatorSide);
        button->setCircleColor(Style::circle);
        button->setIndicatorColor(Style::indicator);
        button->setTitleFont(font);
        button->setTitleColor(Style::text);
        button->setTitleNumberOfLines(0);
        // The text wraps beside the circle, so it is measured in the room left there.
        const qreal textRoom = textWidth - Style::indicatorSide - RadioButton::Style::titleGap;
        const qreal textHeight = StringFrame::boundingRectWithSizeOne(
                                     text, QSizeF(textRoom, std::numeric_limits<int>::max()), font)
                                     .height();
        // Each option starts 10 points below the previous bottom and is 20 points taller than its
        // text. After a 45-point title, the first option sits at y = 10 + 45 + 10 = 65.
        button->setGeometry(
            QRectF(Style::inset, top + Style::inset, textWidth, textHeight + Style::optionExtra).toRect());
        // QRect::bottom() is the last row inside the rectangle, hence the + 1.
        top = button->geometry().bottom() + 1;
        connect(button, &Button::clicked, this, [this, button] { logSelectedButton(button); });
        button->show();
        m_buttons << button;
    }
    RadioButton::group(m_buttons);
}

void ObjectiveScorllerChildView::logSelectedButton(RadioButton *button)
{
    const int tag = button->tag();
    // Tags outside 1..4 record nothing and report nothing.
    if (tag < 1 || tag > kOptionLetters.size())
        return;
    // A new choice replaces the earlier one; index is this page's number from 1, held as text.
    m_optionsDic = {{QStringLiteral("option"), kOptionLetters.mid(tag - 1, 1)},
                    {QStringLiteral("index"), m_index}};
    // With no block set, the choice is only kept in OptionsDic.
    if (const auto report = block())
        report(this);
}
