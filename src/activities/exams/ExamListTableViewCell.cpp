/*
 * Draws one paper row of the test lists. The constructor sets the fixed look of the three labels.
 * setESLModel first blanks all three texts, since a dequeued cell may still show an earlier paper,
 * then lays them out against the screen width and fills them by paper kind.
 */
#include "ExamListTableViewCell.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenMetrics.h"

ExamListTableViewCell::ExamListTableViewCell(const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(reuseIdentifier, parent), m_circle(new Label(contentView())),
      m_title(new Label(contentView())), m_mark(new Label(contentView()))
{
    setSelectionStyle(SelectionStyle::None);
    m_circle->setCornerRadius(Style::circleRadius);
    m_circle->setTextColor(Qt::white);
    m_circle->setTextAlignment(Qt::AlignCenter);
    m_title->setFont(Fonts::system(Style::textSize));
    m_title->setTextColor(Style::title);
    m_title->setNumberOfLines(1);
    m_mark->setFont(Fonts::icon(Style::glyphSize));
    m_mark->setTextAlignment(Qt::AlignCenter);
}

void ExamListTableViewCell::setESLModel(const ExamSubjectiveListModel &model)
{
    m_circle->setText(QString());
    m_title->setText(QString());
    m_mark->setText(QString());
    const qreal width = ScreenMetrics::W();
    m_circle->setGeometry(Style::circleFrame.toRect());
    // An objective row keeps room for the tick on the right, so its title is narrower. On a
    // 375-wide screen the title is 375 − 150 = 225 wide, against 375 − 90 = 285 for a subjective
    // row.
    const qreal titleRoom = model.ESM_IsObjective ? Style::objectiveTitleRoom : Style::subjectiveTitleRoom;
    m_title->setGeometry(QRectF(Style::titleLeft, 0, width - titleRoom, Style::rowHeight).toRect());
    m_mark->setGeometry(QRectF(width - Style::markWidth, Style::circleFrame.top(), Style::markWidth,
                               Style::circleFrame.height())
                            .toRect());
    m_title->setText(model.ESM_PapersName);
    // A subjective row shows only the pencil glyph on the done colour and returns early, so its
    // tick label stays empty.
    if (!model.ESM_IsObjective) {
        m_circle->setFont(Fonts::icon(Style::glyphSize));
        m_circle->setBackgroundColor(Style::doneGround);
        m_circle->setText(Style::subjectiveGlyph);
        return;
    }
    const bool done = model.isDone();
    m_circle->setFont(Fonts::system(Style::textSize));
    m_circle->setBackgroundColor(done ? Style::doneGround : Style::openGround);
    m_circle->setText(done ? model.ESM_Fraction : Style::notDone);
    m_mark->setTextColor(done ? Style::doneGround : Style::openGround);
    m_mark->setText(Style::doneGlyph);
}
