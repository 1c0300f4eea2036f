#pragma once

#include "kit/pager/BottomView.h"
#include "platform/ui/scroll/ScrollView.h"

#include "../../platform/ui/scroll/ScrollTestSupport.h"

#include <QPainter>
#include <QTest>

// Pages that count their loads and draw a few cards, and finger drags for the pagers.
namespace PagerTestSupport {

class CountingPage : public BottomView
{
public:
    int loads = 0;
    void loadViewData() override { ++loads; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(rect(), QColor(0xf7, 0xf8, 0xf8));
        const QString name = bottomDict().value(QStringLiteral("Name")).toString();
        for (int row = 0; row < 4; ++row) {
            const QRectF card(10, 10 + row * 90, width() - 20, 80);
            painter.setPen(Qt::NoPen);
            painter.setBrush(Qt::white);
            painter.drawRoundedRect(card, 6, 6);
            painter.setBrush(QColor(0xef, 0x85, 0x8c));
            painter.drawRoundedRect(QRectF(card.x() + 10, card.y() + 10, 60, 60), 4, 4);
            painter.setPen(QColor(0x5d, 0x5b, 0x5c));
            painter.drawText(QRectF(card.x() + 82, card.y() + 14, card.width() - 92, 22), Qt::AlignLeft,
                             QStringLiteral("%1 · 第%2条").arg(name).arg(row + 1));
            painter.setPen(QColor(0x90, 0x90, 0x90));
            painter.drawText(QRectF(card.x() + 82, card.y() + 42, card.width() - 92, 22), Qt::AlignLeft,
                             QStringLiteral("今天的练习作品，欢迎大家点评"));
        }
    }
};

// Drags through the window, releases and waits for rest as the scroll views' tests do.
using ScrollTestSupport::drag;
using ScrollTestSupport::release;
using ScrollTestSupport::waitForRest;

} // namespace PagerTestSupport
