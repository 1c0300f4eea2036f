/*
 * Builds a pushed screen, with the bottom bar hidden, showing the fixed not-yet-open message above
 * the detail text it was built with. The back glyph pops it.
 */
#include "LaterScreen.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"

LaterScreen::LaterScreen(const QString &title, const QString &detail, QObject *parent)
    : PublicController(parent), m_title(title), m_detail(detail)
{
    setHidesBottomBarWhenPushed(true);
}

void LaterScreen::viewDidLoad()
{
    PublicController::viewDidLoad();
    SetNavStateTitle(m_title, QStringLiteral("<"), QString(), false);
    View::setBackgroundColor(view(), Style::background);
    // On a view 375 wide, the labels get 375 minus twice the 20 margin, which is 335.
    const qreal width = view()->width() - 2 * Style::margin;

    auto *message = new Label(notYetText(), view());
    message->setGeometry(QRectF(Style::margin, Style::top, width, Style::messageHeight).toRect());
    message->setFont(Fonts::system(Style::messageFontSize));
    message->setTextColor(Style::text);
    message->setTextAlignment(Qt::AlignHCenter);

    // Placed directly under the message: the message takes y 40 to 70, and the detail takes 70 to
    // 150.
    auto *detail = new Label(m_detail, view());
    detail->setGeometry(
        QRectF(Style::margin, Style::top + Style::messageHeight, width, Style::detailHeight).toRect());
    detail->setFont(Fonts::system(Style::detailFontSize));
    detail->setTextColor(Style::text);
    detail->setTextAlignment(Qt::AlignHCenter);
    detail->setNumberOfLines(0);
}

void LaterScreen::NavButtonClick(Button *sender)
{
    // Only the left-tagged button pops; a null sender or a screen without a navigation controller
    // does nothing.
    if (sender && sender->tag() == kLeftTag && navigationController())
        navigationController()->popViewController(true);
}
