#pragma once

#include "platform/ui/scroll/TableViewCell.h"

class BoxView;
class RoundImageView;

// The look the two message rows share: a white container filling the cell with the round notice
// picture on its left; the rows put their texts to its right, from textLeft on.
class MessageRowCell : public TableViewCell
{
    Q_OBJECT
public:
    struct Style
    {
        static constexpr qreal rowHeight = 70;
        static constexpr qreal inset = 10;
        static constexpr qreal textLeft = 70;
        static constexpr qreal headRadius = 25;
        static constexpr qreal lineHeight = 25;
        static inline const QColor container = Qt::white;
        static inline const QString picture = QStringLiteral("系统提示头像.png");
    };

    explicit MessageRowCell(const QString &reuseIdentifier, QWidget *parent = nullptr);

    RoundImageView *myMessage_headPortrait() const { return m_head; }

protected:
    // Where the texts go: the container.
    QWidget *container() const;
    void layoutContentView() override;

private:
    BoxView *m_container = nullptr;
    RoundImageView *m_head = nullptr;
};
