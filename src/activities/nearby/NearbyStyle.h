#pragma once

#include "kit/ui/Palette.h"
#include "platform/ui/SystemPalette.h"

#include <QColor>
#include <QString>

// Colours, sizes, times and texts of the nearby-users screen, its filter panel and name cards.
struct NearbyStyle
{
    // ---- Screen
    static inline const QColor background{23, 23, 27};
    static inline const QColor barText = Qt::white;
    static inline const QString title = QStringLiteral("周边艺友");
    static inline const QString backGlyph = QStringLiteral("<");
    static constexpr qreal radarLift = 64; // the radar's centre above the view's centre
    static constexpr qreal ownHeadSide = 80;
    static constexpr qreal ownHeadBorder = 5;
    static constexpr double radarCycle = 1; // seconds for the four frames
    static inline const QString radarFrame = QStringLiteral("zbbg0%1");

    // ---- Timing (seconds)
    static constexpr double radarAtLeast = 2; // the radar runs this long before the entrance
    static constexpr double searchLimit = 15; // no fix or no list by then: the search ends
    static constexpr double panelSlide = 0.3;
    static constexpr double entrance = 2.0;
    static constexpr double gestureThrow = 0.25;
    static constexpr double buttonThrow = 0.5;
    static constexpr double toastShort = 2;
    static constexpr double toastLong = 3;
    static constexpr double popAfterOne = 1;
    static constexpr double popAfterTwo = 2;
    static constexpr double popAfterThree = 3;

    // ---- Texts
    static inline const QString locateFailed = QStringLiteral("定位失败");
    static inline const QString noData = QStringLiteral("没有数据");
    static inline const QString searchTimedOut = QStringLiteral("搜索超时");
    static inline const QString nobodyFound = QStringLiteral("没有搜索到艺友");
    static inline const QString noMoreUsers = QStringLiteral("已经没有更多用户!");

    // ---- Filter panel
    static inline const QColor girlsRow{236, 133, 141};
    static inline const QColor boysRow{81, 195, 241};
    static inline const QColor allRow{232, 83, 94};
    static constexpr qreal panelRowInset = 10;
    static constexpr qreal panelRowGap = 5;
    static constexpr qreal panelRowRadius = 5;
    static constexpr qreal panelFontSize = 14;
    static constexpr qreal panelGlyphSide = 20;
    static constexpr qreal panelGlyphSize = 18;
    static constexpr qreal panelGlyphShift = -20;
    static constexpr qreal panelBottom = 84; // the panel's top above the screen's bottom

    // ---- Stack
    static constexpr qreal cardInset = 20; // a card's side is W - 2 * cardInset
    static constexpr qreal entranceScale = 0.3;
    static constexpr qreal glyphFade = 20;  // points of drag that show a glyph fully
    static constexpr qreal throwSlack = 10; // a card edge beyond its resting place by more throws
    static constexpr qreal bigGlyphSize = 120;
    static inline const QColor likeGlyph = Palette::linkRed;
    static inline const QColor ignoreGlyph = Qt::black;
    static inline const QString likeText = QStringLiteral("@");
    static inline const QString ignoreText = QStringLiteral("ø");
    static constexpr qreal buttonSide = 60;
    static constexpr qreal buttonEdge = 50;
    static constexpr qreal buttonFromBottom = 90 + 64;
    static constexpr qreal buttonGlyphSize = 22;
    static inline const QColor buttonGround = Qt::white;
    static inline const QColor buttonOff = Palette::hintGrey;

    // ---- Name card
    static inline const QColor cardPink = Palette::rosePink;
    static inline const QColor levelGreen{142, 196, 60};
    static inline const QColor cardBase = SystemPalette::midGrey;
    static inline const QColor cardText = Qt::white;
    static constexpr qreal cardRadius = 10;
    static constexpr qreal backStripOne = 0.3;
    static constexpr qreal backStripTwo = 0.5;
    static constexpr qreal headBorder = 3;
    static constexpr qreal loveOpacity = 0.5;
    static inline const QString pinGlyph = QStringLiteral("Ÿ");
    static inline const QString unknownPlace = QStringLiteral("未知星球!");
    static inline const QString defaultHead = QStringLiteral("defaultHead.png");

    // ---- Blur behind the head
    static constexpr int blurShrink = 12;
    static inline const QColor blurShade{0, 0, 0, 140};
};
