#pragma once

#include "MessageRequests.h"

#include "core/base/PublicController.h"
#include "net/model/SystemMessageObj.h"
#include "platform/ui/scroll/TableView.h"

#include <QList>
#include <QPointer>

class AlertView;

// "系统消息": the notices the server keeps for the user, fetched on every appearance. A row opens
// the notice's page; a leftward swipe deletes one notice and "清空" all of them (signed in only).
class SystemMessageController : public PublicController, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT
public:
    struct Style
    {
        static constexpr qreal sectionGap = 10;
        static constexpr int clearAlertTag = 1000;
        static inline const QString screenTitle = QStringLiteral("系统消息");
        static inline const QString clearTitle = QStringLiteral("清空");
        static inline const QString emptyTip = QStringLiteral("暂无系统消息");
        static inline const QString clearQuestion = QStringLiteral("确定清空消息?");
    };

    explicit SystemMessageController(QObject *parent = nullptr);

    const QList<SystemMessageObj> &systemDataOperationArrs() const { return m_rows; }
    TableView *systemMessageTable() const { return m_table; }

    void NavButtonClick(Button *sender) override;

    int numberOfSections(TableView *tableView) override;
    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    qreal heightForRow(TableView *tableView, const IndexPath &indexPath) override;
    qreal heightForHeader(TableView *tableView, int section) override;
    bool canEditRow(TableView *tableView, const IndexPath &indexPath) override;
    void commitDeleteRow(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    static QString signedInUser();
    void requestList();
    void listArrived(const MessageRequests::ListResult &result);
    void deletionAnswered(const MessageRequests::DoneResult &result);
    // Ends the indicator; after a failure the tip follows the rows held. True on code "10000".
    bool answeredWell(bool replied, bool succeeded);
    void keepHeadersScrolling(QPointF offset);

    QList<SystemMessageObj> m_rows;
    MessageRequests *m_requests = nullptr;
    QPointer<TableView> m_table;
};
