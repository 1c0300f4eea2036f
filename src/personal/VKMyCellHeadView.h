#pragma once

#include "VKMyCellHead.h"

#include "kit/ui/Palette.h"

#include <QWidget>

#include <array>
#include <functional>

class Button;
class ImageView;
class Label;
class RoundImageView;

// The me tab's header: the skin picture with the round head, the level and points badges, its own
// top bar (drawer button, name, skin button) and the three counters (follows, fans, favourites).
// It only draws; taps go to the owner's callbacks.
class VKMyCellHeadView : public QWidget
{
    Q_OBJECT
public:
    struct Style
    {
        static constexpr qreal pictureHeight = 150;
        static constexpr qreal narrowPictureHeight = 118;
        // The counters' strip under the picture.
        static constexpr qreal belowPicture = 50;
        static constexpr qreal headDivisor = 2.2;
        static constexpr qreal badgeHeight = 18;
        static constexpr qreal levelWidth = 40;
        static constexpr qreal pointsWidth = 100;
        static constexpr qreal pointsPadding = 5;
        static constexpr qreal badgeTextSize = 14;
        static constexpr qreal counterTop = 6;
        static constexpr qreal counterHeight = 44;
        static constexpr qreal counterTextSize = 14;
        static constexpr qreal counterGlyphSize = 17;
        static constexpr qreal counterLine = 20;
        static constexpr qreal barTop = 20;
        static constexpr qreal barSide = 44;
        static constexpr qreal barGlyphSize = 22;
        static constexpr qreal titleSize = 20;
        static inline const QColor background = Qt::white;
        static inline const QColor levelBadge = QColor::fromRgbF(0.62f, 0.796f, 0.298f);
        static inline const QColor pointsText{0, 0, 255};
        static inline const QColor pointsBadge{255, 255, 255, 230};
        static inline const QColor counterGlyph = Palette::accentRed;
        static inline const QColor counterText = Palette::textGrey;
        static inline const QColor counterSeparator = Palette::barGrey;
        static inline const QString defaultPicture = QStringLiteral("我的-背景1.png");
        static inline const QString headPlaceholder = QStringLiteral("defaultHead.png");
        static inline const QString unnamed = QStringLiteral("用户名称");
        static inline const QString drawerGlyph = QStringLiteral("N");
        static inline const QString skinGlyph = QString(QChar(0x02DC));
    };
    enum BarTag
    {
        LeftBarTag = 100,
        RightBarTag = 200
    };

    // Picture height for the screen width: 118 up to 320 points, 150 above.
    static qreal pictureHeightFor(qreal width);
    // The whole header's height: 168 up to 320 points, 200 above.
    static qreal heightFor(qreal width);

    explicit VKMyCellHeadView(const QRect &frame, QWidget *parent = nullptr);

    // Redraws every text and picture from the model.
    void refreshDataWithModel(const VKMyCellHead &model);

    // 0 the picture, 1 the head.
    std::function<void(int)> tapBlock;
    // The counter's tag: 0 follows, 1 fans, 2 favourites.
    std::function<void(int)> attentionTabClickBlock;
    // 0 the left top button, 1 the right one.
    std::function<void(int)> navgationTapClickBlock;

    ImageView *backgroundImage() const { return m_background; }
    RoundImageView *headImage() const { return m_head; }
    Label *levelLabel() const { return m_level; }
    Label *pointsLabel() const { return m_points; }
    Label *titleLabel() const { return m_title; }
    Button *leftButton() const { return m_left; }
    Button *rightButton() const { return m_right; }
    Button *counterButton(int index) const { return m_counters.at(index).button; }
    Label *counterValue(int index) const { return m_counters.at(index).value; }
    Label *counterGlyph(int index) const { return m_counters.at(index).glyph; }
    Label *counterCaption(int index) const { return m_counters.at(index).caption; }

private:
    struct Counter
    {
        Button *button = nullptr;
        Label *glyph = nullptr;
        Label *caption = nullptr;
        Label *value = nullptr;
    };
    void buildPicture(qreal width, qreal pictureHeight);
    void buildCounters(qreal width, qreal pictureHeight);
    void buildBar(qreal width);
    void fitPointsBadge();
    Button *barButton(const QString &glyph, int tag, int index);
    void fire(const std::function<void(int)> &block, int argument) const;

    ImageView *m_background = nullptr;
    RoundImageView *m_head = nullptr;
    Label *m_level = nullptr;
    Label *m_points = nullptr;
    Label *m_title = nullptr;
    Button *m_left = nullptr;
    Button *m_right = nullptr;
    std::array<Counter, 3> m_counters;
};
