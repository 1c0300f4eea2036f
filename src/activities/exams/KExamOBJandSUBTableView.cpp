/*
 * Shows one paged list of papers for a subject, objective or subjective by m_tableType.
 * PagedListHost drives the paging: it calls sendPage with a ticket, and the reply goes back
 * through pageArrived or pageFailed. rowsTaken then turns the new raw rows into m_dataArray.
 * loadViewData must run before anything shows, since it creates the table and tip and attaches
 * them to the host. Tapping a paper pushes its test onto the owning screen's navigation stack.
 */
#include "KExamOBJandSUBTableView.h"

#include "ExamListTableViewCell.h"
#include "ExamStyle.h"
#include "ObjectiveViewController.h"
#include "SubjectiveViewController.h"

#include "core/common/CommonHelper.h"
#include "core/shell/LoginGate.h"
#include "kit/list/MyTableview.h"
#include "kit/list/NoContentTipsView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"

#include <QLabel>

namespace {
bool examListNetworkUp()
{
    return CommonHelper::hostReachCheckWithAlertMsg() != CommonHelper::NotReachable;
}
} // namespace

KExamOBJandSUBTableView::KExamOBJandSUBTableView(const QRect &frame, QWidget *parent)
    : QWidget(parent), m_host(QStringLiteral("PageShowNumber")), m_requests(new ExamRequests(this))
{
    setGeometry(frame);
    m_host.setPageSize(ExamStyle::pageSize);
    m_host.setSender([this](const PageRequest &request) { sendPage(request); });
    m_host.setPullDownCheck(examListNetworkUp);
    m_host.setPullUpCheck(examListNetworkUp);
    // A failed first page still shows the tip over the empty list.
    m_host.setFailureTip();
    // One section per paper.
    m_host.setRowPlacement([](int row) { return IndexPath{row, 0}; });
    connect(&m_host, &PagedListHost::rowsTaken, this, [this](int first) {
        // The kind is read when rows arrive, not when they were asked for. Changing setTableType
        // between a request and its reply would stamp the rows with the new kind.
        const bool objective = m_tableType == 0;
        // first is the index in the host's rows where the new page starts. 0 means page 1 replaced
        // everything, so the old records go. At 20 a page, page 2 gives first = 20 and only rows
        // 20 to 39 are converted.
        if (first == 0)
            m_dataArray.clear();
        m_dataArray.append(ExamSubjectiveListModel::papers(m_host.rows().mid(first), objective));
    });
}

ExamRequests::PaperKind KExamOBJandSUBTableView::kind() const
{
    return m_tableType == 0 ? ExamRequests::PaperKind::Objective : ExamRequests::PaperKind::Subjective;
}

int KExamOBJandSUBTableView::pageIndex() const
{
    // While a page is loading, that page is reported. Otherwise the host's last page is reported,
    // never below 1, so the value is 1 before anything has loaded.
    if (m_host.isLoading())
        return m_host.loadingPage();
    return std::max(1, m_host.pageIndex());
}

void KExamOBJandSUBTableView::loadViewData()
{
    // Later calls reuse the existing table and tip and only reload from page 1.
    if (!m_table) {
        m_table = new MyTableview(rect(), TableView::Style::Grouped, this);
        View::setBackgroundColor(m_table, ExamStyle::ground);
        m_table->setSeparatorStyle(TableView::SeparatorStyle::None);
        m_table->setDataSource(this);
        m_table->setDelegate(this);
        m_table->show();
        // The tip is centred across the width and within the height left above the bottom 49
        // points. On a 600-high view, top = int((600 − 49 − 110) / 2) = 220.
        const int tipTop = int((height() - Style::tipBottomRoom - Style::tipSize.height()) / 2);
        m_tip = new NoContentTipsView(QRect(int((width() - Style::tipSize.width()) / 2), tipTop,
                                            int(Style::tipSize.width()), int(Style::tipSize.height())),
                                      this);
        m_tip->tipsLabel()->setText(NoContentTipsStyle::defaultText());
        m_tip->raise();
        m_host.attach(m_table, m_tip);
    }
    m_host.reload(false);
}

void KExamOBJandSUBTableView::resizeEvent(QResizeEvent *)
{
    if (m_table)
        m_table->setGeometry(rect());
}

void KExamOBJandSUBTableView::sendPage(const PageRequest &request)
{
    const quint64 ticket = request.ticket;
    const QString userID = ExamRequests::signedInUserID();
    m_requests->papers(kind(), m_subjectID, userID, request.parameters,
                       [this, ticket](const ExamRequests::PageResult &result) {
                           // An unsuccessful result just fails the page. A successful one with an
                           // unreadable Value also shows the load-failed alert for one second
                           // before failing the page.
                           if (!result.succeeded()) {
                               m_host.pageFailed(ticket);
                               return;
                           }
                           if (!result.payload.readable) {
                               CommonHelper::showAlertWithMsg(ExamStyle::loadFailed,
                                                              ExamStyle::loadFailedSeconds);
                               m_host.pageFailed(ticket);
                               return;
                           }
                           m_host.pageArrived(ticket, result.payload.value);
                       });
}

int KExamOBJandSUBTableView::numberOfSections(TableView *)
{
    // Each paper is its own section with one row, which puts the 9.9-point header band above every
    // paper.
    return int(m_dataArray.size());
}

int KExamOBJandSUBTableView::numberOfRows(TableView *, int)
{
    return 1;
}

TableViewCell *KExamOBJandSUBTableView::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    auto *cell = static_cast<ExamListTableViewCell *>(
        tableView->dequeueReusableCell(ExamListTableViewCell::Style::reuseIdentifier));
    if (!cell)
        cell = new ExamListTableViewCell;
    if (indexPath.section < m_dataArray.size())
        cell->setESLModel(m_dataArray.at(indexPath.section));
    return cell;
}

qreal KExamOBJandSUBTableView::heightForRow(TableView *, const IndexPath &)
{
    return ExamListTableViewCell::Style::rowHeight;
}

qreal KExamOBJandSUBTableView::heightForHeader(TableView *, int)
{
    return Style::headerHeight;
}

QWidget *KExamOBJandSUBTableView::viewForHeader(TableView *, int)
{
    auto *band = new QWidget;
    View::setBackgroundColor(band, ExamStyle::ground);
    return band;
}

qreal KExamOBJandSUBTableView::heightForFooter(TableView *, int)
{
    return Style::footerHeight;
}

void KExamOBJandSUBTableView::didSelectRow(TableView *, const IndexPath &indexPath)
{
    if (indexPath.section >= 0 && indexPath.section < m_dataArray.size())
        openPaper(m_dataArray.at(indexPath.section));
}

void KExamOBJandSUBTableView::openPaper(const ExamSubjectiveListModel &paper)
{
    // The tap does nothing without an owning screen, or when that screen has no navigation
    // controller. When nobody is signed in, the sign-in screen is shown instead and the paper
    // stays closed.
    ViewController *owner = m_superDelegate;
    if (!owner)
        return;
    if (!LoginGate::checkIsLogined(QStringLiteral("0"))) {
        LoginGate::presentLogin(owner);
        return;
    }
    NavigationController *nav = owner->navigationController();
    if (!nav)
        return;
    if (m_tableType == 0) {
        auto *test = new ObjectiveViewController;
        test->setNavTitle(paper.ESM_PapersName);
        test->setQuestionsID(paper.ESM_PapersID);
        // The success callback holds a guarded pointer. A success that comes after this list is
        // destroyed therefore does nothing, instead of reloading a dead list.
        QPointer<KExamOBJandSUBTableView> list(this);
        test->setSuccess([list] {
            if (list)
                list->m_host.reload(false);
        });
        nav->pushViewController(test, true);
        return;
    }
    auto *test = new SubjectiveViewController;
    test->setNavTitle(paper.ESM_PapersName);
    test->setQuestionsID(paper.ESM_PapersID);
    nav->pushViewController(test, true);
}
