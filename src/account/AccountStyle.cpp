/*
 * Applies the shared account look. A bar is set up through the screen's SetNavStateTitle, and a
 * form button gets its title, colour, radius and three state pictures in one call.
 */
#include "AccountStyle.h"

#include "core/base/PublicController.h"
#include "platform/resources/ImageNamed.h"
#include "platform/ui/Button.h"

void AccountStyle::applyBar(PublicController *screen, const QString &title)
{
    // A null screen is ignored, so callers need no check of their own.
    if (!screen)
        return;
    screen->SetNavStateTitle(title, titleText, QColor(), QStringLiteral("<"), backGlyph, QColor(), QString(),
                             QColor(), QColor(), false);
}

Button *AccountStyle::makePictureButton(QWidget *parent, const QRectF &frame, const QString &title,
                                        const QFont &font, const QString &stem)
{
    auto *button = new Button(parent);
    // The float frame is rounded to whole pixels here, while the pictures below are made for the
    // unrounded size.
    button->setGeometry(frame.toRect());
    button->setTitle(title);
    button->setTitleColor(Qt::white);
    button->setTitleFont(font);
    button->setCornerRadius(formButtonRadius);
    // Rendered at twice the size so the pictures stay sharp on dense screens.
    const QSizeF size = frame.size();
    button->setBackgroundImage(ImageNamed::pixmap(stem + QStringLiteral("-1.png"), size, 2), Button::Normal);
    button->setBackgroundImage(ImageNamed::pixmap(stem + QStringLiteral("-2.png"), size, 2),
                               Button::Highlighted);
    button->setBackgroundImage(ImageNamed::pixmap(stem + QStringLiteral("-3.png"), size, 2),
                               Button::Disabled);
    return button;
}
