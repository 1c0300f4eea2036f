#pragma once

#include "ArtCircleSearchCellModel.h"

#include <QWidget>

#include <functional>
#include <memory>

class ArtCirclePageVC;
class Label;

// One channel of the circles tab: the page of one circle, known by its name (the view mark).
// The tab makes its pages through a maker, so the real circle page replaces the placeholder
// without the tab changing.
class CircleChannelPage : public QWidget
{
    Q_OBJECT
public:
    CircleChannelPage(const QRect &frame, const QString &viewMark, QWidget *parent = nullptr);

    QString getViewMark() const { return m_viewMark; }
    // Loads the page's first content (the page became the shown channel).
    virtual void LoadView() = 0;
    // Loads it again (after a theme of the page was deleted).
    virtual void loadData() = 0;
    // The circle record the page shows; nothing before its circle is known.
    virtual std::shared_ptr<ArtCircleSearchCellModel> acscm() const { return nullptr; }

    using Maker =
        std::function<CircleChannelPage *(const QRect &frame, const QString &viewMark, ArtCirclePageVC *tab)>;

private:
    QString m_viewMark;
};

// Stands in for a circle page until the circle page itself is built: the circle's name and a
// note that its themes come later.
class ChannelPlaceholderPage : public CircleChannelPage
{
    Q_OBJECT
public:
    struct Style
    {
        static constexpr qreal titleFontSize = 17;
        static constexpr qreal noteFontSize = 13;
        static constexpr int titleTop = 60;
        static constexpr int rowHeight = 30;
        static inline const QString note = QStringLiteral("该页面暂未开放");
    };

    ChannelPlaceholderPage(const QRect &frame, const QString &viewMark, QWidget *parent = nullptr);

    void LoadView() override { ++m_loads; }
    void loadData() override { ++m_loads; }
    // How often the page was asked to load.
    int loads() const { return m_loads; }

private:
    int m_loads = 0;
};
