/*
 * Builds a fixed-width panel from the stored title, message and button titles and shows it
 * centred, fading in with the overlay's progress. build recreates the panel from scratch each
 * time. The setters rebuild only once a panel exists, so changes made after show() appear at once.
 * visualOrder decides where buttons sit, apart from their indexes, and buttonTapped reports a tap
 * once and dismisses.
 */
#include "AlertView.h"

#include "BoxView.h"
#include "Button.h"
#include "Fonts.h"
#include "Label.h"
#include "TextMeasure.h"
#include "View.h"

#include <cmath>

AlertView::AlertView(const QString &title, const QString &message, const QString &cancelButtonTitle,
                     const QStringList &otherButtonTitles, QWidget *parent)
    : DimmingOverlay(parent), m_title(title), m_message(message)
{
    // A null cancel title means no cancel button; an empty one still makes one at index 0.
    if (!cancelButtonTitle.isNull()) {
        m_titles.append(cancelButtonTitle);
        m_cancelIndex = 0;
    }
    m_titles.append(otherButtonTitles);
}

void AlertView::setTitle(const QString &title)
{
    m_title = title;
    // The label exists only after build, so before show() the new title just waits.
    if (m_titleLabel)
        build();
}

void AlertView::setMessage(const QString &message)
{
    m_message = message;
    if (m_messageLabel)
        build();
}

int AlertView::addButtonWithTitle(const QString &title)
{
    m_titles.append(title);
    if (m_panel)
        build();
    return int(m_titles.size()) - 1;
}

void AlertView::setCancelButtonIndex(int index)
{
    // An index outside the current buttons clears the cancel button: with two buttons, 2 or -5
    // both give -1.
    m_cancelIndex = index >= 0 && index < m_titles.size() ? index : -1;
    if (m_panel)
        build();
}

int AlertView::tag() const
{
    return View::tag(this);
}

void AlertView::setTag(int tag)
{
    View::setTag(this, tag);
}

void AlertView::show()
{
    build();
    showOverlay();
}

QList<int> AlertView::visualOrder() const
{
    // Two buttons sit side by side with cancel on the left; stacked ones end with cancel.
    QList<int> order;
    const int n = int(m_titles.size());
    if (n == 2) {
        // With two buttons cancel goes on the left: cancel 1 gives {1, 0}, and cancel 0 or none
        // gives {0, 1}. Otherwise, for example three buttons with cancel 0, the order is {1, 2,
        // 0}.
        order = m_cancelIndex == 1 ? QList<int>{1, 0} : QList<int>{0, 1};
        return order;
    }
    for (int i = 0; i < n; ++i) {
        if (i != m_cancelIndex)
            order.append(i);
    }
    if (m_cancelIndex >= 0)
        order.append(m_cancelIndex);
    return order;
}

void AlertView::build()
{
    // Deleting the old panel takes its labels, buttons and separators with it.
    delete m_panel;
    m_buttons.clear();
    m_separators.clear();
    m_panel = new BoxView(Style::panel, this);
    m_panel->setCornerRadius(Style::cornerRadius);
    m_titleLabel = new Label(m_title, m_panel);
    m_titleLabel->setFont(Fonts::system(Style::titleSize, 0.3));
    m_titleLabel->setTextAlignment(Qt::AlignHCenter);
    m_titleLabel->setNumberOfLines(0);
    m_messageLabel = new Label(m_message, m_panel);
    m_messageLabel->setFont(Fonts::system(Style::messageSize));
    m_messageLabel->setTextAlignment(Qt::AlignHCenter);
    m_messageLabel->setNumberOfLines(0);
    for (int i = 0; i < m_titles.size(); ++i) {
        auto *button = new Button(m_panel);
        button->setTitle(m_titles[i]);
        button->setTitleColor(Style::buttonText);
        button->setTitleFont(Fonts::system(Style::buttonSize, i == m_cancelIndex ? 0.3 : 0));
        button->setBackgroundImage(
            [] {
                QPixmap pressed(1, 1);
                pressed.fill(Style::pressed);
                return pressed;
            }(),
            Button::Highlighted);
        button->setTag(i);
        connect(button, &Button::clicked, this, [this, i] { buttonTapped(i); });
        m_buttons.append(button);
    }
    const qreal textWidth = Style::width - 2 * Style::padding;
    const QSizeF titleSize = m_title.isEmpty() ? QSizeF()
                                               : TextMeasure::size(m_title, m_titleLabel->font(),
                                                                   QSizeF(textWidth, TextMeasure::unbounded));
    const QSizeF messageSize =
        m_message.isEmpty()
            ? QSizeF()
            : TextMeasure::size(m_message, m_messageLabel->font(), QSizeF(textWidth, TextMeasure::unbounded));
    // Text is stacked from the top: y = 20 + title + 4 + message + 20 when both are set, and the
    // gap is left out when either is empty.
    qreal y = Style::textTop;
    m_titleLabel->setGeometry(QRectF(Style::padding, y, textWidth, titleSize.height()).toRect());
    y += titleSize.height();
    if (!m_title.isEmpty() && !m_message.isEmpty())
        y += Style::titleMessageGap;
    m_messageLabel->setGeometry(QRectF(Style::padding, y, textWidth, messageSize.height()).toRect());
    y += messageSize.height() + Style::textBottom;

    const QList<int> order = visualOrder();
    auto separator = [this](QRectF r) {
        auto *line = new BoxView(Style::separatorColor, m_panel);
        line->setGeometry(r.toAlignedRect());
        m_separators.append(line);
    };
    // Two buttons share one row, 135 wide each, under one full-width separator and split by a
    // vertical one at x 135.
    if (order.size() == 2) {
        separator(QRectF(0, y, Style::width, Style::separator));
        const qreal half = Style::width / 2;
        m_buttons[order[0]]->setGeometry(QRectF(0, y, half, Style::buttonHeight).toRect());
        m_buttons[order[1]]->setGeometry(QRectF(half, y, half, Style::buttonHeight).toRect());
        separator(QRectF(half, y, Style::separator, Style::buttonHeight));
        y += Style::buttonHeight;
    } else {
        for (int index : order) {
            // Stacked buttons each get a full-width separator above them and a full row of 44.
            separator(QRectF(0, y, Style::width, Style::separator));
            m_buttons[index]->setGeometry(QRectF(0, y, Style::width, Style::buttonHeight).toRect());
            y += Style::buttonHeight;
        }
    }
    // Example: 100 points of text plus two stacked buttons gives a panel ceil(188) = 188 tall.
    m_panel->resize(int(Style::width), int(std::ceil(y)));
    m_panel->show();
    layoutPanel(progress());
}

QRect AlertView::panelRect() const
{
    return m_panel ? m_panel->geometry() : QRect();
}

void AlertView::layoutPanel(qreal progress)
{
    if (!m_panel)
        return;
    const QSize size = m_panel->size();
    // Centred in the overlay: at 375 by 667, a 270 by 188 panel lands at (52, 239).
    m_panel->move((width() - size.width()) / 2, (height() - size.height()) / 2);
    // Fades in and out with progress, clamped to 0..1.
    View::setAlpha(m_panel, std::clamp(progress, 0.0, 1.0));
}

void AlertView::buttonTapped(int index)
{
    // Once answered, or already leaving, further taps report nothing.
    if (m_answered || isDismissing())
        return;
    m_answered = true;
    emit clickedButtonAtIndex(this, index);
    dismissWithClickedButtonIndex(index, true);
}

void AlertView::dismissWithClickedButtonIndex(int index, bool animated)
{
    // Set here too, so a dismissal from code blocks taps still arriving.
    m_answered = true;
    dismissOverlay(animated, [this, index] { emit didDismissWithButtonIndex(this, index); });
}
