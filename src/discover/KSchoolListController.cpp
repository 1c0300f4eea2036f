/*
 * Lists academies that match four filter strings through a PagedListHost. The host calls sendPage
 * for each page, and sendPage reports back by ticket. pageIsNew drops empty and repeated pages,
 * and rowsTaken turns the accepted rows into m_dataArr. viewDidLoad builds the table and tips
 * view, attaches them and starts the first load. The table callbacks read only m_dataArr, and a
 * tap pushes the academy page built by DiscoverPages.
 */
#include "KSchoolListController.h"

#include "SearchCells.h"

#include "core/shell/DiscoverPages.h"
#include "core/web/WebPageSupport.h"
#include "kit/list/NoContentTipsView.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"

#include <QLabel>

KSchoolListController::KSchoolListController(const QString &ProMaryID, const QString &CRM_EducationLevel,
                                             const QString &SchoolTypeItem, const QString &SubjectID,
                                             QObject *parent)
    : PublicController(parent), m_filter{ProMaryID, CRM_EducationLevel, SchoolTypeItem, SubjectID},
      m_requests(new HomeRequests(this))
{
    setHidesBottomBarWhenPushed(true);
    m_paging = new PagedListHost(QStringLiteral("ShowIndexNumber"), this);
    m_paging->setSender([this](const PageRequest &request) { sendPage(request); });
    // Every pull-up asks for the next page; a repeat or an empty later page brings nothing.
    m_paging->setAsksPastShortPages(true);
    // Pages the acceptance check rejects never reach rowsTaken.
    m_paging->setPageAcceptance([this](const QVariantList &page) { return pageIsNew(page); });
    m_paging->setFailureTip();
    // first is the index of the first new row in the host's rows. Example: 20 rows held and a page
    // of 20 arrives, so first = 20 and only the new 20 are converted.
    connect(m_paging, &PagedListHost::rowsTaken, this, [this](int first) {
        const QVariantList page = m_paging->rows().mid(first);
        // A first row of 0 means a reload, so the old models are replaced rather than added to.
        if (first == 0)
            m_dataArr.clear();
        m_dataArr.append(KAcademyModel::loadAcademyArray(page));
        // Only the latest page's keys are kept, so the repeat check compares against that page
        // alone.
        m_lastPageKeys = repeatKeys(page);
    });
}

void KSchoolListController::viewDidLoad()
{
    PublicController::viewDidLoad();
    SetNavStateTitleStr(QStringLiteral("院校推荐"), Qt::black, QStringLiteral("<"), Qt::red, Qt::red,
                        QString(), Qt::transparent, Qt::transparent, false);
    const qreal w = ScreenMetrics::W();
    const qreal h = ScreenMetrics::H();
    m_tableView = new MyTableview(QRectF(0, 0, w, h - 64).toRect(), TableView::Style::Plain, view());
    m_tableView->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_tableView->registerCellClass<KAcademyCell>(cellID);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->show();
    // The tips view starts hidden and is raised above the table so the host can show it over an
    // empty list.
    m_noContentTipsView = new NoContentTipsView(QRectF(0, 0.25 * w, w, 0.3 * h).toRect(), view());
    m_noContentTipsView->tipsLabel()->setText(emptyText);
    m_noContentTipsView->hide();
    m_noContentTipsView->raise();
    // Attaching before reload lets the host drive both views from the first page on.
    m_paging->attach(m_tableView, m_noContentTipsView);
    m_paging->reload();
}

void KSchoolListController::sendPage(const PageRequest &request)
{
    // The ticket is captured so the reply is reported against the request that sent it.
    const quint64 ticket = request.ticket;
    m_requests->schoolPage(
        m_filter, request.pageIndex, [this, ticket](const HomeRequests::SchoolPageResult &result) {
            if (!result.replied || !result.payload) {
                // No reply, another "Code" or no JSON: the rows and the page stay.
                qInfo().noquote()
                    << QStringLiteral("请求错误:%1").arg(result.replied ? result.code : result.failure);
                // Failure is reported to the host and m_dataArr is left as it was.
                m_paging->pageFailed(ticket);
                return;
            }
            m_paging->pageArrived(ticket, *result.payload);
        });
}

QStringList KSchoolListController::repeatKeys(const QVariantList &page)
{
    QStringList keys;
    // Each key joins schoolID and Name with a newline. Example: ["12\nA", "13\nB"].
    for (const KAcademyModel &school : KAcademyModel::loadAcademyArray(page))
        keys << school.schoolID + QLatin1Char('\n') + school.Name;
    return keys;
}

bool KSchoolListController::pageIsNew(const QVariantList &page) const
{
    // A page is rejected when empty or when its keys equal the last page's in the same order. The
    // same schools in another order count as new.
    return !page.isEmpty() && repeatKeys(page) != m_lastPageKeys;
}

QStringList KSchoolListController::names() const
{
    QStringList shown;
    for (const KAcademyModel &school : m_dataArr)
        shown << school.Name;
    return shown;
}

int KSchoolListController::numberOfRows(TableView *, int)
{
    return int(m_dataArr.size());
}

TableViewCell *KSchoolListController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    TableViewCell *cell = tableView->dequeueReusableCell(cellID);
    // The font is set on every dequeue because cells are reused.
    cell->textLabel()->setFont(Fonts::system(nameSize));
    // Out-of-range rows keep whatever text the reused cell had.
    if (indexPath.row >= 0 && indexPath.row < m_dataArr.size())
        cell->textLabel()->setText(m_dataArr.at(indexPath.row).Name);
    return cell;
}

void KSchoolListController::didSelectRow(TableView *, const IndexPath &indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= m_dataArr.size())
        return;
    const QString address =
        WebPageSupport::serverPage(QStringLiteral("/mobileweb/academy/academy.html")).toString();
    // When no academy factory is registered, a tap does nothing.
    const auto &make = DiscoverPages::shared().academyPage;
    if (make && navigationController())
        navigationController()->pushViewController(make(m_dataArr.at(indexPath.row).schoolID, address), true);
}

void KSchoolListController::NavButtonClick(Button *sender)
{
    // Only the left-tagged button pops, and only on a navigation stack.
    if (sender && sender->tag() == kLeftTag && navigationController())
        navigationController()->popViewController(true);
}
