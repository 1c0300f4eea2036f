/*
 * Drives the message hub screen: two fixed rows, one per table section, each opening its own list
 * when tapped. viewDidLoad builds a non-scrolling table with this object as data source and both
 * delegates. Each viewDidAppear asks the server for news with the current user's id; on a
 * successful reply it stores the two news flags and reloads, so cellForRow shows or hides each
 * row's badge. Pull and drop-down refreshes only end the table's refresh state, because the rows
 * never change.
 */
#include "MyMessageViewController.h"

#include "MyMessageCell.h"
#include "RelatedToMeViewController.h"
#include "SystemMessageController.h"

#include "core/common/CommonHelper.h"
#include "core/shell/LoginGate.h"
#include "net/session/WriteHelper.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"

#include <QDebug>

namespace {
// Reuse identifier the table registers MyMessageCell under and cellForRow dequeues by; the two
// must match.
const QString kHubCell = QStringLiteral("cell");
}

MyMessageViewController::MyMessageViewController(QObject *parent)
    : PublicController(parent), m_requests(new MessageRequests(this))
{
    // The third value picks the row kind: "2" makes cellForRow show the official tag, and anything
    // else shows the plain second line. Order matters: section 0's badge reads m_yuwo, section 1's
    // reads m_xitong, and didSelectRow maps the same indexes.
    m_rows = {{QStringLiteral("与我相关"), QStringLiteral("与我相关消息提示"), QStringLiteral("0")},
              {QStringLiteral("系统提示"), QStringLiteral("系统消息提示"), QStringLiteral("2")}};
}

void MyMessageViewController::viewDidLoad()
{
    PublicController::viewDidLoad();
    SetNavStateTitle(Style::screenTitle, Style::title, QColor(), QStringLiteral("<"), Style::backGlyph,
                     QColor(), QString(), QColor(), QColor(), false);
    m_table = new MyTableview(view()->rect(), TableView::Style::Plain, view());
    View::setTag(m_table, Style::tableTag);
    View::setBackgroundColor(m_table, Style::background);
    m_table->setSeparatorStyle(TableView::SeparatorStyle::None);
    // Scrolling is off, so the two fixed rows stay where they are laid out.
    m_table->setScrollEnabled(false);
    m_table->registerCellClass<MyMessageCell>(kHubCell);
    m_table->setDataSource(this);
    m_table->setDelegate(this);
    m_table->setMyTableDelegate(this);
    m_table->show();
}

void MyMessageViewController::viewDidLayoutSubviews()
{
    // The QPointer reads null before viewDidLoad has built the table and after the table is
    // destroyed.
    if (m_table)
        m_table->setGeometry(view()->rect());
}

void MyMessageViewController::showNavigationBar()
{
    if (NavigationController *nav = navigationController()) {
        nav->setNavigationBarHidden(false, false);
        nav->navigationBar()->setTranslucent(false);
    }
}

void MyMessageViewController::viewWillAppear(bool animated)
{
    PublicController::viewWillAppear(animated);
    setIsHiddenNavBarWithWeb(false);
    showNavigationBar();
}

void MyMessageViewController::viewDidAppear(bool animated)
{
    PublicController::viewDidAppear(animated);
    showNavigationBar();
    // With no logged-in user the optional falls back to an empty id; then no request is sent and
    // the badges keep their last values.
    const QString userId = WriteHelper::getUserIDWithCurrentLoginer(QStringLiteral("0")).value_or(QString());
    if (userId.isEmpty())
        return;
    // A reply that never arrived only logs, and one that arrived but did not succeed changes
    // nothing. The badges are updated only from a successful payload.
    m_requests->newMessages(userId, [this](const MessageRequests::NewMessagesResult &result) {
        if (!result.replied) {
            qDebug() << "请求失败";
            return;
        }
        if (!result.succeeded())
            return;
        m_xitong = result.payload.systemInfo;
        m_yuwo = result.payload.themeDynamic;
        if (m_table)
            m_table->reloadData();
    });
}

void MyMessageViewController::PullRefreshData()
{
    // Nothing to reload: both refresh gestures just end the table's refresh state.
    CommonHelper::endRefreshMyTable(m_table);
}

void MyMessageViewController::TheDrop_downRefreshData()
{
    CommonHelper::endRefreshMyTable(m_table);
}

void MyMessageViewController::NavButtonClick(Button *sender)
{
    if (sender && sender->tag() == kLeftTag && navigationController())
        navigationController()->popViewController(true);
}

int MyMessageViewController::numberOfSections(TableView *)
{
    return int(m_rows.size());
}

int MyMessageViewController::numberOfRows(TableView *, int)
{
    return 1;
}

qreal MyMessageViewController::heightForRow(TableView *, const IndexPath &)
{
    return MyMessageCell::Style::rowHeight;
}

qreal MyMessageViewController::heightForHeader(TableView *, int)
{
    return Style::sectionGap;
}

TableViewCell *MyMessageViewController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    auto *cell = static_cast<MyMessageCell *>(tableView->dequeueReusableCell(kHubCell));
    View::setBackgroundColor(cell, Style::background);
    // An out-of-range section returns the cell as dequeued, still holding the texts of whatever
    // row it last showed.
    if (indexPath.section < 0 || indexPath.section >= m_rows.size())
        return cell;
    const Row &row = m_rows.at(indexPath.section);
    cell->myMessage_titleName()->setText(row.name);
    cell->myMessage_text()->setText(row.text);
    // The kind is compared as text. setIconType is called on every pass because it only toggles
    // visibility on a reused cell.
    if (row.iconType == QLatin1String("2")) {
        cell->setIconType(MyMessageCell::Official);
        cell->myMessage_iconText()->setText(QString());
    } else {
        cell->setIconType(MyMessageCell::Plain);
    }
    // Any section other than 0 reads the system flag.
    const bool badge = indexPath.section == 0 ? m_yuwo : m_xitong;
    cell->myMessage_newLabel()->setVisible(badge);
    return cell;
}

void MyMessageViewController::didSelectRow(TableView *, const IndexPath &indexPath)
{
    NavigationController *nav = navigationController();
    if (!nav)
        return;
    if (indexPath.section == 0) {
        // Only the first list needs a login. Without one, the login screen is presented and
        // nothing is pushed; the system list opens with no check.
        if (!LoginGate::checkIsLogined(QStringLiteral("0"))) {
            LoginGate::presentLogin(this);
            return;
        }
        nav->pushViewController(new RelatedToMeViewController, true);
    } else if (indexPath.section == 1) {
        nav->pushViewController(new SystemMessageController, true);
    }
}
