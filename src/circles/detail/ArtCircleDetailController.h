#pragma once

#include "ArtCricleDetailHeaderView.h"

#include "circles/CircleRequests.h"
#include "core/base/PublicController.h"
#include "kit/list/PagedListHost.h"
#include "platform/media/AudioPlayer.h"
#include "platform/ui/scroll/TableView.h"
#include "themes/lists/ThemeRows.h"
#include "themes/model/QDFrame.h"
#include "themes/row/ExpandView.h"
#include "themes/row/QDTableCell.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ArtCircleSearchCellModel;
class ThemeRowActions;

class MyTableview;
class NoContentTipsView;

// A circle's own page, opened from the circle lists: its header (picture, counts, join or quit,
// private mark) over the circle's themes in a pullable list. The header picture opens the
// circle's introduction; the rows' bar answers and shares as the circles tab's rows do. The page keeps one
// pending request; header taps wait while it runs.
class ArtCircleDetailController : public PublicController,
                                  public ArtCricleDetailHeaderViewDelegate,
                                  public TableViewDataSource,
                                  public TableViewDelegate,
                                  public QDTableCellDelegate,
                                  public ExpandViewDelegate
{
    Q_OBJECT
public:
    enum Tag
    {
        TagCircle = 0,
        TagJoin = 1,
        TagQuit = 2,
        TagThemes = 3,
    };
    static constexpr int pageSize = 20;

    explicit ArtCircleDetailController(QObject *parent = nullptr);
    ~ArtCircleDetailController() override;

    // Shows the circle (the opener's record, shared). The introduction hands refreshed records
    // back through here.
    void clubModel(const std::shared_ptr<ArtCircleSearchCellModel> &record);
    std::shared_ptr<ArtCircleSearchCellModel> acscm() const { return m_acscm; }

    ArtCricleDetailHeaderView *headerView() const { return m_header; }
    MyTableview *tableView() const { return m_table; }
    NoContentTipsView *emptyTip() const { return m_tip; }
    const std::vector<std::shared_ptr<QDFrame>> &rows() const { return m_rows->rows(); }
    AudioPlayer *player() const { return m_rows->player(); }
    ExpandView *actionBar() const { return m_rows->bar(); }
    ThemeRowActions *rowActions() const { return m_actions; }
    bool loaded() const { return m_loaded; }

    void NavButtonClick(Button *sender) override;

    void headerImageClick() override;
    void joinClick() override;
    void exitClick() override;

    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    qreal heightForRow(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;

    void imgHeadClick(QDTableCell *cell, qint64 index) override;
    void imageClick(QDTableCell *cell, qint64 index) override;
    void audioClick(QDTableCell *cell, qint64 index) override;
    void openClick(QDTableCell *cell, qint64 index) override;
    void guangGaoClick(QDTableCell *cell, qint64 advertIndex) override;
    void doubleImageClickCell(const QStringList &largePictures, qint64 index) override;
    void AdvClickWithUrl(const QString &url, const QString &title) override;

    void clickExpandButton(int tag) override;

    // The answers: the circle's record, a join or a leave (tag), and a page of themes (ticket).
    void requestFinished(int tag, const CircleRequests::ValueResult &result);
    void requestFinished(quint64 ticket, const CircleRequests::ThemePageResult &result);
    // No reply came back; a ticket names the page that failed.
    void requestFailed(std::optional<quint64> ticket);

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    // Leaves the page (the back button).
    virtual void leave();

private:
    void createViewSetMessage();
    void showRecord();
    void applyMembership();
    void requestCircle();
    void sendPage(const PageRequest &request);
    void sendCircleAction(int tag);
    // Sends through send(serial), which says whether it went: the header waits for the newest.
    void track(const std::function<bool(quint64 serial)> &send);
    void settle(quint64 serial);
    // False, with the alert shown and the pull ended, for a code or "Value" of no use.
    bool usable(const QString &code, bool valueIsNull, std::optional<quint64> ticket);
    void answered();
    void dropPending();
    void circleArrived(const QVariantMap &value);
    void rowsChanged();
    void endrefresh();
    void nocontTipViewHidden();
    void seethebigimg(const QStringList &urls, int index);
    void pushScreen(ViewController *screen);
    std::optional<QString> userID() const;

    std::shared_ptr<ArtCircleSearchCellModel> m_acscm;
    PagedListHost m_host;
    bool m_loaded = false;

    ArtCricleDetailHeaderView *m_header = nullptr;
    MyTableview *m_table = nullptr;
    NoContentTipsView *m_tip = nullptr;

    // The rows, their voice clip and action bar, and what the bar's buttons do.
    ThemeRows *m_rows = nullptr;
    ThemeRowActions *m_actions = nullptr;

    CircleRequests *m_requests = nullptr;
    quint64 m_serial = 0;
    bool m_hasPending = false;
    // The page of themes on its way; 0 for none.
    quint64 m_pageTicket = 0;
};

// The same page as the hot circles and the home screens open it; it leaves through closeVC.
class KCircleDetailController : public ArtCircleDetailController
{
    Q_OBJECT
public:
    using ArtCircleDetailController::ArtCircleDetailController;
    void closeVC();

protected:
    void leave() override { closeVC(); }
};
