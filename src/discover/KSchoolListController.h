#pragma once

#include "HomeRequests.h"
#include "SearchModels.h"

#include "core/base/PublicController.h"
#include "kit/list/MyTableview.h"
#include "kit/list/PagedListHost.h"

#include <QPointer>
#include <QStringList>

class NoContentTipsView;

// "院校推荐" results: the academies matching the form's four filters ("2508"), 20 a page, paged
// on every pull-up. A page whose rows are those of the page taken last is a repeat and dropped.
// A row opens the academy's page.
class KSchoolListController : public PublicController, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT
public:
    static inline const QString emptyText = QStringLiteral("没有筛选到院校");
    static inline const QString cellID = QStringLiteral("cell");
    static constexpr qreal nameSize = 16;

    // Empty text: the filter is not set.
    KSchoolListController(const QString &ProMaryID, const QString &CRM_EducationLevel,
                          const QString &SchoolTypeItem, const QString &SubjectID, QObject *parent = nullptr);

    HomeRequests::SchoolFilter filter() const { return m_filter; }
    MyTableview *tableView() const { return m_tableView; }
    NoContentTipsView *noContentTipsView() const { return m_noContentTipsView; }
    PagedListHost *paging() const { return m_paging; }
    const QList<KAcademyModel> &dataArr() const { return m_dataArr; }
    // The academy names shown, in order.
    QStringList names() const;

    void NavButtonClick(Button *sender) override;

    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    void sendPage(const PageRequest &request);
    bool pageIsNew(const QVariantList &page) const;
    static QStringList repeatKeys(const QVariantList &page);

    HomeRequests::SchoolFilter m_filter;
    HomeRequests *m_requests = nullptr;
    PagedListHost *m_paging = nullptr;
    QList<KAcademyModel> m_dataArr;
    QStringList m_lastPageKeys;
    QPointer<MyTableview> m_tableView;
    QPointer<NoContentTipsView> m_noContentTipsView;
};
