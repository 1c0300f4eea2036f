/*
 * Draws a bar of four buttons side by side, three toggles with an open or closed glyph and a
 * search button, and routes their taps to the callback members. Only one toggle stays selected.
 * Each tap first resets every toggle's glyph and deselects the others, then flips the tapped one.
 * The search button calls sousuoClick without toggling anything. changeTypeString rewrites the
 * first button's label.
 */
#include "InstrictionalTopTypeView.h"

#include "InstructionalStyle.h"

#include "kit/ui/QDLeftRightStrButton.h"
#include "platform/ui/BoxView.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"

#include <QPalette>

namespace {
struct TopTypeButtonSpec
{
    qreal width;  // of the bar's width
    QString left; // the label; empty for the search button
    QString glyph;
    double leftPart, rightPart;
    qreal leftSpacing, rightSpacing; // of the first button's width
};
} // namespace

InstrictionalTopTypeView::InstrictionalTopTypeView(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    setGeometry(frame);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, InstructionalStyle::red); // covered by the buttons
    setPalette(palette);
    createInstrictionalTopTypeView();
}

void InstrictionalTopTypeView::createInstrictionalTopTypeView()
{
    const qreal W = width();
    const qreal H = height();
    const TopTypeButtonSpec specs[4] = {
        {4.0 / 13, QStringLiteral("筛选/全部"), InstructionalStyle::closedGlyph, 2.0 / 3, 1.0 / 3, 0.1, 0.05},
        {4.0 / 13, QStringLiteral("适合人群"), InstructionalStyle::closedGlyph, 2.0 / 3, 1.0 / 3, 0.1, 0.05},
        {3.0 / 13, QStringLiteral("排序"), InstructionalStyle::closedGlyph, 5.0 / 9, 4.0 / 9, 0.1, 0.1},
        {2.0 / 13, QString(), InstructionalStyle::searchGlyph, 0, 1, 0, 0},
    };
    // All insets are measured against the first button's width, so the three toggles share the
    // same spacing. With W = 390, w = 120, so the insets are 12 and 6 for the first two buttons
    // and 12 for the third.
    const qreal w = W * specs[0].width;
    qreal x = 0;
    // The separators are collected so they can be raised once every button exists. Each button
    // made later would otherwise lie above the separator before it.
    QList<QWidget *> separators;
    for (int i = 0; i < 4; ++i) {
        const TopTypeButtonSpec &spec = specs[i];
        auto *button = new QDLeftRightStrButton(this);
        button->setTag(typeTag + i);
        // The width shares add up to the whole bar. With W = 390 the buttons are 120, 120, 90 and
        // 60 wide, at x = 0, 120, 240 and 330.
        const qreal bw = W * spec.width;
        button->setGeometry(QRectF(x, 0, bw, H).toRect());
        button->setLeftWidthProportion(spec.leftPart, spec.rightPart, w * spec.leftSpacing,
                                       w * spec.rightSpacing);
        if (i < 3) {
            button->setLeftLableFont(12, 10, false);
            button->leftLable()->setFont(Fonts::boldSystem(12));
            button->leftLable()->setTextAlignment(Qt::AlignCenter);
            button->leftLable()->setTextColor(InstructionalStyle::secondaryText);
            button->leftLable()->setText(spec.left);
        } else {
            button->setLeftLableFont(0, 20, false);
        }
        button->rightLable()->setTextAlignment(Qt::AlignCenter);
        button->rightLable()->setTextColor(InstructionalStyle::secondaryText);
        button->rightLable()->setText(spec.glyph);
        connect(button, &Button::clicked, this, [this, button] { selectClick(button); });
        button->show();
        m_buttons[i] = button;
        x += bw;
        // Only the first three buttons get a separator after them. Each is 1 wide, centred on the
        // shared edge and inset 5 from the top and bottom.
        if (i < 3) {
            auto *separator = new BoxView(Qt::black, this);
            separator->setGeometry(QRectF(x - 0.5, 5, 1, H - 10).toRect());
            separator->show();
            separators << separator;
        }
    }
    // Over the edges of both neighbours.
    for (QWidget *separator : separators)
        separator->raise();
}

QDLeftRightStrButton *InstrictionalTopTypeView::button(int tag) const
{
    const int index = tag - typeTag;
    // A tag outside the four buttons gives nullptr.
    return index >= 0 && index < 4 ? m_buttons[index] : nullptr;
}

void InstrictionalTopTypeView::selectClick(QDLeftRightStrButton *button)
{
    const int tag = button->tag();
    // The reset leaves the tapped button's own selected state alone, so the toggle below can flip
    // it.
    clearButtonicon(tag);
    if (tag == sousuoTag) {
        if (sousuoClick)
            sousuoClick();
        return;
    }
    const bool selected = !button->isSelected();
    button->setSelected(selected);
    button->rightLable()->setText(selected ? InstructionalStyle::openedGlyph
                                           : InstructionalStyle::closedGlyph);
    button->rightLable()->setTextColor(selected ? InstructionalStyle::openGlyph
                                                : InstructionalStyle::secondaryText);
    // typeTag goes to typeClick, renqunTag to renqunClick and any other tag to paixuClick. An
    // unset callback is skipped.
    const auto &callback = tag == typeTag ? typeClick : tag == renqunTag ? renqunClick : paixuClick;
    if (callback)
        callback(this, selected);
}

void InstrictionalTopTypeView::clearButtonicon(int tag)
{
    // Only the three toggles are reset; the search button's glyph is left alone.
    for (int i = 0; i < 3; ++i) {
        QDLeftRightStrButton *button = m_buttons[i];
        button->rightLable()->setText(InstructionalStyle::closedGlyph);
        button->rightLable()->setTextColor(InstructionalStyle::secondaryText);
        if (button->tag() != tag)
            button->setSelected(false);
    }
}

void InstrictionalTopTypeView::changeTypeString(const QString &text)
{
    // For the text "x" the first button reads "筛选/x".
    m_buttons[0]->leftLable()->setText(QStringLiteral("筛选/%1").arg(text));
}
