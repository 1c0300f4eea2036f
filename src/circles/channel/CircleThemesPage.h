#pragma once

#include "TrendsView.h"
#include "circles/CircleChannelPage.h"

#include <QPointer>

class ArtCirclePageVC;

// The circles tab's channel for one circle: the circle's themes (a TrendsView filling the page),
// whose row callbacks go to the tab.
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
    void TrendsImgHeadClick(const QString &userID, const QString &userName) override;
    void TrendsImageClick(const QStringList &pictures, int index, const QStringList &themeIDs) override;
    void TrendsGuangGaoClick(const std::shared_ptr<QDFrame> &row, int advertIndex) override;
    void TrendsDoubleImageClickCell(const QStringList &pictures, int index) override;
    void TrendsAdvClickWithUrl(const QString &url, const QString &title) override;
    void TrendsTableCellClick(const QString &themeID) override;
    void OpenButtonClick(const QString &themeID, int tag, const std::shared_ptr<QDFrame> &row) override;
    void ArtBriefIntroductionControllerClick(const QVariantMap &circle) override;

private:
    QPointer<ArtCirclePageVC> m_tab;
    TrendsView *m_trends = nullptr;
};
