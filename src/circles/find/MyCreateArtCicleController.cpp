/*
 * Shows the circles the signed-in user created, fetched in one request with no paging.
 * replyArrived replaces all rows with records built by CircleRows::dataTogether, reloads the table
 * and stops any running pull. The empty tip and the separator style both follow whether any rows
 * are held. A tap passes the login check before pushing the circle's art detail page, and the
 * right bar button pushes the circle creator when one is registered.
 */
#include "MyCreateArtCicleController.h"

#include "ArtCircleSearchTableViewCell.h"

#include "circles/ArtCircleSearchCellModel.h"
#include "circles/CirclePages.h"
#include "circles/CircleRequests.h"
#include "core/common/CommonHelper.h"
#include "core/shell/LoginGate.h"
#include "kit/list/NoContentTipsView.h"
#include "kit/ui/Palette.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/scroll/RefreshFooter.h"

#include <QLabel>

namespace {

const QString kCreatedCircleCell = QStringLiteral("cellIdentifier");

} // namespace

MyCreateArtCicleController::MyCreateArtCicleController(QObject *parent) : MasterForMyController(parent)
{
    setHidesBottomBarWhenPushed(true);
}

void MyCreateArtCicleController::viewDidLoad()
{
    MasterForMyController::viewDidLoad();
    m_requests = new CircleRequests(this);
    const QColor red = Palette::accentRed;
    SetNavStateTitle(QStringLiteral("我创建的圈子"), Palette::textGrey, Qt::transparent, QStringLiteral("<"),
                     red, Qt::transparent, QStringLiteral("创建"), red, Qt::transparent, false);
    const qreal w = ScreenMetrics::W();
    const qreal h = ScreenMetrics::H();
    m_table = new MyTableview(QRectF(0, 0, w, h - 64).toRect(), TableView::Style::Plain, view());
    m_table->registerCellClass<ArtCircleSearchTableViewCell>(kCreatedCircleCell);
    // The list arrives in a single request, so the pull-up footer is hidden.
    m_table->refreshFooter()->hide();
    m_table->setDataSource(this);
    m_table->setDelegate(this);
    m_table->setMyTableDelegate(this);
    m_table->show();

    // The 220×110 tip is centred in the width and in the height less 49. On 375×667 it sits at
    // (78, 254).
    m_tip = new NoContentTipsView(QRectF((w - 220) / 2, (h - 49 - 110) / 2, 220, 110).toRect(), view());
    m_tip->tipsLabel()->setText(NoContentTipsStyle::defaultText());
    m_tip->raise();
    // Run before the request, this shows the tip and removes separators while no rows are held
    // yet.
    nocontTipVideoViewHidden();
    requestData();
}

void MyCreateArtCicleController::requestData()
{
    m_requests->ownCircles([this](const CircleRequests::RecordResult &result) { replyArrived(result); });
}

void MyCreateArtCicleController::replyArrived(const CircleRequests::RecordResult &result)
{
    // When the request did not succeed, the rows, table and pull indicators are left exactly as
    // they were.
    if (!result.succeeded())
        return;
    const std::optional<QVariantMap> &value = result.payload;
    // A successful reply without a payload shows the load-failed alert for a second and keeps the
    // old rows.
    if (!value) {
        CommonHelper::showAlertWithMsg(loadFailed, loadFailedSeconds);
        return;
    }
    // dataTogether appends, so the old rows must be cleared first or the list would repeat.
    m_rows.clear();
    CircleRows::dataTogether(value->value(QStringLiteral("ClubList")).toList(), m_rows);
    m_table->reloadData();
    nocontTipVideoViewHidden();
    endrefresh();
}

void MyCreateArtCicleController::nocontTipVideoViewHidden()
{
    m_tip->setVisible(m_rows.empty());
    m_table->setSeparatorStyle(m_rows.empty() ? TableView::SeparatorStyle::None
                                              : TableView::SeparatorStyle::SingleLine);
}

void MyCreateArtCicleController::endrefresh()
{
    nocontTipVideoViewHidden();
    CircleRows::endRefreshing(m_table);
}

int MyCreateArtCicleController::numberOfRows(TableView *, int)
{
    return int(m_rows.size());
}

qreal MyCreateArtCicleController::heightForRow(TableView *, const IndexPath &indexPath)
{
    // The height comes from the record's cellHeight, which dataTogether sets to 60. A row past the
    // list is 0 high.
    return indexPath.row < int(m_rows.size()) ? m_rows[size_t(indexPath.row)]->cellHeight : 0;
}

TableViewCell *MyCreateArtCicleController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    auto *cell =
        static_cast<ArtCircleSearchTableViewCell *>(tableView->dequeueReusableCell(kCreatedCircleCell));
    // A row past the list hands the cell a null record.
    cell->controlValueAndFrame(indexPath.row < int(m_rows.size()) ? m_rows[size_t(indexPath.row)] : nullptr);
    return cell;
}

void MyCreateArtCicleController::didSelectRow(TableView *, const IndexPath &indexPath)
{
    // Login is checked before the row range, so a tap while signed out always opens the login
    // screen.
    if (!LoginGate::checkIsLogined(QStringLiteral("0"))) {
        LoginGate::presentLogin(this);
        return;
    }
    if (indexPath.row < 0 || indexPath.row >= int(m_rows.size()))
        return;
    CircleRows::pushDetail(this, m_rows[size_t(indexPath.row)], false);
}

void MyCreateArtCicleController::NavButtonClick(Button *sender)
{
    NavigationController *nav = navigationController();
    if (!sender || !nav)
        return;
    if (sender->tag() == kLeftTag) {
        nav->popViewController(true);
    } else if (sender->tag() == kRightTag && CirclePages::shared().creation) {
        // The creation maker is called with nullptr; when it returns no page, nothing is pushed.
        if (ViewController *creator = CirclePages::shared().creation(nullptr))
            nav->pushViewController(creator, true);
    }
}
