/*
 * Lists a circle's members page by page through a `PagedListHost` and shows them as an
 * administrator section and a member section. The host calls `sendPage` with a ticket, and the
 * `CircleRequests` answer comes back to `membersArrived`, which turns entries into models and
 * hands them to `pageArrived`. The host then emits `rowsTaken`, where `takeRows` sorts the new
 * rows into `m_admins` or `m_members` and records each row's table position in `m_placement`.
 * After that, `rowsChanged` refreshes the member count in the heading. The host's rows,
 * `m_placement` and the two sections must stay in step, because the host reads a row's table
 * position by index.
 */
#include "MemeberListVC.h"

#include "MemeberCell.h"

#include "circles/CircleRequests.h"

#include "core/common/CommonHelper.h"
#include "core/shell/DrawerScreens.h"
#include "core/shell/LoginGate.h"
#include "kit/list/PagedListHost.h"
#include "kit/ui/Palette.h"
#include "net/session/MyMessageObject.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/View.h"
#include "platform/util/VariantText.h"

// Registers the model pointer type so models can ride in the host's QVariant rows and be read back
// with `value()`.
Q_DECLARE_METATYPE(std::shared_ptr<BriefIntroductionModel>)

namespace {
const QString kCell = QStringLiteral("cellIdentifier");
constexpr double kMemberToast = 0.5;

// Serves as both the pull-down and the pull-up check. A pull goes ahead unless the host check
// reports `NotReachable`.
bool memberListReachable()
{
    return CommonHelper::hostReachCheckWithAlertMsg() != CommonHelper::NotReachable;
}
} // namespace

MemeberListVC::MemeberListVC(QObject *parent) : PublicController(parent)
{
    m_requests = new CircleRequests(this);
    m_paging = new PagedListHost(QStringLiteral("ShowIndexNum"), this);
    m_paging->setPageSize(pageSize);
    m_paging->setSender([this](const PageRequest &request) { sendPage(request.ticket, request.parameters); });
    m_paging->setPullDownCheck(memberListReachable);
    m_paging->setPullUpCheck(memberListReachable);
    // Administrators come apart from the pages' count: only the members make a page full.
    m_paging->setPagedRowCount([this] { return int(m_members.size()); });
    // `at()` throws for a row that `takeRows` never placed, so every row the host holds needs an
    // entry here.
    m_paging->setRowPlacement([this](int row) { return m_placement.at(size_t(row)); });
    connect(m_paging, &PagedListHost::rowsTaken, this, [this](int first) { takeRows(first); });
    connect(m_paging, &PagedListHost::rowsChanged, this, [this] { showMemberCount(); });
}

void MemeberListVC::viewDidLoad()
{
    PublicController::viewDidLoad();
    // Without self info the user ID stays empty, which keeps `canEditRow` false for every row.
    const auto me = MyMessageObject::MySelfInfoUserID(std::nullopt);
    m_userID = me ? me->MySelfUserID() : QString();
    SetNavStateTitle(QStringLiteral("成员"), Palette::barGrey, Qt::white, QStringLiteral("<"),
                     Palette::salmon, Qt::white, QString(), QColor(), QColor(), false);
    m_table = new MyTableview(QRectF(0, 0, ScreenMetrics::W(), ScreenMetrics::H() - 64).toRect(),
                              TableView::Style::Grouped, view());
    m_table->setSeparatorStyle(TableView::SeparatorStyle::None);
    View::setBackgroundColor(m_table, Palette::pageGrey);
    m_table->registerCellClass<MemeberCell>(kCell);
    m_table->setDataSource(this);
    m_table->setDelegate(this);
    m_table->show();
    // The first page is loaded only when a club ID is already set. `setClubID` has to come before
    // the view loads, or nothing is fetched.
    m_paging->attach(m_table);
    if (!m_clubID.isEmpty())
        m_paging->reload();
}

void MemeberListVC::sendPage(quint64 ticket, const QVariantMap &pageKeys)
{
    // The ticket travels into the callback so the host can match the answer to its request.
    m_requests->memberPage(
        m_clubID, pageKeys,
        [this, ticket](const CircleRequests::MemberPageResult &result) { membersArrived(ticket, result); });
}

void MemeberListVC::membersArrived(quint64 ticket, const CircleRequests::MemberPageResult &result)
{
    // A failed page shows nothing; the pull ends.
    if (!result.replied || result.code != QLatin1String("10000")) {
        m_paging->pageFailed(ticket);
        return;
    }
    // A success reply without a payload still raises the alert, then goes on as an empty page so
    // the pull ends.
    if (!result.payload)
        CommonHelper::showAlertWithMsg(QStringLiteral("加载失败，请在好网络环境下重试"), 1.0);
    const QVariantList list = result.payload.value_or(QVariantList());
    QVariantList rows;
    rows.reserve(list.size());
    for (const QVariant &entry : list) {
        auto model = BriefIntroductionModel::BFDataModelWithDict(entry.toMap());
        // Every row gets the fixed 60-point height that `heightForRow` and the cell read back.
        model->BF_HeightCell = rowHeight;
        rows << QVariant::fromValue(model);
    }
    m_paging->pageArrived(ticket, rows);
}

// Page 1 replaces both sections; a later page adds its entries to them.
void MemeberListVC::takeRows(int first)
{
    // `first` is 0 when the host's rows were replaced. The placement list restarts with the
    // sections so row indices and placements line up again.
    if (first == 0) {
        m_admins.clear();
        m_members.clear();
        m_placement.clear();
    }
    const QVariantList &rows = m_paging->rows();
    for (int row = first; row < rows.size(); ++row) {
        const auto model = rows.at(row).value<std::shared_ptr<BriefIntroductionModel>>();
        // For host rows [A admin, B, C admin] the placements are (0,0), (1,0), (0,1). The row part
        // is the section's size before the append.
        BriefIntroductionModelList &section = model->BF_IsAdmin != 0 ? m_admins : m_members;
        m_placement.push_back(IndexPath{&section == &m_admins ? 0 : 1, int(section.size())});
        section << model;
    }
}

// The members' heading counts them; one already on screen is told of appended members.
void MemeberListVC::showMemberCount()
{
    // The heading's count label is the only Label that `viewForHeader` puts in it. A heading not
    // yet built is skipped, and its own build reads the count.
    if (QWidget *heading = m_table->headerView(1))
        if (auto *label = heading->findChild<Label *>())
            label->setText(memberHeading());
}

void MemeberListVC::removeMember(const std::shared_ptr<BriefIntroductionModel> &member)
{
    m_requests->removeMember(
        m_clubID, m_userID, member->BF_ID, [this, member](const CircleRequests::PlainResult &result) {
            if (result.replied && result.code == QLatin1String("10000")) {
                m_paging->rowDeleted(rowOf(member));
            } else if (result.replied && result.code == QLatin1String("10050")) {
                CommonHelper::showAlertWithMsg(QStringLiteral("不是管理员没有权限"), kMemberToast);
            } else {
                CommonHelper::showAlertWithMsg(QStringLiteral("移除失败"), kMemberToast);
            }
        });
}

// Matches by pointer identity, not by ID, scanning the host's rows in order.
int MemeberListVC::rowOf(const std::shared_ptr<BriefIntroductionModel> &member) const
{
    const QVariantList &rows = m_paging->rows();
    for (int row = 0; row < rows.size(); ++row)
        if (rows.at(row).value<std::shared_ptr<BriefIntroductionModel>>() == member)
            return row;
    return -1;
}

// ---- Table

std::shared_ptr<BriefIntroductionModel> MemeberListVC::entryAt(const IndexPath &indexPath) const
{
    const BriefIntroductionModelList &list = indexPath.section == 0 ? m_admins : m_members;
    // `QList::value` gives a null pointer for an out-of-range row, which is why callers test the
    // result.
    return list.value(indexPath.row);
}

int MemeberListVC::numberOfSections(TableView *)
{
    // Members keep their own section (1) even on a page without administrators.
    return m_members.isEmpty() ? 1 : 2;
}

int MemeberListVC::numberOfRows(TableView *, int section)
{
    return int(section == 0 ? m_admins.size() : m_members.size());
}

TableViewCell *MemeberListVC::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    // The cast relies on `MemeberCell` being the class registered for `kCell`.
    auto *cell = static_cast<MemeberCell *>(tableView->dequeueReusableCell(kCell));
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    cell->refreshDataWithModel(entryAt(indexPath));
    return cell;
}

qreal MemeberListVC::heightForRow(TableView *, const IndexPath &indexPath)
{
    const auto entry = entryAt(indexPath);
    // A null entry falls back to the standard row height.
    return entry ? entry->BF_HeightCell : rowHeight;
}

qreal MemeberListVC::heightForHeader(TableView *, int)
{
    return 30;
}

QWidget *MemeberListVC::viewForHeader(TableView *, int section)
{
    // A new heading is built on each call. Its single Label shows "创建者" for section 0 and the live
    // member count for section 1.
    auto *back = new QWidget;
    auto *label = new Label(back);
    label->setGeometry(QRectF(20, 0, ScreenMetrics::W() - 20, 30).toRect());
    label->setFont(Fonts::system(15));
    label->setTextColor(Palette::textGrey);
    label->setText(section == 0 ? QStringLiteral("创建者") : memberHeading());
    return back;
}

QString MemeberListVC::memberHeading() const
{
    // With 12 members this reads "#（12人）侧滑删除".
    return QStringLiteral("#（%1人）侧滑删除").arg(m_members.size());
}

qreal MemeberListVC::heightForFooter(TableView *, int)
{
    return 0.01;
}

bool MemeberListVC::canEditRow(TableView *, const IndexPath &indexPath)
{
    // Only member-section rows are editable, and only when the viewer's ID equals the first
    // administrator's ID in server order.
    return indexPath.section == 1 && !m_admins.isEmpty() && !m_userID.isEmpty() &&
           m_admins.first()->BF_ID == m_userID;
}

QString MemeberListVC::titleForDeleteConfirmationButton(TableView *, const IndexPath &)
{
    return QStringLiteral("移除");
}

void MemeberListVC::commitDeleteRow(TableView *tableView, const IndexPath &indexPath)
{
    // Permission is checked again at commit time, since the sections may have changed since the
    // swipe began.
    if (const auto entry = entryAt(indexPath); entry && canEditRow(tableView, indexPath))
        removeMember(entry);
}

void MemeberListVC::didSelectRow(TableView *, const IndexPath &indexPath)
{
    const auto entry = entryAt(indexPath);
    if (!entry)
        return;
    // A viewer who is not logged in is sent to login instead of the member's page.
    if (!LoginGate::checkIsLogined(QStringLiteral("0"))) {
        LoginGate::presentLogin(this);
        return;
    }
    // Without a registered `personalHome` maker, or outside a navigation stack, the tap does
    // nothing.
    const auto &maker = DrawerScreens::shared().personalHome;
    if (maker && navigationController())
        navigationController()->pushViewController(maker(entry->BF_ID, entry->BF_UserName), true);
}

void MemeberListVC::NavButtonClick(Button *sender)
{
    // Only the left navigation button pops the page.
    if (sender && sender->tag() == kLeftTag && navigationController())
        navigationController()->popViewController(true);
}
