/*
 * Holds every colour, size and text of the task screen and its rows as static members.
 * KTaskViewController, KTaskCell and KCustomProgress read them, and the row sizes fit together in
 * a 70 pt row as KTaskCell's layout traces.
 */
#pragma once

#include "kit/ui/Palette.h"
#include "platform/ui/SystemPalette.h"

#include <QColor>
#include <QString>

// Colours, sizes and texts of the task list and its rows.
struct TaskStyle
{
    static inline const QString title = QStringLiteral("塔墨任务");
    static inline const QString emptyText = QStringLiteral("暂时没有任务");
    static inline const QString backGlyph = QStringLiteral("<");
    // Used for both back button colours.
    static inline const QColor backColor = Qt::red;
    // A light grey of about 239 of 255 in each channel.
    static inline const QColor background = QColor::fromRgbF(0.937f, 0.937f, 0.937f);
    // Must be the same for registerCellClass and dequeueReusableCell.
    static inline const QString cellID = QStringLiteral("taskCell");

    // ---- Rows
    static constexpr qreal rowHeight = 70;
    static constexpr qreal iconLeft = 15;
    // In a 70 pt row this leaves the icon 50 tall.
    static constexpr qreal iconInset = 10; // above and below
    static constexpr qreal iconWidth = 50;
    static constexpr int iconFontSize = 40;
    static constexpr qreal titleGap = 20;
    static constexpr qreal titleMinWidth = 50;
    static constexpr qreal titleTop = 15;
    // Also the height of the count and the description.
    static constexpr qreal lineHeight = 20;
    static constexpr int titleFontSize = 15;
    // Used both after the title and after the bar.
    static constexpr qreal barGap = 10;
    static constexpr qreal barWidth = 50;
    static constexpr qreal barHeight = 10;
    static constexpr qreal countWidth = 30;
    static constexpr int countFontSize = 12;
    // The description ends at w - 70, 5 pt left of the button, which starts at w - 65.
    static constexpr qreal contentRightInset = 70;
    // The icon bottom at 60 less 25 puts the description at y 35, where the title (15 to 35) ends.
    static constexpr qreal contentAboveIconBottom = 25;
    static constexpr int contentFontSize = 12;
    static constexpr qreal buttonWidth = 45;
    static constexpr qreal buttonHeight = 22;
    static constexpr qreal buttonRight = 20;
    static constexpr int buttonFontSize = 13;
    static constexpr qreal buttonCorner = 2;
    static inline const QColor contentGrey{173, 173, 173};
    static inline const QColor buttonTitle{226, 59, 75};
    // Colour of the button's title while pressed.
    static inline const QColor buttonPressed = SystemPalette::midGrey;
    // The same grey as contentGrey at half alpha, for the separator.
    static inline const QColor lineGrey{173, 173, 173, 128};

    // ---- Progress bar
    static constexpr qreal progressBorder = 1;
    // Shared by the bar's border, its fill and the count text.
    static inline const QColor progressColour = Palette::rosePink;
};
