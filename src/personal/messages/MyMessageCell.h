#pragma once

#include "MessageRowCell.h"

#include "kit/ui/Palette.h"

class Label;

// A row of the messages hub: the title, a line under it (plain rows) or the "官方" tag and its
// text (official rows), and the "NEW" badge while the server reports news of the row's kind.
class MyMessageCell : public MessageRowCell
{
    Q_OBJECT
public:
    struct Style : MessageRowCell::Style
    {
        static constexpr qreal fontSize = 15;
        static constexpr qreal smallFontSize = 12;
        static constexpr QSizeF tagSize{25, 15};
        static constexpr qreal tagTop = 40;
        static constexpr QSizeF badgeSize{30, 20};
        static constexpr qreal badgeRadius = 8;
        static inline const QColor title = Qt::black;
        static inline const QColor tagBackground = QColor::fromRgbF(0.09f, 0.584f, 0.824f);
        static inline const QColor badge = Palette::linkRed;
        static inline const QString tag = QStringLiteral("官方");
        static inline const QString badgeText = QStringLiteral("NEW");
    };
    enum IconType
    {
        Plain = 0,
        Official = 1,
    };

    explicit MyMessageCell(const QString &reuseIdentifier, QWidget *parent = nullptr);

    Label *myMessage_titleName() const { return m_titleName; }
    Label *myMessage_text() const { return m_text; }
    Label *myMessage_iconTitle() const { return m_iconTitle; }
    Label *myMessage_iconText() const { return m_iconText; }
    Label *myMessage_newLabel() const { return m_newLabel; }

    int iconType() const { return m_iconType; }
    void setIconType(int type);

protected:
    void layoutContentView() override;

private:
    Label *m_titleName = nullptr;
    Label *m_text = nullptr;
    Label *m_iconTitle = nullptr;
    Label *m_iconText = nullptr;
    Label *m_newLabel = nullptr;
    int m_iconType = Plain;
};
