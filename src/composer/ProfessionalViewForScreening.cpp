/*
 * Builds one group row of the label picker and keeps its on/off state in the buttons themselves.
 * Grid turns the window width into a column layout, and the constructor places the group button
 * and the label buttons by it. Taps go through labelTapped or groupTapped into setOn and report,
 * so the delegate hears of each change as it happens. clearSelection is the one path that changes
 * state without reporting.
 */
#include "ProfessionalViewForScreening.h"

#include "platform/ui/BoxView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScreenMetrics.h"

#include <cmath>

ProfessionalViewForScreening::Grid ProfessionalViewForScreening::Grid::forWidth(qreal windowWidth)
{
    Grid grid;
    // For a 375-wide window, groupWidth is (375 − 30) / 5 = 69 and boxWidth is 375 − 35 − 69 =
    // 271, which leaves 5 between the group button and the box.
    grid.groupWidth = (windowWidth - 30) / 5;
    grid.boxWidth = windowWidth - 35 - grid.groupWidth;
    // Columns count 55-wide slots, and one fewer label than that is placed per row: 271 / 55
    // floors to 4, so perRow is 3.
    const int columns = int(std::floor(grid.boxWidth / Style::slot));
    grid.perRow = qMax(1, columns - 1);
    // The spare width is split into columns − 0.5 gaps: (271 − 3 × 60) / 3.5 = 26, so labels start
    // at x 13 and step by 86.
    grid.gap = (grid.boxWidth - grid.perRow * Style::labelWidth) / (columns - 0.5);
    return grid;
}

int ProfessionalViewForScreening::Grid::rows(int labels) const
{
    // Ceiling division: 7 labels at 3 per row take 3 rows.
    return (labels + perRow - 1) / perRow;
}

qreal ProfessionalViewForScreening::Grid::boxHeight(int labels) const
{
    // An empty group still gets a 50-high box. Otherwise 3 rows give 3 × 40 + 10 = 130, and the
    // view adds 10 more below that.
    return labels == 0 ? Style::emptyBoxHeight : rows(labels) * Style::rowHeight + 10;
}

namespace {
Button *makeScreeningButton(const QString &title, int fontSize, QWidget *parent)
{
    auto *button = new Button(parent);
    button->setTitle(title);
    QFont font = button->titleFont();
    font.setPixelSize(fontSize);
    button->setTitleFont(font);
    button->setTitleNumberOfLines(2);
    button->setCornerRadius(ProfessionalViewForScreening::Style::cornerRadius);
    return button;
}
} // namespace

ProfessionalViewForScreening::ProfessionalViewForScreening(const QString &name, const QString &proId,
                                                           const QVariantList &labels,
                                                           const QStringList &selected, int rowIndex,
                                                           ProfessionalViewForScreeningDelegate *delegate,
                                                           QWidget *parent)
    : QWidget(parent), m_proId(proId), m_rowIndex(rowIndex)
{
    m_delegate.set(delegate);
    const Grid grid = Grid::forWidth(ScreenMetrics::W());
    const qreal boxHeight = grid.boxHeight(int(labels.size()));
    resize(int(ScreenMetrics::W()), int(boxHeight + 10));

    m_btnLeft = makeScreeningButton(name, Style::groupFontSize, this);
    m_btnLeft->setGeometry(QRectF(0, 0, grid.groupWidth, Style::rowHeight).toRect());
    m_btnLeft->setBorder(Style::border, Style::lineGrey);
    connect(m_btnLeft, &Button::clicked, this, [this] { groupTapped(); });

    auto *box = new BoxView(Qt::transparent, this);
    box->setGeometry(QRectF(grid.groupWidth + 5, 0, grid.boxWidth, boxHeight).toRect());
    BoxStyle look = box->box();
    look.borderWidth = Style::border;
    look.borderColor = Style::lineGrey;
    box->setBox(look);
    m_viewKuang = box;

    for (int i = 0; i < labels.size(); ++i) {
        const QVariantMap label = labels.at(i).toMap();
        Button *button = makeScreeningButton(label.value(QStringLiteral("LabelName")).toString(),
                                             Style::labelFontSize, box);
        // The tag is the label's index in labels, and report sends it as index.
        button->setTag(i);
        button->setTitleEdgeInsets(QMarginsF(6, 0, 6, 0));
        button->setBorder(Style::border, Style::lineGrey);
        const int column = i % grid.perRow;
        const int row = i / grid.perRow;
        button->setGeometry(QRectF(grid.gap / 2 + column * (Style::labelWidth + grid.gap),
                                   10 + row * Style::rowHeight, Style::labelWidth, Style::labelHeight)
                                .toRect());
        connect(button, &Button::clicked, this, [this](Button *b) { labelTapped(b); });
        m_labels.append(button);
    }
    // Every button starts off before the preselected ones are replayed, because labelTapped
    // toggles by the button's current state.
    setOn(m_btnLeft, false);
    for (Button *button : std::as_const(m_labels))
        setOn(button, false);

    // Preselected labels go through labelTapped, so the delegate, already set above, gets a report
    // for each one. The group button turns on once all of them are on. A label is tapped at most
    // once, however often its ID appears in selected.
    for (int i = 0; i < labels.size(); ++i)
        if (selected.contains(labels.at(i).toMap().value(QStringLiteral("LabelID")).toString()))
            labelTapped(m_labels.at(i));
}

void ProfessionalViewForScreening::setOn(Button *btn, bool on)
{
    btn->setSelected(on);
    btn->setBackgroundColor(on ? Style::on : Style::off);
    btn->setTitleColor(on ? Qt::white : (btn == m_btnLeft ? Style::groupTitle : Style::labelTitle));
}

bool ProfessionalViewForScreening::allLabelsOn() const
{
    for (const Button *button : m_labels)
        if (!button->isSelected())
            return false;
    return true;
}

void ProfessionalViewForScreening::report(int index, bool selected, Button *btn)
{
    if (ProfessionalViewForScreeningDelegate *delegate = m_delegate.get())
        delegate->subProChosed(m_proId, index, 1, selected, btn, m_rowIndex);
}

void ProfessionalViewForScreening::labelTapped(Button *btn)
{
    // Turning a label on reports it and then rechecks the whole group. Turning it off clears the
    // group button first, since the group is no longer whole.
    if (!btn->isSelected()) {
        setOn(btn, true);
        report(btn->tag(), true, btn);
        setOn(m_btnLeft, allLabelsOn());
    } else {
        setOn(btn, false);
        setOn(m_btnLeft, false);
        report(btn->tag(), false, btn);
    }
}

void ProfessionalViewForScreening::groupTapped()
{
    // Every label follows the group button's new state and is reported, even one already in that
    // state, with the group button as btn.
    const bool on = !m_btnLeft->isSelected();
    setOn(m_btnLeft, on);
    for (Button *button : std::as_const(m_labels)) {
        setOn(button, on);
        report(button->tag(), on, m_btnLeft);
    }
}

void ProfessionalViewForScreening::changeBtnState(Button *btn)
{
    // btn is turned off too, even if it is not one of this view's buttons.
    setOn(m_btnLeft, false);
    if (btn)
        setOn(btn, false);
    for (Button *button : std::as_const(m_labels)) {
        setOn(button, false);
        report(button->tag(), false, btn);
    }
}

void ProfessionalViewForScreening::clearSelection()
{
    setOn(m_btnLeft, false);
    for (Button *button : std::as_const(m_labels))
        setOn(button, false);
}
