#pragma once

#include "ExamStyle.h"
#include "ExamSubjectiveListModel.h"

#include "platform/ui/scroll/TableViewCell.h"

class Label;

// A paper row: a round mark on the left (the score or "未做" of an objective paper, a pencil for a
// subjective one), the paper's name, and on an objective row a tick coloured by whether it is done.
class ExamListTableViewCell : public TableViewCell
{
    Q_OBJECT
public:
    struct Style
    {
        static inline const QString reuseIdentifier = QStringLiteral("KExamCell");
        static constexpr qreal rowHeight = 70;
        static constexpr QRectF circleFrame{20, 10, 50, 50};
        static constexpr qreal circleRadius = 25;
        static constexpr qreal titleLeft = 80;
        static constexpr qreal objectiveTitleRoom = 150; // the title is W - this wide
        static constexpr qreal subjectiveTitleRoom = 90;
        static constexpr qreal markWidth = 50;
        static constexpr qreal textSize = 17;
        static constexpr qreal glyphSize = 22;
        static inline const QColor doneGround = ExamStyle::pink;
        static inline const QColor openGround = ExamStyle::grey;
        static inline const QColor title = ExamStyle::grey;
        static inline const QString notDone = QStringLiteral("未做");
        static inline const QString subjectiveGlyph = QStringLiteral("^");
        static inline const QString doneGlyph = QStringLiteral("J");
    };

    explicit ExamListTableViewCell(const QString &reuseIdentifier = Style::reuseIdentifier,
                                   QWidget *parent = nullptr);

    void setESLModel(const ExamSubjectiveListModel &model);

    Label *circleLabel() const { return m_circle; }
    Label *titleLabel() const { return m_title; }
    Label *markLabel() const { return m_mark; }

private:
    Label *m_circle;
    Label *m_title;
    Label *m_mark;
};
