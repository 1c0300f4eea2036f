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

class AlertView;
#include "kit/share/QDShareView.h"

// What the tab needs of a theme row that a row action was taken on.
struct ThemeUnderAction
{
    QString themeId;
    QString userId; // the author
    QString mediaType;
    QString content;
    QVariantList mediaList;
};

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
        static constexpr double doneSeconds = 0.5;
        static inline const QString loadFailed = QStringLiteral("加载失败，请在好网络环境下重试");
        static inline const QString actionFailed = QStringLiteral("操作失败，请在好网络环境下重试");
        static inline const QString reported = QStringLiteral("已举报");
        static inline const QString deleted = QStringLiteral("已删除");
        static inline const QString deleteTitle = QStringLiteral("提示");
        static inline const QString deleteQuestion = QStringLiteral("确定删除该主题?");
        // The icon font's flag and trash glyphs (the trash is U+2126, not the Greek U+03A9).
        static inline const QString reportGlyph = QStringLiteral("\u2030");
        static inline const QString deleteGlyph = QStringLiteral("\u2126");
        // Adverts without an address open this public search page (the "advertFallbackUrl"
        // setting replaces it).
        static inline const QString advertFallback = QStringLiteral("https://www.baidu.com/");
    };
    enum RowAction
    {
        LikeAction = 97,
        CommentAction = 98,
        MoreAction = 99
    };

    explicit ArtCirclePageVC(QObject *parent = nullptr);
    ~ArtCirclePageVC() override;

    // How channel pages are made (a placeholder page until the circle page is set here).
    static void setChannelPageMaker(CircleChannelPage::Maker maker);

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

    // Callbacks of the channel pages' rows.
    void TrendsImgHeadClick(const QString &userId, const QString &userName);
    // A picture of a row: the full-screen browser over the row's pictures, at the tapped one.
    void TrendsImageClick(const QStringList &urls, int index, const QStringList &themeIds);
    void TrendsDoubleImageClickCell(const QStringList &urls, int index);
    void TrendsGuangGaoClick(const QVariantList &adverList, int index);
    void TrendsAdvClickWithUrl(const QString &url, const QString &title);
    void TrendsTableCellClick(const QString &themeId);
    // The circle header of a channel page: the circle's introduction.
    void ArtBriefIntroductionControllerClick(const std::shared_ptr<ArtCircleSearchCellModel> &record);
    void OpenButtonClick(const QString &themeId, int tag, const ThemeUnderAction &theme);
    // The share sheet for the theme under action, with delete for one's own theme, report else.
    void showShareView(bool own);
    QDShareView *shareView() const { return m_shareView; }
    static QString advertFallbackUrl();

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

    // The answers: the circle list, a report and a deletion of a theme.
    void requestFinished(const CircleRequests::CircleListResult &result);
    void reportFinished(const CircleRequests::TabResult &result);
    void deleteFinished(const CircleRequests::TabResult &result);
    // No reply came back.
    void requestFailed();

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    bool composeRule() const;
    void sendClubList();
    void dropPending();
    // Handles what every answer has in common; true when the answer is a success to go on with.
    bool answered(const CircleRequests::TabOutcome &outcome);
    void pageBecameCurrent(CircleChannelPage *page);
    void startFirstPosition();
    void pushScreen(ViewController *screen);
    void openThemeDetail(const QString &themeId, bool respond);
    void shareTo(quint64 platform);
    void functionChosen(int action);
    void confirmDelete(int buttonIndex);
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
    // The list apart from the theme actions: leaving the tab drops only the list.
    CircleRequests *m_listRequests = nullptr;
    CircleRequests *m_themeRequests = nullptr;
    bool m_fristLocation = false;
    GeoCoordinate m_fristMyLocation;
    QString m_address;
    std::optional<ThemeUnderAction> m_themeUnderAction;
    QPointer<QDShareView> m_shareView;
    QPointer<ViewController> m_composer;
    ThemePoster *m_poster = nullptr;
    QPointer<QWidget> m_progressBar;
};
