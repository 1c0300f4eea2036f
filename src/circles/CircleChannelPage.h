#pragma once

#include "ArtCircleSearchCellModel.h"

#include <QWidget>

#include <functional>
#include <memory>

class ArtCirclePageVC;

// One channel of the circles tab: the page of one circle, known by its name (the view mark).
// The tab makes its pages through a maker set at start-up.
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
