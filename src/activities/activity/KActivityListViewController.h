#pragma once

#include "KActivityListModel.h"

#include "core/base/PublicController.h"
#include "kit/list/MyTableview.h"

#include <QPointer>

class ActivityRequests;
class NoContentTipsView;
class PagedListHost;
struct PageRequest;

// "塔墨活动": the activities the server runs, 20 a page, as picture rows; or, with setIsSelef,
// those the signed-in user takes part in. A pull-up always asks for the next page; a later page
// that ends with the title already last is dropped. A tap opens the activity's page once the user
// is signed in and has a bound phone number.
class KActivityListViewController : public PublicController,
                                    public TableViewDataSource,
                                    public TableViewDelegate
{
    Q_OBJECT
public:
    explicit KActivityListViewController(QObject *parent = nullptr);

    bool isSelef() const { return m_isSelef; }
    // Before the screen is shown.
    void setIsSelef(bool mine) { m_isSelef = mine; }

    MyTableview *tableView() const { return m_tableView; }
    const QList<KActivityListModel> &tableViewDataArr() const { return m_rows; }
    NoContentTipsView *noContentTipsView() const { return m_noContentTipsView; }
    PagedListHost *paging() const { return m_paging; }
    // The page a pull-up asks for.
    int pageIndex() const;

    void NavButtonClick(Button *sender) override;

    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    void sendPage(const PageRequest &request);
    bool pageIsNew(const QVariantList &activityList) const;
    void openActivity(const KActivityListModel &record);
    void askForBinding();

    bool m_isSelef = false;
    QList<KActivityListModel> m_rows;
    PagedListHost *m_paging = nullptr;
    ActivityRequests *m_requests = nullptr;
    QPointer<MyTableview> m_tableView;
    QPointer<NoContentTipsView> m_noContentTipsView;
};
