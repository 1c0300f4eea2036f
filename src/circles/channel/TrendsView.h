#pragma once

#include "TMClubHeaderView.h"

#include "themes/lists/ThemeRowActions.h"
#include "themes/lists/ThemeRows.h"

#include "circles/CircleRequests.h"
#include "kit/list/PagedListHost.h"
#include "platform/ui/scroll/TableView.h"
#include "platform/ui/scroll/WeakDelegate.h"
#include "themes/model/QDFrame.h"
#include "themes/row/ExpandView.h"
#include "themes/row/QDTableCell.h"

#include "platform/media/AudioPlayer.h"

#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class AudioPlayer;
class Button;
class MyTableview;
class NoContentTipsView;

// What a circle page asks of the screen that hosts it beyond its rows: the circle's
// introduction, opened from the header picture.
class TrendsViewDelegate
{
public:
    virtual ~TrendsViewDelegate() = default;
    // The header picture: the circle's information dictionary as the server sent it.
    virtual void ArtBriefIntroductionControllerClick(const QVariantMap &circle) = 0;
};

// One channel of the circles tab: the themes of one circle in a pullable list under the circle's
// header. It plays voice themes and sends likes itself; its rows' other taps act through the
// theme-row actions on the screen set with setScreen(), the header picture goes to its delegate.
// The page keeps one pending request: while one is under way the header's actions are ignored.
class TrendsView : public QWidget,
                   public TableViewDataSource,
                   public TableViewDelegate,
                   public QDTableCellDelegate,
                   public ExpandViewDelegate,
                   public TMClubHeaderViewDelegate
{
    Q_OBJECT
public:
    enum Tag
    {
        TagList = 0,
        TagCircle = 1,
        TagJoin = 2,
        TagQuit = 3,
    };

    // viewMark: the circle's name; clubID: its ID from the circle cache (none when the cache does
    // not know the name, and the list is then asked for without one).
    TrendsView(const QRect &frame, const QString &viewMark, const std::optional<QString> &clubID,
               QWidget *parent = nullptr);
    ~TrendsView() override;

    // First load when the page becomes current; a page holding rows keeps them.
    void LoadView();
    // Page 1 again (after a post or a deletion).
    void loadData();
    QString getViewMark() const { return m_mark; }
    std::optional<QString> clubID() const { return m_clubID; }
    // The circle information, empty until it arrived.
    QVariantMap acscm() const { return m_acscm; }
    void setAcscm(const QVariantMap &circle) { m_acscm = circle; }

    TrendsViewDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(TrendsViewDelegate *delegate) { m_delegate.set(delegate); }
    // The screen that pushes what a row opens and presents sign-in and pictures.
    void setScreen(ViewController *screen) { m_actions->setScreen(screen); }
    ThemeRowActions *rowActions() const { return m_actions; }
    // The page an advert without a web address opens: the "advertFallbackUrl" kit key, or the
    // default below.
    static QString advertFallbackUrl();
    static inline const QString advertFallback = QStringLiteral("https://www.baidu.com/");

    MyTableview *tableView() const { return m_table; }
    TMClubHeaderView *headerView() const { return m_header; }
    NoContentTipsView *emptyTip() const { return m_tip; }
    ExpandView *actionBar() const { return m_rows ? m_rows->bar() : nullptr; }
    const std::vector<std::shared_ptr<QDFrame>> &rows() const;
    AudioPlayer *player() const { return m_rows ? m_rows->player() : nullptr; }

    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    qreal heightForRow(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;
    void willDisplayCell(TableView *tableView, TableViewCell *cell, const IndexPath &indexPath) override;

    void imgHeadClick(QDTableCell *cell, qint64 index) override;
    void imageClick(QDTableCell *cell, qint64 index) override;
    void audioClick(QDTableCell *cell, qint64 index) override;
    void openClick(QDTableCell *cell, qint64 index) override;
    void guangGaoClick(QDTableCell *cell, qint64 advertIndex) override;
    void doubleImageClickCell(const QStringList &largePictures, qint64 index) override;
    void AdvClickWithUrl(const QString &url, const QString &title) override;

    void clickExpandButton(int tag) override;

    void headerImageClick() override;
    void JoinButtonClick() override;
    void exitButtonClick() override;

    // The answers: a page of themes (ticket), the circle's record, a join or leave.
    void requestFinished(quint64 ticket, const CircleRequests::ThemePageResult &result);
    void requestFinished(int tag, const CircleRequests::ValueResult &result);
    // No reply came back; a ticket names the page that failed.
    void requestFailed(std::optional<quint64> ticket);

private:
    void buildViews();
    void sendPage(const PageRequest &request);
    void requestCircle();
    // Whether a request went; the header's actions wait while it is under way.
    void sent(bool going);
    void sendCircleAction(int tag);
    void rowsArrived();
    void circleArrived(const QVariantMap &circle);
    void opanButtonWithdraw();
    void clearVoiceMark(bool redraw);
    QString currentUserID() const;
    void refreshUser();
    std::shared_ptr<QDFrame> frameAt(qint64 row) const;

    QString m_mark;
    QString m_userID;
    std::optional<QString> m_clubID;
    QRect m_frame;
    PagedListHost m_host;
    QVariantMap m_acscm;
    WeakDelegate<TrendsViewDelegate> m_delegate;

    MyTableview *m_table = nullptr;
    TMClubHeaderView *m_header = nullptr;
    NoContentTipsView *m_tip = nullptr;

    // Rows, their voice clip and action bar, and what their taps do.
    ThemeRows *m_rows = nullptr;
    ThemeRowActions *m_actions = nullptr;

    bool m_hasPending = false;
    CircleRequests *m_requests = nullptr;
    // Likes apart: a reload of the page leaves them going.
    CircleRequests *m_likes = nullptr;
};
