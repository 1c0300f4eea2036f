#pragma once

#include "CircleListEntry.h"
#include "CircleRows.h"

#include "core/base/PublicController.h"
#include "kit/list/MyTableview.h"
#include "kit/list/PagedListHost.h"

#include <QPointer>

class CircleJoin;
class NoContentTipsView;
class CircleRequests;
class PagedListHost;

// "热门圈子": every circle the server offers, 20 a page. A pull-up always asks for the next page
// and a page that ends with the circle already last on screen is dropped. A tap reloads the
// circle's information ("2063") and opens its page, a private circle the user is not in after its
// password.
class KHotCircleViewController : public PublicController, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT
public:
    static inline const QString emptyText = QStringLiteral("暂时没有热门艺圈");
    static inline const QString cellID = QStringLiteral("cellID");

    explicit KHotCircleViewController(QObject *parent = nullptr);

    MyTableview *tableView() const { return m_tableView; }
    const QList<KHotCircleModel> &tableViewDataArr() const { return m_rows; }
    PagedListHost *paging() const { return m_paging; }
    NoContentTipsView *noContentTipsView() const { return m_noContentTipsView; }
    CircleRows::Record CircleSearchCellModel() const { return m_circle; }

    void loadCircleDetailDataClubID(const QString &clubID);
    CircleJoin *join() const { return m_join; }
    void closeVC();

    void NavButtonClick(Button *sender) override;

    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    void sendPage(const PageRequest &request);
    // A later page is taken unless it brings nothing or ends with the circle already last.
    bool pageIsNew(const QVariantList &clubList) const;
    void circleArrived(const QVariantMap &circle);

    QPointer<MyTableview> m_tableView;
    QList<KHotCircleModel> m_rows;
    PagedListHost *m_paging = nullptr;
    CircleRows::Record m_circle;
    QPointer<NoContentTipsView> m_noContentTipsView;
    CircleJoin *m_join = nullptr;
    CircleRequests *m_requests = nullptr;
};
