#pragma once

#include "VKMyCellHead.h"

#include "kit/ui/Palette.h"
#include "platform/ui/scroll/TableViewCell.h"

class Label;

// A row of the me tab's menu: glyph, title, arrow and, while the row has news, the "new" badge.
class VKMyCellView : public TableViewCell
{
    Q_OBJECT
public:
    struct Style
    {
        static constexpr qreal glyphSize = 20;
        static constexpr qreal titleSize = 14;
        static constexpr qreal arrowSize = 18;
        static constexpr qreal badgeTextSize = 13;
        static constexpr qreal badgeRadius = 10;
        static inline const QColor text = Palette::textGrey;
        static inline const QColor badge = Palette::accentRed;
        static inline const QString arrow = QStringLiteral(">");
        static inline const QString badgeText = QStringLiteral("new");
    };

    explicit VKMyCellView(const QString &reuseIdentifier, QWidget *parent = nullptr);

    void refreshData(const VKMyCell &row);

    Label *iconLabel() const { return m_icon; }
    Label *titleLabel() const { return m_title; }
    Label *arrowLabel() const { return m_arrow; }
    // Made on the first row with news; nullptr until then.
    Label *badgeLabel() const { return m_badge; }

private:
    Label *m_icon = nullptr;
    Label *m_title = nullptr;
    Label *m_arrow = nullptr;
    Label *m_badge = nullptr;
};
