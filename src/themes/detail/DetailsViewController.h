#pragma once

#include "MyCommentCell.h"
#include "QDBoardView.h"
#include "ThemePageController.h"

#include "kit/list/MyTableview.h"
#include "kit/list/PagedListHost.h"

#include <QList>
#include <QPointer>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <vector>

struct VoiceClip;
class AudioPlayer;

// The page of one ordinary or question theme: the theme as the table's header, its comments in
// pages of 5 below, a like and comment bar, and the share panel with collect, report and delete.
// It loads itself each time it comes on screen.
class DetailsViewController : public ThemePageController,
                              public TableViewDataSource,
                              public TableViewDelegate,
                              public MyCommentCellDelegate,
                              public QDBoardViewDelegate
{
    Q_OBJECT
public:
    explicit DetailsViewController(const QString &themeID);
    ~DetailsViewController() override;

    bool isRespons() const { return m_isRespons; }
    void setIsRespons(bool respons);
    bool isWenDa() const { return m_isWenDa; }
    void setIsWenDa(bool wenDa) { m_isWenDa = wenDa; }

    // The page a pull-up asks for next.
    int pageCount() const { return m_paging->pageIndex() + 1; }
    PagedListHost *paging() const { return m_paging; }
    int commentCount() const { return int(m_comments.size()); }
    const MyCommentFrame &commentAt(int row) const { return m_comments.at(row); }
    MyTableview *detailTableView() const { return m_table; }
    AudioPlayer *playerOne() const;
    QString strCommID() const { return m_strCommID; }
    QString toUserID() const { return m_toUserID; }

    // Table.
    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    qreal heightForRow(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;

    // Header, bar and rows.
    void clickHeadAndName(const QString &userID, const QString &userName) override;
    void clickOneImageView(const QVariantList &mediaList, const QString &themeID) override;
    void doubleImagesClickTheme(const QStringList &largePictures, qint64 index) override;
    void jumpPersonalPage(MyCommentCell *cell) override;
    void replyTapclick(MyCommentCell *cell) override;
    void bubbleTapclick(MyCommentCell *cell) override;
    void longCellDelete(int row, int towTag) override;
    void PictureClickCell(const QStringList &largePictures, qint64 index) override;

    void NavButtonClick(Button *sender) override;

    // Comment sending.
    void sendOutText(const QString &text, const QList<QImage> &pictures) override;
    void VoicePath(const QString &path, const QString &fileName) override;
    QDBoardView *qdBoardView() const { return m_board; }
    QWidget *qdBoardBackView() const { return m_boardBack; }
    // Whole milliseconds of a WAV file, read from its header; -1 when it is not one.
    static qint64 wavMilliseconds(const QString &path);

protected:
    void viewDidLoad() override;
    QString shareTag() const override;
    void secondBarButtonClicked() override;
    void requestThemeMessage(const ThemeRequests::ThemeResult &result) override;
    void likeTaken() override { setViewDeta(); }
    bool popsAnimated() const override { return false; }

    void openBoard(const QString &placeholder);
    void closeBoard();

private:
    void sendCommentPage(const PageRequest &request);
    void askComments();
    void themeNotLoaded();
    void requestComment(quint64 ticket, const ThemeRequests::CommentPageResult &result);
    void takeComments(int first);
    void setViewDeta();
    void fullReload();
    void hiddenAllView(bool hidden);
    void setLikeColour();
    std::optional<QString> signedInUser() const;
    void confirm(const QString &message, std::function<void()> onConfirm);
    void playAudioAndDic(const QVariantMap &dic);
    void playAudioSelect(const QVariantMap &dic);
    void playCommentClip(const VoiceClip &clip);
    quint64 m_clipTicket = 0; // the comment clip tapped last
    void selectAnimationBubbleIsPlay();
    void stopCommentPlayer();
    void pHome(const QString &userID, const QString &userName);
    void seeBigImages(const QStringList &addresses, int index);
    void playVideo(const QString &path);
    ThemeRequests::Comment commentOf(const QString &text) const;
    void textCommentSent(const ThemeRequests::CommentResult &result);
    void voiceCommentSent(const ThemeRequests::VoiceCommentResult &result);
    void postPictureSuccess();
    void startPictureUploads();
    void uploadPicture(int index);
    void pictureUploaded(const ThemeRequests::PictureResult &result);
    void deleteThemePicture();
    void showPictureProgress(double progress, int shown);

    bool m_isRespons = false;
    bool m_isWenDa = false;

    MyTableview *m_table = nullptr;
    PagedListHost *m_paging = nullptr;
    // A pull-down loads the theme again first; its page 1 waits for it.
    bool m_reloadingTheme = false;
    PageRequest m_pageAfterTheme;
    std::vector<MyCommentFrame> m_comments;
    QVariantMap m_playAudioDic;
    QString m_strCommID;
    QString m_toUserID;
    QPointer<AudioPlayer> m_playerOne;
    QDBoardView *m_board = nullptr;
    QWidget *m_boardBack = nullptr;
    QString m_commID;
    QList<QImage> m_pictures;
    int m_picturePostCount = 0;
    bool m_holdsPendingPictures = false;
    // From a comment's sending until its last picture is up or it is withdrawn.
    bool m_commentUnderWay = false;
    QString m_audioCommentPath;
};
