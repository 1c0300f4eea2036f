#pragma once

#include "CircleChannelPage.h"
#include "CircleRequests.h"
#include "RDN_ContainerView.h"
#include "composer/PostComposing.h"
#include "composer/ThemePoster.h"
#include "core/shell/TabRootController.h"
#include "kit/ui/Palette.h"
#include "platform/kits/MapKit.h"

#include <QPointer>

#include <optional>

// The circles tab's root ("艺圈"): themes in circles, questions and public rating under a
// three-segment control. The themes segment is the channel container, one channel per circle of
// the user's bar list, kept in step with the server's circle list ("2060"). The left bar button
// opens the side drawer, the right one composes; swipes move the tab (opening the drawer from the
// left edge).
class ArtCirclePageVC : public TabRootController,
                        public RDN_ContainerViewOwner,
                        public RDN_ContainerViewDelegate,
                        public PostedViewControllerDelegate
{
    Q_OBJECT
public:
    struct Style
    {
        static constexpr qreal segmentInset = 150;
        static constexpr qreal navigationHeight = 64;
        static constexpr qreal chromeHeight = navigationHeight + 49;
        static inline const QColor background = Palette::pageGrey;
        static inline const QString drawerGlyph = QStringLiteral("N");
        static inline const QString composeGlyph = QStringLiteral("M");
        static constexpr double valueMissingSeconds = 1.0;
        static constexpr double failureSeconds = 1.0;
        static constexpr double transportSeconds = 0.3;
        static inline const QString loadFailed = QStringLiteral("加载失败，请在好网络环境下重试");
        static inline const QString actionFailed = QStringLiteral("操作失败，请在好网络环境下重试");
    };

    explicit ArtCirclePageVC(QObject *parent = nullptr);
    ~ArtCirclePageVC() override;

    // How channel pages are made; set at start-up.
    static void setChannelPageMaker(CircleChannelPage::Maker maker);
    static bool hasChannelPageMaker();

    // From the "ClubList" of a fresh circle list: the bar list takes the circles in server order
    // that the user did not move out of the bar; the later list keeps only the circles that still
    // exist. Both are stored.
    void extractArrsAndSave(const QVariantList &clubList);

    qint64 segmentIndex() const { return m_segmentIndex; }
    RDN_ContainerView *containerView() const { return m_container; }
    QWidget *answerView() const { return m_answerView; }
    QWidget *scoreView() const { return m_scoreView; }
    QList<CircleChannelPage *> pages() const;
    CircleChannelPage *viewTheme() const { return m_viewTheme; }
    std::optional<QString> selectedTabTitleID() const { return m_selectedTabTitleID; }
    bool showEditView() const { return m_showEditView; }
    // The first position of the run and its place, once known.
    bool fristLocation() const { return m_fristLocation; }
    GeoCoordinate fristMyLocation() const { return m_fristMyLocation; }
    QString address() const { return m_address; }

    // The circle header of a channel page: the circle's introduction.
    void ArtBriefIntroductionControllerClick(const std::shared_ptr<ArtCircleSearchCellModel> &record);

    void NavButtonClick(Button *sender) override;
    void changeNavgationRightButton(bool compose);
    void segClick(int index);

    // RDN_ContainerViewOwner
    QString selectedTabTitle() const override { return m_selectedTabTitle; }
    void setShowEditView(bool open) override { m_showEditView = open; }
    void hiddenTabbar(bool hidden) override;
    void createView() override;
    void openCircleSearch() override;
    void openCircleCreation() override;

    // RDN_ContainerViewDelegate
    QList<QWidget *>
    rdn_ContainerView_updateContainerViewLayoutWithTitlesArr(RDN_ContainerView *container,
                                                             const QStringList &titles) override;
    void rdn_ContainerView_loadContentForCurrentView(RDN_ContainerView *container, QWidget *page,
                                                     qint64 index) override;

    // PostedViewControllerDelegate: uploads the post in the background.
    void releaseMessage(const PostedModelPtr &model) override;
    ThemePoster *poster() const { return m_poster; }
    // The thin upload bar across the top of the tab.
    QWidget *progressBar() const { return m_progressBar; }
    ViewController *composer() const { return m_composer; }

    // The answer to the circle list.
    void requestFinished(const CircleRequests::CircleListResult &result);
    // No reply came back.
    void requestFailed();

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    bool composeRule() const;
    // The themes segment came into view: reloads a stale circle list, builds a missing container.
    void themesShown();
    void sendClubList();
    void dropPending();
    // Handles what every answer has in common; true when the answer is a success to go on with.
    bool answered(const CircleRequests::TabOutcome &outcome);
    void pageBecameCurrent(CircleChannelPage *page);
    void startFirstPosition();
    void pushScreen(ViewController *screen);
    void openComposer();
    void createProgress();
    void showProgress(bool shown, double progress);

    qint64 m_segmentIndex = 0;
    QStringList m_titles;
    QList<QPointer<CircleChannelPage>> m_pages;
    QPointer<RDN_ContainerView> m_container;
    QPointer<QWidget> m_answerView;
    QPointer<QWidget> m_scoreView;
    QString m_currentCircleTitle;
    QString m_selectedTabTitle;
    std::optional<QString> m_selectedTabTitleID;
    QPointer<CircleChannelPage> m_viewTheme;
    bool m_showEditView = false;
    bool m_needRefreshEditView = false;
    CircleRequests *m_listRequests = nullptr;
    bool m_fristLocation = false;
    GeoCoordinate m_fristMyLocation;
    QString m_address;
    QPointer<ViewController> m_composer;
    ThemePoster *m_poster = nullptr;
    QPointer<QWidget> m_progressBar;
};
