#pragma once

#include "kit/ui/Palette.h"
#include "platform/ui/Button.h"

#include <QList>

class Label;

// A white button with a text label on the left and an icon-font label on the right, their widths
// proportions of the button's width. The labels exist once the four-value setter has run; each
// further call adds another pair (screens call it once).
class QDLeftRightStrButton : public Button
{
    Q_OBJECT
public:
    struct Style
    {
        static constexpr qreal fontSize = 15;
        static inline const QColor leftText = Palette::hintGrey;
        static inline const QColor rightText{105, 103, 103}; // 0.412, 0.404, 0.404
    };

    explicit QDLeftRightStrButton(QWidget *parent = nullptr);

    void setLeftWidthProportion(double leftProportion, double rightProportion, double leftSpacing,
                                double rightSpacing);
    void setLeftLableFont(qreal leftSize, qreal rightSize, bool leftIsBold);

    Label *leftLable() const { return m_pairs.isEmpty() ? nullptr : m_pairs.last().left; }
    Label *rightLable() const { return m_pairs.isEmpty() ? nullptr : m_pairs.last().right; }

    double leftProportion = 0, rightProportion = 0, leftSpacing = 0, rightSpacing = 0;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void createQDLeftRightStrView();
    void layout();

    struct Pair
    {
        Label *left;
        Label *right;
        double leftProportion, rightProportion, leftSpacing, rightSpacing;
    };
    QList<Pair> m_pairs;
};
