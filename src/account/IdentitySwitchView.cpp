/*
 * Draws a subject picker panel: a small "^" glyph on top, a white area below it, and one bordered
 * button per subject title in four columns. At creation, the subject marked is the one whose title
 * equals the stored professional name. A tap moves the mark and reports the tapped position's
 * subject id to the delegate. The layout is redone on every resize.
 */
#include "IdentitySwitchView.h"

#include "AccountSubjects.h"
#include "core/common/CommonHelper.h"
#include "platform/ui/BoxView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenMetrics.h"

IdentitySwitchView::IdentitySwitchView(const QStringList &selectedMajors, bool isLogined, QWidget *parent)
    : ImageView(parent), m_titles(AccountSubjects::screenOrderTitles()), m_isLogined(isLogined)
{
    Q_UNUSED(selectedMajors);
    // Only the stored professional name counts as selected, so a title is marked only when it
    // equals that name exactly.
    m_selectedMajors = {CommonHelper::stringWithUserProfesional()};
    m_glyph = new Label(QStringLiteral("^"), this);
    m_glyph->setFont(Fonts::icon(Style::glyphSize));
    m_glyph->setTextColor(Qt::white);
    m_glyph->setTextAlignment(Qt::AlignHCenter);
    m_area = new BoxView(Qt::white, this);
    for (int i = 0; i < m_titles.size(); ++i) {
        auto *button = new Button(m_area);
        // Tags are 1-based screen positions. They are turned into subject ids only when a button
        // is tapped.
        button->setTag(i + 1);
        button->setTitle(m_titles.at(i));
        button->setTitleFont(Fonts::system(Style::fontSize));
        button->setCornerRadius(Style::radius);
        button->setBorder(Style::border, Style::borderGrey);
        mark(button, m_selectedMajors.contains(m_titles.at(i)));
        connect(button, &Button::clicked, this, &IdentitySwitchView::tapped);
        m_buttons << button;
    }
}

void IdentitySwitchView::resizeEvent(QResizeEvent *event)
{
    ImageView::resizeEvent(event);
    layoutPanel();
}

void IdentitySwitchView::layoutPanel()
{
    m_glyph->setGeometry(QRectF(0, 0, width(), Style::glyphHeight).toRect());
    m_area->setGeometry(QRectF(0, Style::areaTop, width(), height() - Style::areaTop).toRect());
    // The width comes from the screen, not the panel. With W = 375, w = (375 - 80) / 4 = 73.75,
    // and column 3 spans from 10 + 93.75 * 3 = 291.25 to 365.
    const qreal w = (ScreenMetrics::W() - 80) / Style::columns;
    for (int i = 0; i < m_buttons.size(); ++i) {
        const int row = i / Style::columns;
        const int column = i % Style::columns;
        // The buttons are children of the area, which starts 10 down, so areaTop is subtracted.
        // Row 0 therefore sits at 30 inside the area, which is 40 from the panel top.
        m_buttons.at(i)->setGeometry(QRectF(Style::left + (w + Style::gap) * column,
                                            Style::top + Style::rowStep * row - Style::areaTop, w,
                                            Style::buttonHeight)
                                         .toRect());
    }
}

void IdentitySwitchView::mark(Button *button, bool marked)
{
    button->setBackgroundColor(marked ? Style::marked : QColor(Qt::white));
    button->setTitleColor(marked ? QColor(Qt::white) : Style::plainText);
}

void IdentitySwitchView::tapped(Button *button)
{
    // The delegate is told to remove the panel before the new subject is reported.
    if (m_delegate)
        m_delegate->removeMySele();
    // Each button is unmarked except the tapped one, so exactly one stays marked.
    for (Button *other : m_buttons)
        mark(other, other == button);
    if (m_delegate)
        m_delegate->clickDetermine(QString::number(AccountSubjects::subjectIdAtPosition(button->tag())),
                                   QString());
}
