/*
 * Wraps a TrendsView that fills the whole page and passes the page's load calls straight to it.
 * The TrendsView gets the circle ID found by the page's name, this page as its delegate and the
 * tab as its screen. The view's header-picture tap reaches the tab as a search cell model.
 */
#include "CircleThemesPage.h"

#include "circles/ArtCirclePageVC.h"
#include "circles/RDN_ContainerView.h"

CircleThemesPage::CircleThemesPage(const QRect &frame, const QString &viewMark, ArtCirclePageVC *tab)
    : CircleChannelPage(frame, viewMark), m_tab(tab),
      m_trends(new TrendsView(QRect(QPoint(0, 0), frame.size()), viewMark,
                              RDN_ContainerView::getClubIDWithClubName(viewMark), this))
{
    m_trends->setDelegate(this);
    m_trends->setScreen(tab);
}

void CircleThemesPage::LoadView()
{
    m_trends->LoadView();
}

void CircleThemesPage::loadData()
{
    m_trends->loadData();
}

std::shared_ptr<ArtCircleSearchCellModel> CircleThemesPage::acscm() const
{
    const QVariantMap circle = m_trends->acscm();
    // The map stays empty until the circle record has arrived, and in that state no model is
    // built.
    return circle.isEmpty() ? nullptr : ArtCircleSearchCellModel::ArtCircleSearchCellModelWithDict(circle);
}

void CircleThemesPage::ArtBriefIntroductionControllerClick(const QVariantMap &circle)
{
    if (m_tab)
        m_tab->ArtBriefIntroductionControllerClick(
            ArtCircleSearchCellModel::ArtCircleSearchCellModelWithDict(circle));
}
