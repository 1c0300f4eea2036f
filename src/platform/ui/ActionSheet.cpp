/*
 * Builds the sheet from the stored titles and slides it up from the overlay's bottom edge. build
 * recreates everything, with the title and ordinary buttons in one group and cancel in another,
 * and places it for the current progress. layoutPanel moves the sheet as the overlay animates.
 * buttonTapped reports a tap once and starts the dismissal.
 */
#include "ActionSheet.h"

#include "BoxView.h"
#include "Button.h"
#include "Fonts.h"
#include "Label.h"
#include "TextMeasure.h"
#include "View.h"
#include "Window.h"

#include <cmath>

ActionSheet::ActionSheet(const QString &title, const QString &cancelButtonTitle,
                         const QString &destructiveButtonTitle, const QStringList &otherButtonTitles,
                         QWidget *parent)
    : DimmingOverlay(parent), m_title(title)
{
    // A null string means no such button, but an empty one still makes one. Example: destructive,
    // two others and cancel give indexes 0 to 3, with cancel at 3.
    if (!destructiveButtonTitle.isNull()) {
        m_destructiveIndex = 0;
        m_titles.append(destructiveButtonTitle);
    }
    m_titles.append(otherButtonTitles);
    if (!cancelButtonTitle.isNull()) {
        m_cancelIndex = int(m_titles.size());
        m_titles.append(cancelButtonTitle);
    }
}

int ActionSheet::addButtonWithTitle(const QString &title)
{
    m_titles.append(title);
    return int(m_titles.size()) - 1;
}

int ActionSheet::tag() const
{
    return View::tag(this);
}

void ActionSheet::setTag(int tag)
{
    View::setTag(this, tag);
}

void ActionSheet::showInView(QWidget *view)
{
    build();
    Window *window = view ? qobject_cast<Window *>(view->window()) : nullptr;
    showOverlay(window);
}

void ActionSheet::build()
{
    // The buttons and separators are children of the old sheet and go with it, so each build
    // starts afresh.
    delete m_sheet;
    m_buttons.clear();
    m_sheet = new QWidget(this);
    m_group = new BoxView(Style::panel, m_sheet);
    m_group->setCornerRadius(Style::cornerRadius);
    m_cancelGroup = nullptr;

    // Without a width yet, the sheet is laid out 375 wide.
    const qreal W = width() > 0 ? width() : 375;
    const qreal groupWidth = W - 2 * Style::margin;
    qreal y = 0;
    if (!m_title.isEmpty()) {
        auto *label = new Label(m_title, m_group);
        label->setFont(Fonts::system(Style::titleSize, 0.3));
        label->setTextColor(Style::titleText);
        label->setTextAlignment(Qt::AlignHCenter);
        label->setNumberOfLines(0);
        const qreal textHeight =
            TextMeasure::size(m_title, label->font(), QSizeF(groupWidth - 32, TextMeasure::unbounded))
                .height();
        const qreal h = std::max(Style::titleHeight, textHeight + 28);
        label->setGeometry(QRectF(16, 0, groupWidth - 32, h).toRect());
        y = h;
    }
    const QPixmap pressed = [] {
        QPixmap p(1, 1);
        p.fill(Style::pressed);
        return p;
    }();
    for (int i = 0; i < m_titles.size(); ++i) {
        const bool cancel = i == m_cancelIndex;
        BoxView *group = m_group;
        qreal *cursor = &y;
        qreal cancelY = 0;
        // Cancel gets its own group and cursor, so it never advances the main group's y.
        if (cancel) {
            m_cancelGroup = new BoxView(Qt::white, m_sheet);
            m_cancelGroup->setCornerRadius(Style::cornerRadius);
            group = m_cancelGroup;
            cursor = &cancelY;
        }
        auto *button = new Button(group);
        button->setTitle(m_titles[i]);
        button->setTitleFont(Fonts::system(Style::buttonSize, cancel ? 0.3 : 0));
        button->setTitleColor(i == m_destructiveIndex ? Style::destructiveText : Style::buttonText);
        button->setBackgroundImage(pressed, Button::Highlighted);
        button->setTag(i);
        // A separator tops each main-group button that has something above it. Example: a 44-point
        // title puts two buttons at 44 and 101, with separators at both, for a group height of
        // 158.
        if (*cursor > 0 && !cancel) {
            auto *line = new BoxView(Style::separatorColor, group);
            line->setGeometry(QRectF(0, *cursor, groupWidth, Style::separator).toAlignedRect());
        }
        button->setGeometry(QRectF(0, *cursor, groupWidth, Style::buttonHeight).toRect());
        *cursor += Style::buttonHeight;
        connect(button, &Button::clicked, this, [this, i] { buttonTapped(i); });
        m_buttons.append(button);
    }
    m_group->setGeometry(QRectF(Style::margin, 0, groupWidth, y).toRect());
    m_group->setVisible(y > 0);
    qreal bottom = y;
    if (m_cancelGroup) {
        // Continuing the example: cancel spans 166 to 223, one margin below, and the sheet is
        // ceil(223 + 8) = 231 tall. With an empty main group, cancel starts at 0.
        const qreal top = y > 0 ? y + Style::margin : 0;
        m_cancelGroup->setGeometry(QRectF(Style::margin, top, groupWidth, Style::buttonHeight).toRect());
        bottom = top + Style::buttonHeight;
    }
    m_sheet->resize(int(W), int(std::ceil(bottom + Style::margin)));
    m_sheet->show();
    layoutPanel(progress());
}

QRect ActionSheet::panelRect() const
{
    return m_sheet ? m_sheet->geometry() : QRect();
}

void ActionSheet::layoutPanel(qreal progress)
{
    if (!m_sheet)
        return;
    // build sizes the sheet to width(), so its own call here passes this check; nothing is rebuilt
    // while dismissing.
    if (m_sheet->width() != width() && width() > 0 && !isDismissing()) {
        build(); // the window's width decides the groups' width
        return;
    }
    const int h = m_sheet->height();
    // Progress 0 hides the sheet below the bottom edge and 1 shows it whole. Example: height 667,
    // sheet 231 and progress 0.5 give y 551.
    m_sheet->move(0, int(height() - h * std::clamp(progress, 0.0, 1.0)));
}

void ActionSheet::dimmedAreaTapped()
{
    // Without a cancel button, taps on the dimmed area are ignored.
    if (m_cancelIndex >= 0)
        buttonTapped(m_cancelIndex);
}

void ActionSheet::buttonTapped(int index)
{
    // Later taps, including ones during the slide-out, report nothing.
    if (m_answered || isDismissing())
        return;
    m_answered = true;
    emit clickedButtonAtIndex(this, index);
    dismissWithClickedButtonIndex(index, true);
}

void ActionSheet::dismissWithClickedButtonIndex(int index, bool animated)
{
    m_answered = true;
    dismissOverlay(animated, [this, index] { emit didDismissWithButtonIndex(this, index); });
}
