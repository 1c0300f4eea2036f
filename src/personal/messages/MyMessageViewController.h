/*
 * Declares the message hub controller, which acts as its own table data source, table delegate and
 * refresh delegate. It holds the fixed row list, the two news flags read by cellForRow, the
 * request object made in the constructor, and a guarded pointer to the table built in viewDidLoad.
 */
#pragma once

#include "MessageRequests.h"

#include "core/base/PublicController.h"
#include "kit/list/MyTableview.h"
#include "kit/ui/Palette.h"

#include <QList>
#include <QPointer>

// "动态消息": the hub with the two message lists, "与我相关" and "系统提示", each with a "NEW" badge
// while the server reports unseen items of its kind ("1300", asked on every appearance).
class MyMessageViewController : public PublicController,
                                public TableViewDataSource,
                                public TableViewDelegate,
                                public MyTableViewDelegate
{
    Q_OBJECT
public:
    struct Style
    {
        static inline const QColor title = Palette::textGrey;
        static inline const QColor backGlyph = Palette::accentRed;
        static inline const QColor background = QColor::fromRgbF(0.937f, 0.937f, 0.937f);
        static constexpr qreal sectionGap = 10;
        // Tag that viewDidLoad places on the table view.
        static constexpr int tableTag = 10000;
        static inline const QString screenTitle = QStringLiteral("动态消息");
    };
    // One fixed row of the hub.
    struct Row
    {
        QString name;
        QString text;
        // Kind as text: "2" is official, any other value is plain.
        QString iconType;
    };

    explicit MyMessageViewController(QObject *parent = nullptr);

    const QList<Row> &myMessageArr() const { return m_rows; }
    // yuwo backs section 0's badge and xitong backs section 1's. Both start false and change only
    // on a successful news reply.
    bool yuwo() const { return m_yuwo; }
    bool xitong() const { return m_xitong; }
    MyTableview *myMessageTable() const { return m_table; }

    void NavButtonClick(Button *sender) override;

    int numberOfSections(TableView *tableView) override;
    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    qreal heightForRow(TableView *tableView, const IndexPath &indexPath) override;
    qreal heightForHeader(TableView *tableView, int section) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;
    void PullRefreshData() override;
    void TheDrop_downRefreshData() override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    void showNavigationBar();

    QList<Row> m_rows;
    bool m_yuwo = false;
    bool m_xitong = false;
    MessageRequests *m_requests = nullptr;
    // Null before viewDidLoad and after the table is destroyed, which layout and the reply handler
    // check before use.
    QPointer<MyTableview> m_table;
};
