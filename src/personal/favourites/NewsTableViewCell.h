#pragma once

#include "NewsFrame.h"

#include "kit/ui/Palette.h"
#include "platform/ui/scroll/TableViewCell.h"

class BoxView;
class Label;

// A news row: its title, the publisher and the date, and a rule along the bottom. The frame's
// rectangles are applied as they are; nothing is measured here.
class NewsTableViewCell : public TableViewCell
{
    Q_OBJECT
public:
    struct Style
    {
        static constexpr qreal titleSize = 20;
        static constexpr qreal smallSize = 12;
        static inline const QColor title = Palette::textGrey;
        static inline const QColor small = Palette::barGrey;
        static inline const QColor line = Palette::barGrey;
    };

    explicit NewsTableViewCell(const QString &identifier, QWidget *parent = nullptr);

    void setNewsFrame(const NewsFrame &frame);
    const NewsFrame &newsFrame() const { return m_frame; }

    Label *NC_Title() const { return m_title; }
    Label *NC_PublisherName() const { return m_publisher; }
    Label *NC_CreateDate() const { return m_date; }
    BoxView *NC_Line() const { return m_line; }

private:
    void settingNewsFrame();
    void settingNewsData();

    NewsFrame m_frame;
    Label *m_title = nullptr;
    Label *m_publisher = nullptr;
    Label *m_date = nullptr;
    BoxView *m_line = nullptr;
};
