/*
 * Declares the related-to-me screen controller. It is its table's data source and delegate. It
 * takes pull-to-refresh and pull-up from MyTableview and taps from RelatedToMeCell, all keyed by
 * row. Paging lives in the PagedListHost member. m_frames follows the host's rows one for one, and
 * each frame's model carries that row's playing marks.
 */
#pragma once

#include "MessageRequests.h"
#include "RelatedToMeCell.h"
#include "RelatedToMeFrame.h"

#include "core/base/PublicController.h"
#include "kit/list/MyTableview.h"
#include "kit/list/PagedListHost.h"

#include <QPointer>

#include <vector>

#include "platform/media/AudioPlayer.h"

// "与我相关": comments on the user's themes and replies to the user's comments, ten a page, page 1
// again on every appearance. A row opens its theme; the head or name the other user's home page;
// a voice comment or voice theme plays in place, one clip at a time.
class RelatedToMeViewController : public PublicController,
                                  public TableViewDataSource,
                                  public TableViewDelegate,
                                  public MyTableViewDelegate,
                                  public RelatedToMeCellDelegate
{
    Q_OBJECT
public:
    struct Style
    {
        static constexpr int pageSize = 10;
        static constexpr int tableTag = 10001;
        static constexpr qreal headerGap = 5;
        static inline const QColor background = QColor::fromRgbF(0.937f, 0.937f, 0.937f);
        static inline const QString screenTitle = QStringLiteral("与我相关");
        static inline const QString emptyTip = QStringLiteral("暂无与我相关");
        static inline const QString playFailed = QStringLiteral("播放出错");
    };

    explicit RelatedToMeViewController(QObject *parent = nullptr);
    ~RelatedToMeViewController() override;

    const std::vector<RelatedToMeFrame> &relatedToMeDataOperationArrs() const { return m_frames; }
    // The host's index plus one; a host index of 0 gives 1.
    int pageIndex() const { return m_host.pageIndex() + 1; }
    // The row whose clip is playing or being fetched, or -1.
    int selectVoiceAndTheme() const { return m_selected; }
    MyTableview *relatedToMeTable() const { return m_table; }
    AudioPlayer *playerOne() const { return m_player; }

    void NavButtonClick(Button *sender) override;

    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    qreal heightForRow(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;
    void PullRefreshData() override;
    void TheDrop_downRefreshData() override;

    void PersonalHomePageClick(int row) override;
    void CommentVoiceClick(int row) override;
    void ThemePictureClick(int row) override;
    void KuangPictureClick(int row) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    void sendPage(const PageRequest &request);
    void takeRows(int first);
    void stopPlayer();
    void clearPlayingMarks();
    void togglePlayback(int row, bool comment);
    void playClip(const QString &url, const QString &mediaId);
    void clipReady(quint64 generation, int ok, const QString &path);
    void playbackEnded();
    void clearSelectedRow();
    void openTheme(int row);
    // Guards every row that arrives from the table or a cell before m_frames is indexed.
    bool validRow(int row) const { return row >= 0 && row < int(m_frames.size()); }

    PagedListHost m_host;
    MessageRequests *m_requests = nullptr;
    // One measured frame per host row, built in takeRows. The frames own the models whose marks
    // drive the voice icons.
    std::vector<RelatedToMeFrame> m_frames;
    int m_selected = -1;
    // Raised by every playClip and stopPlayer call; clipReady plays only a clip carrying the
    // current value.
    quint64 m_playGeneration = 0;
    // Reads null once the player object is deleted.
    QPointer<AudioPlayer> m_player;
    // The table is a child of the view and may be deleted with it; QPointer then reads null.
    QPointer<MyTableview> m_table;
};
