#pragma once

#include "MyAttentionModel.h"

#include "kit/ui/Palette.h"
#include "platform/ui/scroll/TableViewCell.h"

#include <QColor>

class Label;
class RoundImageView;

// A row of a follows or fans list: round head, name, a sex mark with the age beside it on the
// sex's colour, the level, then identity, grade (students only) and subject.
class MyAttentionCellView : public TableViewCell
{
    Q_OBJECT
public:
    struct Style
    {
        static inline const QColor text = Palette::barGrey;
        static inline const QColor divider = Palette::barGrey;
        static inline const QColor onMark = Qt::white;
        static inline const QColor female = QColor::fromRgbF(0.957f, 0.604f, 0.616f);
        static inline const QColor male = QColor::fromRgbF(0.0f, 0.694f, 0.933f);
        static inline const QColor level = QColor::fromRgbF(0.62f, 0.796f, 0.298f);
        static inline const QString placeholder = QStringLiteral("系统提示头像.png");
        static inline const QString femaleMark = QStringLiteral("‡");
        static inline const QString maleMark = QStringLiteral("·");
        static constexpr qreal nameFontSize = 15;
        static constexpr qreal sexFontSize = 12;
        static constexpr qreal smallFontSize = 13;
        static constexpr qreal infoFontSize = 14;
        static constexpr qreal headLeft = 15;
        static constexpr qreal headInset = 8;
        static constexpr qreal gap = 10;
        static constexpr qreal top = 12;
        static constexpr qreal lineHeight = 18;
        static constexpr qreal markWidth = 20;
        static constexpr qreal infoWidth = 40;
        static constexpr qreal nameMaxWidth = 150;
    };

    explicit MyAttentionCellView(const QString &reuseIdentifier = QStringLiteral("cell"),
                                 QWidget *parent = nullptr);

    // Fills the row; nothing more for no model.
    void reloadDataWithModel(const MyAttentionModel *model);
    void clearViewData();
    // Whole years for a "yyyy-MM-dd" birthday on the calendar's today; 0 for other text.
    static int ageWithDateOfBirth(const QString &birthday);
    // The texts of the tables, empty beyond their ends.
    static QString identityName(const QString &userType);
    static QString gradeName(const QString &grade);
    static QString subjectName(const QString &subjectId);

    RoundImageView *head() const { return m_head; }
    Label *nameLabel() const { return m_name; }
    Label *sexLabel() const { return m_sex; }
    Label *ageLabel() const { return m_age; }
    Label *levelLabel() const { return m_level; }
    Label *identityLabel() const { return m_identity; }
    Label *gradeLabel() const { return m_grade; }
    Label *subjectLabel() const { return m_subject; }

private:
    Label *createLblWithFont(qreal size);

    RoundImageView *m_head = nullptr;
    Label *m_name = nullptr;
    Label *m_sex = nullptr;
    Label *m_age = nullptr;
    Label *m_level = nullptr;
    Label *m_identity = nullptr;
    Label *m_grade = nullptr;
    Label *m_subject = nullptr;
    QWidget *m_bottomLine = nullptr;
};
