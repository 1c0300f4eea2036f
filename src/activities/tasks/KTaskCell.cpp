/*
 * Lays out one task row by hand inside the cell's content view. The constructor makes the labels,
 * progress bar, button and separator once. setTaskModel copies the task, fills those views and
 * lays them out again, because a reused cell gets new text. layoutContentView places everything
 * from the cell's size and the title's measured width, and the button hands the stored task copy
 * to the weak delegate.
 */
#include "KTaskCell.h"

#include "KCustomProgress.h"
#include "TaskStyle.h"

#include "platform/ui/BoxView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"

#include <QFontMetricsF>

KTaskCell::KTaskCell(const QString &reuseIdentifier, QWidget *parent) : TableViewCell(reuseIdentifier, parent)
{
    // Rows do not highlight when tapped; only the button acts.
    setSelectionStyle(SelectionStyle::None);
    m_icon = new Label(contentView());
    m_icon->setFont(Fonts::icon(TaskStyle::iconFontSize));
    m_icon->setTextAlignment(Qt::AlignCenter);
    m_title = new Label(contentView());
    m_title->setFont(Fonts::system(TaskStyle::titleFontSize));
    m_title->setTextColor(Qt::black);
    m_progress = new KCustomProgress(contentView());
    m_count = new Label(contentView());
    m_count->setFont(Fonts::system(TaskStyle::countFontSize));
    m_count->setTextColor(TaskStyle::progressColour);
    m_content = new Label(contentView());
    m_content->setFont(Fonts::system(TaskStyle::contentFontSize));
    m_content->setTextColor(TaskStyle::contentGrey);
    m_button = new Button(contentView());
    m_button->setTitleFont(Fonts::system(TaskStyle::buttonFontSize));
    m_button->setTitleColor(TaskStyle::buttonTitle);
    m_button->setTitleColor(TaskStyle::buttonPressed, Button::Highlighted);
    m_button->setCornerRadius(TaskStyle::buttonCorner);
    m_button->setBorder(1, TaskStyle::contentGrey);
    connect(m_button, &Button::clicked, this, [this] {
        // The delegate is held weakly, so a click after it is gone does nothing; the task passed
        // is the copy from the last setTaskModel.
        if (auto *delegate = m_delegate.get())
            delegate->TaskCellBtnClick(m_task);
    });
    m_line = new BoxView(contentView());
    m_line->setBackgroundColor(TaskStyle::lineGrey);
}

void KTaskCell::setTaskModel(const KTaskModel &task)
{
    m_task = task;
    // Without a glyph or a colour the row shows no icon.
    const bool icon = task.hasIcon();
    m_icon->setText(icon ? task.iconGlyph() : QString());
    m_icon->setTextColor(icon ? task.iconColour() : QColor(Qt::transparent));
    m_title->setText(task.MissionName);
    // The counter depends on MaxTime alone, not on IsHaveMaxTime; a zero maximum hides the bar and
    // count, which keep a previous task's values while hidden.
    const bool counted = task.MaxTime != 0;
    m_progress->setVisible(counted);
    m_count->setVisible(counted);
    if (counted) {
        m_progress->setProgress(task.MaxTime, task.MyTime);
        // For MyTime 3 and MaxTime 5 the count reads "3/5" and the bar is three fifths full.
        m_count->setText(QStringLiteral("%1/%2").arg(task.MyTime).arg(task.MaxTime));
    }
    m_content->setText(task.Content);
    m_button->setTitle(task.ButtonText);
    // Enabled on every fill because a reused cell may carry a button left disabled.
    m_button->setEnabled(true);
    // Layout runs again since the title width depends on the new name.
    layoutContentView();
}

void KTaskCell::layoutContentView()
{
    TableViewCell::layoutContentView();
    const qreal w = width();
    const qreal h = height();
    // In a 70 pt row the icon is the rect (15, 10, 50, 50), so icon.right() is 65 and
    // icon.bottom() is 60.
    const QRectF icon(TaskStyle::iconLeft, TaskStyle::iconInset, TaskStyle::iconWidth,
                      h - 2 * TaskStyle::iconInset);
    m_icon->setGeometry(icon.toRect());
    // The title widens to a longer name on one line; the bar and count follow its right edge.
    const qreal nameWidth = QFontMetricsF(m_title->font()).horizontalAdvance(m_title->text());
    // For a name 64.3 pt wide the title starts at x 85, is 65 wide and ends at 150; a name under
    // 50 pt still gets 50.
    const QRectF title(icon.right() + TaskStyle::titleGap, TaskStyle::titleTop,
                       qMax(TaskStyle::titleMinWidth, std::ceil(nameWidth)), TaskStyle::lineHeight);
    m_title->setGeometry(title.toRect());
    // Continuing the example: the bar is centred on the title's middle (y 25), at (160, 20, 50,
    // 10), and the count sits at x 220, y 15.
    const QRectF bar(title.right() + TaskStyle::barGap, title.center().y() - TaskStyle::barHeight / 2,
                     TaskStyle::barWidth, TaskStyle::barHeight);
    m_progress->setGeometry(bar.toRect());
    m_count->setGeometry(QRectF(bar.right() + TaskStyle::barGap,
                                title.center().y() - TaskStyle::lineHeight / 2, TaskStyle::countWidth,
                                TaskStyle::lineHeight)
                             .toRect());
    // The description sits at y 35, just under the title, and on a 375 pt row is 220 wide, ending
    // at 305; qMax keeps the width from going negative on very narrow rows.
    m_content->setGeometry(QRectF(title.left(), icon.bottom() - TaskStyle::contentAboveIconBottom,
                                  qMax<qreal>(0, w - TaskStyle::contentRightInset - title.left()),
                                  TaskStyle::lineHeight)
                               .toRect());
    // The button is centred vertically: on a 375 pt row x is 375 - 20 - 45 = 310 and y is (70 -
    // 22) / 2 = 24.
    m_button->setGeometry(QRectF(w - TaskStyle::buttonRight - TaskStyle::buttonWidth,
                                 (h - TaskStyle::buttonHeight) / 2, TaskStyle::buttonWidth,
                                 TaskStyle::buttonHeight)
                              .toRect());
    // A 1 pt separator along the bottom edge, starting under the title rather than at the row's
    // left edge.
    m_line->setGeometry(QRectF(title.left(), h - 1, w - title.left(), 1).toRect());
}
