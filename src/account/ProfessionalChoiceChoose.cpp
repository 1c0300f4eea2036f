/*
 * Builds a rounded panel with a title, a white grid of subject buttons and a two-button bar, and
 * tracks which subjects are chosen. Subject taps go to buttonClick, which colours the button,
 * stores its name in m_chooseData keyed by its tag and remembers it in m_selectBtn. In
 * single-choice mode, choosing another subject first clears the previous one.
 * setingSelectedProfessionals replays taps to preset the choice. The bar buttons go to
 * professionalClick, which hands the chosen names or a cancel to the delegate.
 */
#include "ProfessionalChoiceChoose.h"

#include "AccountStyle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"

ProfessionalChoiceChoose::ProfessionalChoiceChoose(const QRect &frame, QWidget *parent) : BoxView(parent)
{
    // Geometry must be set before build(), because the layout is computed from width() and
    // height().
    setGeometry(frame);
    build();
    setBackgroundColor(Style::panel);
    setCornerRadius(Style::radius);
}

QStringList ProfessionalChoiceChoose::dataArr()
{
    // A subject's position in this list is its button's tag, and buttonClick looks the name up
    // again by that tag, so the order decides which names are reported.
    return {QStringLiteral("舞蹈"), QStringLiteral("表演"), QStringLiteral("书法"), QStringLiteral("空乘"),
            QStringLiteral("美术"), QStringLiteral("音乐"), QStringLiteral("播音"), QStringLiteral("编导")};
}

void ProfessionalChoiceChoose::build()
{
    const qreal w = width();
    const qreal h = height();

    m_title = new Label(QStringLiteral("专业选择"), this);
    m_title->setBackgroundColor(Qt::white);
    m_title->setTextColor(AccountStyle::titleText);
    m_title->setFont(Fonts::system(Style::titleFontSize));
    m_title->setTextAlignment(Qt::AlignHCenter);
    m_title->setGeometry(QRectF(0, Style::titleTop, w, Style::barHeight).toRect());
    const qreal titleBottom = Style::titleTop + Style::barHeight;

    auto *topLine = new BoxView(Style::line, this);
    topLine->setGeometry(QRectF(0, titleBottom - 1, w, 1).toRect());

    m_professionalBackView = new BoxView(Qt::white, this);
    // The white area ends exactly where the 50-high button bar begins: 55 + (h - 105) = h - 50.
    m_professionalBackView->setGeometry(QRectF(0, titleBottom, w, h - 105).toRect());
    auto *bottomLine = new BoxView(Style::line, this);
    bottomLine->setGeometry(QRectF(0, titleBottom + h - 105 - 1, w, 1).toRect());

    auto makeBar = [this, w, h](const QString &title, int tag, qreal x) {
        auto *button = new Button(this);
        button->setTitle(title);
        button->setTag(tag);
        button->setBackgroundColor(Qt::white);
        button->setTitleColor(Style::line);
        button->setGeometry(QRectF(x, h - Style::barHeight, w / 2, Style::barHeight).toRect());
        connect(button, &Button::clicked, this, &ProfessionalChoiceChoose::professionalClick);
        return button;
    };
    m_cancel = makeBar(QStringLiteral("取消"), kCancelTag, 0);
    m_determine = makeBar(QStringLiteral("确定"), kDetermineTag, w / 2);
    auto *divider = new BoxView(Style::divider, this);
    divider->setGeometry(QRectF(w / 2 - 0.5, h - Style::barHeight, 1, Style::barHeight).toRect());

    // Three columns share the width less 90 (a 15 margin on each side and two 30 gaps). Three rows
    // share the area height h - 105 less four 15 insets, hence h - 165. For w = 300, c = 70, and
    // subject i = 4 sits in column 1, row 1 at x = 115.
    const qreal c = (w - 90) / Style::columns;
    const qreal d = (h - 165) / 3;
    const QStringList names = dataArr();
    for (int i = 0; i < names.size(); ++i) {
        auto *button = new Button(m_professionalBackView);
        button->setGeometry(QRectF(Style::inset + (c + Style::columnGap) * (i % Style::columns),
                                   Style::inset + (d + Style::inset) * (i / Style::columns), c, d)
                                .toRect());
        button->setTag(i);
        button->setTitle(names.at(i));
        button->setTitleFont(Fonts::system(Style::subjectFontSize));
        button->setTitleColor(Style::subjectText);
        button->setCornerRadius(Style::radius);
        connect(button, &Button::clicked, this, &ProfessionalChoiceChoose::buttonClick);
        m_subjects << button;
    }
}

void ProfessionalChoiceChoose::markChosen(Button *button, bool chosen)
{
    button->setTitleColor(chosen ? QColor(Qt::white) : Style::subjectText);
    button->setBackgroundColor(chosen ? Style::chosen : QColor(Qt::white));
    button->setSelected(chosen);
}

void ProfessionalChoiceChoose::buttonClick(Button *button)
{
    if (!button)
        return;
    // A tap on a different subject first drops the previous one from the map and from the look.
    // Tapping the same button skips this step.
    if (m_single && m_selectBtn && m_selectBtn != button) {
        m_chooseData.remove(QString::number(m_selectBtn->tag()));
        markChosen(m_selectBtn, false);
    }
    if (button->isSelected())
        return;
    markChosen(button, true);
    // Keys are the tag as text. With tags 0 to 7, string order equals tag order, so values() on
    // confirm lists the names in subject order.
    m_chooseData.insert(QString::number(button->tag()), dataArr().value(button->tag()));
    m_selectBtn = button;
}

void ProfessionalChoiceChoose::setingSelectedProfessionals(const QString &text)
{
    // Only even positions are read, so "2,5" presets subjects 2 and 5 (buttons 1 and 4).
    // Characters that are not digits 1 to 8 are skipped, and in single-choice mode the last valid
    // one wins.
    for (int i = 0; i < text.size(); i += 2) {
        const int n = text.at(i).digitValue();
        if (n >= 1 && n <= m_subjects.size())
            buttonClick(m_subjects.at(n - 1));
    }
}

void ProfessionalChoiceChoose::professionalClick(Button *button)
{
    // Without a delegate both bar buttons do nothing. Confirming does not close the panel; that is
    // left to the delegate.
    if (!button || !m_delegate)
        return;
    if (button->tag() == kCancelTag) {
        m_delegate->removeSelf();
        return;
    }
    if (button->tag() == kDetermineTag) {
        m_backDataArr = m_chooseData.values();
        m_delegate->backChooseData(m_backDataArr);
    }
}
