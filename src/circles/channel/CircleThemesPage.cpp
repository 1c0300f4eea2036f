#include "CircleThemesPage.h"

#include "circles/ArtCirclePageVC.h"
#include "circles/RDN_ContainerView.h"
#include "themes/model/QDFrame.h"

CircleThemesPage::CircleThemesPage(const QRect &frame, const QString &viewMark, ArtCirclePageVC *tab)
    : CircleChannelPage(frame, viewMark), m_tab(tab),
      m_trends(new TrendsView(QRect(QPoint(0, 0), frame.size()), viewMark,
                              RDN_ContainerView::getClubIDWithClubName(viewMark), this))
{
    m_trends->setDelegate(this);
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
    return circle.isEmpty() ? nullptr : ArtCircleSearchCellModel::ArtCircleSearchCellModelWithDict(circle);
}

void CircleThemesPage::TrendsImgHeadClick(const QString &userID, const QString &userName)
{
    if (m_tab)
        m_tab->TrendsImgHeadClick(userID, userName);
}

void CircleThemesPage::TrendsImageClick(const QStringList &pictures, int index, const QStringList &themeIDs)
{
    if (m_tab)
        m_tab->TrendsImageClick(pictures, index, themeIDs);
}

void CircleThemesPage::TrendsGuangGaoClick(const std::shared_ptr<QDFrame> &row, int advertIndex)
{
    if (m_tab && row)
        m_tab->TrendsGuangGaoClick(row->qdDataModel().QD_AdverList, advertIndex);
}

void CircleThemesPage::TrendsDoubleImageClickCell(const QStringList &pictures, int index)
{
    if (m_tab)
        m_tab->TrendsDoubleImageClickCell(pictures, index);
}

void CircleThemesPage::TrendsAdvClickWithUrl(const QString &url, const QString &title)
{
    if (m_tab)
        m_tab->TrendsAdvClickWithUrl(url, title);
}

void CircleThemesPage::TrendsTableCellClick(const QString &themeID)
{
    if (m_tab)
        m_tab->TrendsTableCellClick(themeID);
}

void CircleThemesPage::OpenButtonClick(const QString &themeID, int tag, const std::shared_ptr<QDFrame> &row)
{
    if (!m_tab || !row)
        return;
    const QDDataModel &model = row->qdDataModel();
    m_tab->OpenButtonClick(themeID, tag,
                           ThemeUnderAction{themeID, model.QD_UserID.toString(), model.QD_MediaType,
                                            model.QD_Content, model.QD_MediaList});
}

void CircleThemesPage::ArtBriefIntroductionControllerClick(const QVariantMap &circle)
{
    if (m_tab)
        m_tab->ArtBriefIntroductionControllerClick(
            ArtCircleSearchCellModel::ArtCircleSearchCellModelWithDict(circle));
}
