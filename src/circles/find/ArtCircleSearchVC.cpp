/*
 * Lists circles from the server and searches them by name. On the first appearance it creates an
 * empty server list and asks for recommended circles, with an empty name and no user id. A search
 * replaces the recommended header with an empty one and asks with the typed name and the user's
 * id. Each reply goes through rowsArrived, which replaces the server rows only when ClubList is
 * usable. While that list is unset or empty, the table shows the blank records made in the
 * constructor. A tap passes the record to CircleJoin, which calls back into openCircle to push the
 * circle's page.
 */
#include "ArtCircleSearchVC.h"

#include "ArtCircleSearchTableViewCell.h"

#include "circles/ArtCircleSearchCellModel.h"
#include "circles/CirclePages.h"
#include "circles/CircleRequests.h"
#include "circles/join/CircleJoin.h"
#include "circles/join/passwordAlertView.h"
#include "core/common/CommonHelper.h"
#include "core/shell/LoginGate.h"
#include "kit/image/CommonHelperMedia.h"
#include "kit/ui/Palette.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"

#include <QLineEdit>
#include <QMouseEvent>

namespace {

const QString kCellIdentifier = QStringLiteral("cellIdentifier");
constexpr double kReplyFailedSeconds = 0.7;
constexpr double kNoNameSeconds = 0.5;

} // namespace

ArtCircleSearchVC::ArtCircleSearchVC(QObject *parent) : PublicController(parent)
{
    setHidesBottomBarWhenPushed(true);
    // Each blank record has empty strings, a height of 60 points and the screen's width, so the
    // table draws full-height rows before any reply. didSelectRow never indexes these records.
    for (int i = 0; i < placeholderRows; ++i) {
        auto blank = std::make_shared<ArtCircleSearchCellModel>();
        blank->circleImgUrl = QString();
        blank->circleName = QString();
        blank->cellHeight = 60;
        blank->cellWidth = float(ScreenMetrics::W());
        m_arrDatasDefault.push_back(std::move(blank));
    }
}

ArtCircleSearchVC::~ArtCircleSearchVC()
{
    delete m_requests; // a reply that arrives later has no rows to fill
}

void ArtCircleSearchVC::viewDidLoad()
{
    PublicController::viewDidLoad();
    // Created before the table exists, so didSelectRow always has it.
    m_managers = new CircleJoin(this);
    const qreal w = ScreenMetrics::W();

    m_tvSearch = CommonHelperMedia::createTextFieldWithFrame(QRectF(0, 0, w, Style::fieldHeight),
                                                             QStringLiteral("搜索圈子"));
    m_btnSearch = CommonHelperMedia::createBtnFontIconWithFrame(QRectF(0, 0, 50, 44), QStringLiteral("Ô"),
                                                                Style::red, Qt::red, 24, m_tvSearch);
    // The glyph button sits inside the field's right end, the text stops before it.
    m_tvSearch->setTextMargins(5, 0, 50, 0);
    m_tvSearch->setClearButtonEnabled(false);
    // The filter keeps the search button at the field's right end whenever the field is resized.
    m_tvSearch->installEventFilter(this);
    connect(m_btnSearch, &Button::clicked, this, &ArtCircleSearchVC::search);
    connect(m_tvSearch, &QLineEdit::returnPressed, this, &ArtCircleSearchVC::search);
    SetNavStateTitleView(m_tvSearch, QStringLiteral("<"), QString(), false);

    m_tbData =
        new MyTableview(QRectF(0, 0, w, ScreenMetrics::H() - 64).toRect(), TableView::Style::Plain, view());
    m_tbData->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_tbData->registerCellClass<ArtCircleSearchTableViewCell>(kCellIdentifier);
    m_tbData->setDataSource(this);
    m_tbData->setDelegate(this);
    m_tbData->setMyTableDelegate(this);
    // The header shows the recommended title; a search swaps it for an empty one, and refreshData
    // puts it back.
    m_tbData->setTableHeaderView(createHotView());
    // The filter also lets a tap on the table that misses every row take focus from the search
    // field.
    m_tbData->installEventFilter(this);
    m_tbData->show();
}

QWidget *ArtCircleSearchVC::createHotView()
{
    const qreal w = ScreenMetrics::W();
    auto *header = new QWidget;
    header->resize(int(w), int(Style::hotHeaderHeight));
    header->setAutoFillBackground(true);
    QPalette palette = header->palette();
    palette.setColor(QPalette::Window, Style::hotHeaderBackground);
    header->setPalette(palette);
    auto *label = new Label(Style::hotTitle, header);
    label->setFont(Fonts::system(14));
    label->setTextColor(Palette::barGrey);
    label->setGeometry(15, 0, int(w - 30), int(Style::hotHeaderHeight));
    return header;
}

void ArtCircleSearchVC::viewWillAppear(bool animated)
{
    PublicController::viewWillAppear(animated);
    // A set m_arrDatasService means the first request has already been sent, so later appearances
    // do not fetch again; only a pull refresh does.
    if (m_arrDatasService)
        return;
    m_arrDatasService.emplace();
    refreshData();
}

void ArtCircleSearchVC::viewDidDisappear(bool animated)
{
    PublicController::viewDidDisappear(animated);
    // A screen out of sight takes no rows: a reply still on its way is dropped.
    m_requests->stop();
}

bool ArtCircleSearchVC::eventFilter(QObject *watched, QEvent *event)
{
    // The bar sizes the field; the glyph button stays at its right end.
    if (watched == m_tvSearch && event->type() == QEvent::Resize && m_btnSearch)
        m_btnSearch->setGeometry(m_tvSearch->width() - 50, (m_tvSearch->height() - 44) / 2, 50, 44);
    // A tap beside the rows gives up the keyboard, at its lift (a press at the edge may begin a
    // back swipe, whose lift never reaches the list); a tap on a row is the row's.
    if (watched == m_tbData && event->type() == QEvent::MouseButtonRelease && m_tvSearch) {
        const QPointF in = static_cast<QMouseEvent *>(event)->position();
        // Only a release inside the table that hits no row clears focus; a release on a row is
        // left to didSelectRow, which clears focus itself.
        if (m_tbData->rect().contains(in.toPoint()) &&
            !m_tbData->indexPathForRowAtPoint(in + m_tbData->contentOffset()))
            m_tvSearch->clearFocus();
    }
    return PublicController::eventFilter(watched, event);
}

const std::vector<CircleRows::Record> &ArtCircleSearchVC::shownRows() const
{
    // An empty server list still shows the blank records rather than an empty table.
    if (m_arrDatasService && !m_arrDatasService->empty())
        return *m_arrDatasService;
    return m_arrDatasDefault;
}

// ---- Requests ----

void ArtCircleSearchVC::refreshData()
{
    // Puts back the recommended header that a search removed, then asks with no name and no user
    // id.
    if (m_tbData)
        m_tbData->setTableHeaderView(createHotView());
    send(QString(), std::nullopt);
}

void ArtCircleSearchVC::search()
{
    if (!m_tvSearch)
        return;
    m_tvSearch->clearFocus();
    // The empty header is set before the empty-name check, so even a rejected search removes the
    // recommended title.
    auto *none = new QWidget;
    none->resize(int(ScreenMetrics::W()), 0);
    m_tbData->setTableHeaderView(none);
    const QString name = m_tvSearch->text();
    if (name.isEmpty()) {
        CommonHelper::showAlertWithMsg(Style::noName, kNoNameSeconds);
        return;
    }
    // Unlike a refresh, a search carries the user's id.
    send(name, CircleRows::selfUserID());
}

void ArtCircleSearchVC::send(const QString &name, const std::optional<QString> &userId)
{
    // Whichever reply comes last decides the rows.
    m_requests->searchCircles(name, userId,
                              [this](const CircleRequests::RecordResult &result) { rowsArrived(result); });
}

void ArtCircleSearchVC::rowsArrived(const CircleRequests::RecordResult &result)
{
    // A request that got no reply and a reply that failed show different alerts. Both end the
    // list's refresh state so its pull indicator stops.
    if (!result.replied) {
        CircleRows::endRefreshing(m_tbData);
        CommonHelper::showAlertWithMsg(Style::requestFailed, kReplyFailedSeconds);
        return;
    }
    const auto fail = [this] {
        CircleRows::endRefreshing(m_tbData);
        CommonHelper::showAlertWithMsg(Style::replyFailed, kReplyFailedSeconds);
    };
    // A failed status, a missing or empty payload, or an empty ClubList all count as failure and
    // leave the rows on screen untouched.
    if (!result.succeeded())
        return fail();
    const std::optional<QVariantMap> &value = result.payload;
    if (!value || value->isEmpty())
        return fail();
    const QVariantList clubList = value->value(QStringLiteral("ClubList")).toList();
    if (clubList.isEmpty())
        return fail();
    // The list is created if missing and then emptied, so the new ClubList replaces the older rows
    // instead of adding to them.
    if (!m_arrDatasService)
        m_arrDatasService.emplace();
    m_arrDatasService->clear();
    CircleRows::dataTogether(clubList, *m_arrDatasService);
    m_tbData->reloadData();
    CircleRows::endRefreshing(m_tbData);
}

// ---- Rows ----

int ArtCircleSearchVC::numberOfRows(TableView *, int)
{
    return int(shownRows().size());
}

qreal ArtCircleSearchVC::heightForRow(TableView *, const IndexPath &indexPath)
{
    const auto &rows = shownRows();
    // Rows past the list get height 0; cellForRow gives them a null record, which blanks the cell.
    return indexPath.row < int(rows.size()) ? rows[size_t(indexPath.row)]->cellHeight : 0;
}

TableViewCell *ArtCircleSearchVC::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    // The static_cast depends on ArtCircleSearchTableViewCell being the only class registered
    // under kCellIdentifier.
    auto *cell = static_cast<ArtCircleSearchTableViewCell *>(tableView->dequeueReusableCell(kCellIdentifier));
    const auto &rows = shownRows();
    cell->controlValueAndFrame(indexPath.row < int(rows.size()) ? rows[size_t(indexPath.row)] : nullptr);
    return cell;
}

void ArtCircleSearchVC::didSelectRow(TableView *, const IndexPath &indexPath)
{
    if (m_tvSearch)
        m_tvSearch->clearFocus();
    // Login is checked before the bounds check, so a tap even on a blank row asks a logged-out
    // user to log in.
    if (!LoginGate::checkIsLogined(QStringLiteral("0"))) {
        LoginGate::presentLogin(this);
        return;
    }
    // The blank stand-ins have no circle behind them.
    if (!m_arrDatasService || indexPath.row < 0 || indexPath.row >= int(m_arrDatasService->size()))
        return;
    // The record is taken by value and captured by value, so the join's callback never indexes
    // m_arrDatasService, which a later reply may have cleared.
    const CircleRows::Record record = (*m_arrDatasService)[size_t(indexPath.row)];
    // A private circle the user is not in asks for its password; the join opens the same record.
    m_managers->tapped(CircleEntry::from(*record), [this, record] { openCircle(record); });
}

void ArtCircleSearchVC::openCircle(const CircleRows::Record &record)
{
    CircleRows::pushDetail(this, record, false);
}

void ArtCircleSearchVC::NavButtonClick(Button *sender)
{
    // Only the left navigation button pops this screen; other tags are ignored.
    if (sender && sender->tag() == kLeftTag && navigationController())
        navigationController()->popViewController(true);
}
