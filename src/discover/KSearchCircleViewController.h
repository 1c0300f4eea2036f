#pragma once

#include "KSearchResultViewController.h"

#include "circles/find/CircleListEntry.h"
#include "circles/find/CircleRows.h"
#include "platform/ui/scroll/TableView.h"

#include <QList>
#include <QPointer>

class CircleJoin;
class CircleRequests;
class MyTableview;

// The circles whose names match a word ("2065"), the word's first occurrence in red. A tap opens
// the circle's page after asking for it again ("2063"); a private circle the user neither made nor
// belongs to first asks for its password, which joins the user ("2070"). No sign-in is asked for.
class KSearchCircleViewController : public KSearchResultViewController,
                                    public TableViewDataSource,
                                    public TableViewDelegate
{
    Q_OBJECT
public:
    static inline const QString emptyText = QStringLiteral("没有搜索到圈子");
    static inline const QString cellID = QStringLiteral("cell");

    KSearchCircleViewController(const QString &action, const QString &searchKey, QObject *parent = nullptr);

    MyTableview *tableView() const { return m_tableView; }
    ScrollView *listView() const override;
    const QList<KCircleModel> &dataArr() const { return m_rows; }
    CircleRows::Record CircleSearchCellModel() const { return m_circle; }
    CircleJoin *join() const { return m_join; }

    // Asks for the circle and opens its page when the server gives it.
    void loadCircleDetailDataClubID(const QString &clubID);

    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    qreal heightForRow(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;

protected:
    void setupListView() override;
    void takeRows(int first) override;

private:
    QPointer<MyTableview> m_tableView;
    QList<KCircleModel> m_rows;
    CircleRows::Record m_circle;
    CircleJoin *m_join = nullptr;
    CircleRequests *m_circleRequests = nullptr;
};
