#pragma once

#include "TrendsView.h"
#include "circles/CircleChannelPage.h"

#include <QPointer>

class ArtCirclePageVC;

// The circles tab's channel for one circle: the circle's themes (a TrendsView filling the page),
// whose rows open their pages on the tab and whose header opens the circle's introduction.
class CircleThemesPage : public CircleChannelPage, public TrendsViewDelegate
{
    Q_OBJECT
public:
    // The circle's ID comes from the circle cache by its name (none when the cache lacks it).
    CircleThemesPage(const QRect &frame, const QString &viewMark, ArtCirclePageVC *tab);

    void LoadView() override;
    void loadData() override;
    std::shared_ptr<ArtCircleSearchCellModel> acscm() const override;
    TrendsView *trendsView() const { return m_trends; }

    // TrendsViewDelegate
    void ArtBriefIntroductionControllerClick(const QVariantMap &circle) override;

private:
    QPointer<ArtCirclePageVC> m_tab;
    TrendsView *m_trends = nullptr;
};
