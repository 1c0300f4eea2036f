#pragma once

#include <QColor>

// The application's named colours. Style tables and skins take their colours from here, so one
// shade is written once; a value that differs in the last digit (0.69 grey and 176 grey, say)
// is a colour of its own.
struct Palette
{
    // ---- The five skin colours, in the skin chooser's order.
    // The application's red ("e60044"): the default skin, the sign-in bar, badges.
    static inline const QColor themeRed{230, 0, 68};
    // "ea535d": a skin, the skin alert's strip and confirm button.
    static inline const QColor coralRed{234, 83, 93};
    // "ef858c": a skin, agreement links.
    static inline const QColor rosePink{239, 133, 140};
    // "2b71b8": a skin.
    static inline const QColor oceanBlue{43, 113, 184};
    // "52c3f1": a skin, the new-content dot.
    static inline const QColor skyBlue{82, 195, 241};

    // ---- Accents
    // Back glyphs, selected titles, the loading bar, search field borders.
    static inline const QColor accentRed = QColor::fromRgbF(0.902f, 0.012f, 0.267f);
    // Links of the sign-in screens and the identity chooser's marks.
    static inline const QColor linkRed{255, 0, 0};
    // Default background of plain pink buttons and the cancel row of share panels.
    static inline const QColor buttonPink = QColor::fromRgbF(0.937f, 0.522f, 0.549f);
    // The text counter of text views and the subject picker's panel.
    static inline const QColor salmon{233, 112, 122};
    // Near-white texts and glyphs on red and pink grounds.
    static inline const QColor textOnAccent = QColor::fromRgbF(0.996f, 0.953f, 0.969f);

    // ---- Greys
    // Light grey of page and panel backgrounds.
    static inline const QColor pageGrey = QColor::fromRgbF(0.969f, 0.973f, 0.973f);
    // Form backgrounds and the container tab bar.
    static inline const QColor formGrey{235, 235, 235};
    // Bar glyphs and texts, captions and thin lines.
    static inline const QColor barGrey = QColor::fromRgbF(0.69f, 0.69f, 0.69f);
    // Secondary texts, glyphs and disabled buttons.
    static inline const QColor hintGrey{176, 176, 176};
    // Field and value texts.
    static inline const QColor valueGrey{144, 144, 144};
    // Titles and body texts.
    static inline const QColor textGrey = QColor::fromRgbF(0.412f, 0.404f, 0.404f);
    // Dark texts of choosers.
    static inline const QColor darkText{58, 58, 58};

    // A colour as the six lower-case hex digits skins are stored with ("e60044").
    static QString hexDigits(const QColor &color) { return color.name(QColor::HexRgb).mid(1); }
};
