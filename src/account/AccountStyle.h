#pragma once

#include "kit/ui/Palette.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class Button;
class PublicController;
class QWidget;

// Colours and bar look shared by the account screens (sign-in, registration, password reset and
// change, phone binding, account safety, the subject choices).
struct AccountStyle
{
    // Bar title text and the dark grey of form labels and subject titles.
    static inline const QColor titleText = Palette::textGrey;
    // The back glyph "<" of every account bar.
    static inline const QColor backGlyph = Palette::accentRed;
    // Form backgrounds and separators.
    static inline const QColor formGrey = Palette::formGrey;
    // Field texts and the disabled look of placeholders.
    static inline const QColor fieldText = Palette::valueGrey;
    // Glyph grey of the sign-in fields' left views and the titles of picker buttons.
    static inline const QColor glyphGrey = Palette::barGrey;
    // Captions and lines of the quick sign-in and the agreement line.
    static inline const QColor lightGrey = QColor(170, 170, 170);
    // Links ("立即注册", "忘记密码").
    static inline const QColor linkRed = Palette::linkRed;
    // Buttons of the password and phone screens.
    static inline const QColor pinkButton{233, 111, 121};
    // Row borders of the password and phone screens.
    static inline const QColor rowBorder{225, 225, 225};
    // Agreement link colour.
    static inline const QColor agreementPink = Palette::rosePink;
    // Marked subject, confirm button of the first-sign-in subject choice.
    static inline const QColor subjectRed = QColor::fromRgbF(0.902f, 0.137f, 0.267f);
    static inline const QColor subjectPlain = Palette::pageGrey;

    // Seconds a toast of the account screens stays.
    static constexpr double toastSeconds = 0.7;

    // The bar of every pushed or presented account screen: the title in titleText, the back glyph
    // "<" in backGlyph, no right button, no dot.
    static void applyBar(PublicController *screen, const QString &title);
    static constexpr qreal formButtonRadius = 5;
    // A form button with a white title on background pictures by state: stem + "-1.png" normal,
    // "-2.png" highlighted, "-3.png" disabled ("按钮", "获取验证码按钮"); corner radius 5.
    static Button *makePictureButton(QWidget *parent, const QRectF &frame, const QString &title,
                                     const QFont &font, const QString &stem);
};
