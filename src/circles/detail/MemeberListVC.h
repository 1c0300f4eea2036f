#pragma once

#include "BriefIntroductionModel.h"

#include "circles/CircleRequests.h"
#include "core/base/PublicController.h"
#include "kit/list/MyTableview.h"

#include <vector>

class PagedListHost;

// All members of a circle, ten a page: the administrators under "创建者", the other members under
// a heading that counts them. The circle's creator removes a member by a sideways swipe; a tap
// opens the member's home page.
class MemeberListVC : public PublicController, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT
public:
    static constexpr int pageSize = 10;
    static constexpr float rowHeight = 60;

    explicit MemeberListVC(QObject *parent = nullptr);

    void setClubID(const QString &clubID) { m_clubID = clubID; }
    QString clubID() const { return m_clubID; }

    MyTableview *tableView() const { return m_table; }
    const BriefIntroductionModelList &admins() const { return m_admins; }
    const BriefIntroductionModelList &members() const { return m_members; }
    PagedListHost *paging() const { return m_paging; }

    int numberOfSections(TableView *tableView) override;
    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    qreal heightForRow(TableView *tableView, const IndexPath &indexPath) override;
    qreal heightForHeader(TableView *tableView, int section) override;
    QWidget *viewForHeader(TableView *tableView, int section) override;
    qreal heightForFooter(TableView *tableView, int section) override;
    bool canEditRow(TableView *tableView, const IndexPath &indexPath) override;
    QString titleForDeleteConfirmationButton(TableView *tableView, const IndexPath &indexPath) override;
    void commitDeleteRow(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;

    void NavButtonClick(Button *sender) override;

protected:
    void viewDidLoad() override;

private:
    void sendPage(quint64 ticket, const QVariantMap &pageKeys);
    void membersArrived(quint64 ticket, const CircleRequests::MemberPageResult &result);
    void takeRows(int first);
    void showMemberCount();
    QString memberHeading() const;
    void removeMember(const std::shared_ptr<BriefIntroductionModel> &member);
    // The member's row in the host, -1 when it is no longer held.
    int rowOf(const std::shared_ptr<BriefIntroductionModel> &member) const;
    std::shared_ptr<BriefIntroductionModel> entryAt(const IndexPath &indexPath) const;

    QString m_clubID;
    QString m_userID;
    PagedListHost *m_paging = nullptr;
    // The host holds the members in the server's order; the table shows them in two sections.
    BriefIntroductionModelList m_admins;
    BriefIntroductionModelList m_members;
    std::vector<IndexPath> m_placement; // of each row the host holds
    MyTableview *m_table = nullptr;
    CircleRequests *m_requests = nullptr;
};
