#pragma once

#include "platform/ui/scroll/WeakDelegate.h"

#include <QColor>
#include <QList>
#include <QStringList>
#include <QVariantList>
#include <QWidget>

class Button;

class ProfessionalViewForScreeningDelegate
{
public:
    virtual ~ProfessionalViewForScreeningDelegate() = default;
    // A label of group proId turned on or off: index is the label's place in the group, type is
    // always 1, btn the button tapped (the group button for a whole-group tap), psvIndex the
    // group's row in the picker.
    virtual void subProChosed(const QString &proId, int index, int type, bool selected, Button *btn,
                              int psvIndex) = 0;
};

// One group of the label picker: the group button on the left and its label buttons in a framed
// box, laid out for the window's width; the view sizes itself.
class ProfessionalViewForScreening : public QWidget
{
    Q_OBJECT
public:
    struct Style
    {
        static constexpr qreal rowHeight = 40;
        static constexpr qreal labelWidth = 60;
        static constexpr qreal labelHeight = 30;
        static constexpr qreal slot = 55; // a label's share of the box when counting columns
        static constexpr qreal emptyBoxHeight = 50;
        static constexpr qreal border = 0.5;
        static constexpr qreal cornerRadius = 2;
        static constexpr int groupFontSize = 15;
        static constexpr int labelFontSize = 12;
        static inline const QColor off = QColor::fromRgbF(0.996f, 1.0f, 1.0f);
        static inline const QColor on = QColor::fromRgbF(0.89f, 0.133f, 0.271f);
        static inline const QColor groupTitle = QColor::fromRgbF(0.337f, 0.337f, 0.341f);
        static inline const QColor labelTitle = QColor::fromRgbF(0.651f, 0.655f, 0.659f);
        static inline const QColor lineGrey = QColor::fromRgbF(0.8f, 0.8f, 0.8f);
    };
    // The numbers of the layout rule for a window width: labels per row, their gap, the box.
    struct Grid
    {
        qreal groupWidth = 0;
        qreal boxWidth = 0;
        int perRow = 1;
        qreal gap = 0;
        static Grid forWidth(qreal windowWidth);
        int rows(int labels) const;
        qreal boxHeight(int labels) const;
    };

    // labels: {"LabelID", "LabelName"} records; selected: label IDs that start on (reported to
    // delegate as taps). rowIndex is the group's row in the picker.
    ProfessionalViewForScreening(const QString &name, const QString &proId, const QVariantList &labels,
                                 const QStringList &selected, int rowIndex,
                                 ProfessionalViewForScreeningDelegate *delegate, QWidget *parent = nullptr);

    QString proId() const { return m_proId; }
    int rowIndex() const { return m_rowIndex; }
    Button *btnLeft() const { return m_btnLeft; }
    QWidget *viewKuang() const { return m_viewKuang; }
    QList<Button *> labelButtons() const { return m_labels; }

    // Turns the group and every label off, reporting each label as deselected with btn.
    void changeBtnState(Button *btn);
    // Turns everything off without reporting (the picker's clear).
    void clearSelection();

private:
    void labelTapped(Button *btn);
    void groupTapped();
    void setOn(Button *btn, bool on);
    void report(int index, bool selected, Button *btn);
    bool allLabelsOn() const;

    QString m_proId;
    int m_rowIndex = 0;
    Button *m_btnLeft = nullptr;
    QWidget *m_viewKuang = nullptr;
    QList<Button *> m_labels;
    WeakDelegate<ProfessionalViewForScreeningDelegate> m_delegate;
};
