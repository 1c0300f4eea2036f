/*
 * Declares the created-circles screen. It is its table's data source, delegate and pull delegate,
 * and its rows are shared records built by CircleRows::dataTogether.
 */
#pragma once

#include "CircleRows.h"
#include "circles/CircleRequests.h"

#include "core/base/MasterForMyController.h"
#include "kit/list/MyTableview.h"

#include <QPointer>

// "我创建的圈子": the circles the signed-in user created ("1133", no paging); a tap opens the
// circle's page, "创建" the circle creator. Only a pull-down reloads.
class MyCreateArtCicleController : public MasterForMyController,
                                   public TableViewDataSource,
                                   public TableViewDelegate,
                                   public MyTableViewDelegate
{
    Q_OBJECT
public:
    // Shown when a successful reply carries no payload.
    static inline const QString loadFailed = QStringLiteral("加载失败，请在好网络环境下重试");
    static constexpr double loadFailedSeconds = 1.0;

    explicit MyCreateArtCicleController(QObject *parent = nullptr);

    const std::vector<CircleRows::Record> &artCicleListArr() const { return m_rows; }
    MyTableview *myCreateArtCicleTable() const { return m_table; }
    NoContentTipsView *videoNocontTips() const { return m_tip; }

    void requestData();
    void NavButtonClick(Button *sender) override;

    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    qreal heightForRow(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;
    // PullRefreshData re-requests the whole list, and the reply replaces every row.
    void PullRefreshData() override { requestData(); }
    // TheDrop_downRefreshData sends no request; it only stops the running pull indicators.
    void TheDrop_downRefreshData() override { CircleRows::endRefreshing(m_table); }

protected:
    void viewDidLoad() override;

private:
    void replyArrived(const CircleRequests::RecordResult &result);
    void nocontTipVideoViewHidden();
    void endrefresh();

    // Records are shared pointers, and cells receive the same pointer the list holds.
    std::vector<CircleRows::Record> m_rows;
    // QPointer becomes null once the table widget is destroyed.
    QPointer<MyTableview> m_table;
    QPointer<NoContentTipsView> m_tip;
    CircleRequests *m_requests = nullptr;
};
