#pragma once

#include "kit/ui/Palette.h"
#include "platform/ui/BoxView.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QStringList>

class Button;
class Label;

// Receives the subject panel's answer.
class ProfessionalChoiceChooseDelegate
{
public:
    virtual ~ProfessionalChoiceChooseDelegate() = default;
    // The user cancelled.
    virtual void removeSelf() = 0;
    // The user confirmed; the chosen subject names (at most one in single-choice mode).
    virtual void backChooseData(const QStringList &data) = 0;
};

// The pop-up subject panel "专业选择": the eight subjects as buttons (tag + 1 is the subject's
// "SubjectID"), "取消" and "确定". Single or multiple choice; a chosen subject cannot be taken
// back by tapping it again. Can be preset from a text of subject numbers.
class ProfessionalChoiceChoose : public BoxView
{
    Q_OBJECT
public:
    struct Style
    {
        static inline const QColor panel = Palette::salmon;
        static inline const QColor line = Palette::barGrey;
        static inline const QColor divider = QColor::fromRgbF(0.81176f, 0.81176f, 0.81176f);
        static inline const QColor subjectText = Palette::darkText;
        static inline const QColor chosen{220, 0, 53};
        static constexpr qreal radius = 5;
        static constexpr qreal titleTop = 5;
        static constexpr qreal barHeight = 50;
        static constexpr qreal titleFontSize = 21;
        static constexpr qreal subjectFontSize = 16;
        static constexpr qreal inset = 15;
        static constexpr qreal columnGap = 30;
        static constexpr int columns = 3;
    };
    static constexpr int kCancelTag = 200;
    static constexpr int kDetermineTag = 201;

    explicit ProfessionalChoiceChoose(const QRect &frame, QWidget *parent = nullptr);

    // The eight subjects in "SubjectID" order.
    static QStringList dataArr();

    bool SingeChose() const { return m_single; }
    void setSingeChose(bool single) { m_single = single; }
    void setDelegate(ProfessionalChoiceChooseDelegate *delegate) { m_delegate = delegate; }
    ProfessionalChoiceChooseDelegate *delegate() const { return m_delegate; }

    // Preselects from a text whose characters at even positions are subject numbers 1 to 8.
    void setingSelectedProfessionals(const QString &text);
    // A subject tap.
    void buttonClick(Button *button);
    // "取消" (tag 200) or "确定" (tag 201).
    void professionalClick(Button *button);

    Label *topProfessionalView() const { return m_title; }
    Button *cancelButton() const { return m_cancel; }
    Button *determineButton() const { return m_determine; }
    QList<Button *> subjectButtons() const { return m_subjects; }
    QMap<QString, QString> chooseData() const { return m_chooseData; }
    QStringList backDataArr() const { return m_backDataArr; }
    Button *selectBtn() const { return m_selectBtn; }

private:
    void build();
    void markChosen(Button *button, bool chosen);

    QMap<QString, QString> m_chooseData;
    QStringList m_backDataArr;
    QPointer<Button> m_selectBtn;
    BoxView *m_professionalBackView = nullptr;
    Label *m_title = nullptr;
    Button *m_cancel = nullptr;
    Button *m_determine = nullptr;
    QList<Button *> m_subjects;
    bool m_single = false;
    ProfessionalChoiceChooseDelegate *m_delegate = nullptr;
};
