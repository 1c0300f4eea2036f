#pragma once

#include "LabelCaches.h"
#include "ShaiXuanCellModel.h"

#include "platform/ui/scroll/TableView.h"
#include "platform/ui/scroll/WeakDelegate.h"
#include "themes/ThemeRequests.h"

#include <QList>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

// Receives the panel's choice: the display text ("全部" or "group/label") and the post dictionary
// {"ID", "ParentType", "LabelItem"} (empty for "全部").
class ShaiXuanLieBiaoViewDelegate
{
public:
    virtual ~ShaiXuanLieBiaoViewDelegate() = default;
    virtual void shaiXuanDianJiWanChen(const QString &text, const QVariantMap &postDic) = 0;
};

// The label panel: label groups on the left, the chosen group's labels on the right. In filter
// mode one label is chosen and handed to the delegate at once; in composer mode (isPublish) up to
// three labels of one group are chosen and the composer reads them itself. The tree loads once, at
// creation, from the kept file while its stamp is current, else from the server.
class ShaiXuanLieBiaoView : public QWidget, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT
public:
    static constexpr int maxComposerLabels = 3;

    ShaiXuanLieBiaoView(const QRect &frame, bool isPublish, bool isWenDa, bool isVideo,
                        QWidget *parent = nullptr);
    ~ShaiXuanLieBiaoView() override;

    ShaiXuanLieBiaoViewDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(ShaiXuanLieBiaoViewDelegate *delegate) { m_delegate.set(delegate); }

    bool isPublish() const { return m_isPublish; }
    bool isWenDa() const { return m_isWenDa; }
    bool isVideo() const { return m_isVideo; }
    const QList<ShaiXuanCellModel> &shaiXuanList() const { return m_list; }
    int selectCell() const { return m_selectCell; }
    TableView *zhuanYeTable() const { return m_groupTable; }
    TableView *xiangXiTable() const { return m_labelTable; }

    // Chosen labels over all groups.
    int getFenLeiModelSelectCount() const;
    // The chosen group's post dictionary; empty while no group is chosen.
    QVariantMap getSelectLableList() const;
    // Forgets the choice and rebuilds the list from the kept file, without a stamp check or request.
    void clearData();

    // The list built from group dictionaries: led by a "全部" group, each group led by a chosen
    // "全部" label in filter mode; the groups alone in composer mode.
    QList<ShaiXuanCellModel> getShaiXuanList(const QVariantList &groups) const;

    // TableViewDataSource / TableViewDelegate
    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void requestListData();
    void lableRequestSuccess(const QString &valueText);
    void reloadTables();
    void tapGroup(int row);
    void tapLabel(int row);
    void filterReset();

    bool m_isPublish;
    bool m_isWenDa;
    bool m_isVideo;
    LabelCaches::Kind m_kind;
    QList<ShaiXuanCellModel> m_list;
    int m_selectCell = -1;
    TableView *m_groupTable = nullptr;
    TableView *m_labelTable = nullptr;
    WeakDelegate<ShaiXuanLieBiaoViewDelegate> m_delegate;
    ThemeRequests *m_requests = new ThemeRequests(this);
};
