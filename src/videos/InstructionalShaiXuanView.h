#pragma once

#include "VideoRequests.h"

#include "platform/ui/scroll/WeakDelegate.h"
#include "themes/labels/ShaiXuanCellModel.h"

#include <QList>
#include <QVariantMap>
#include <QWidget>

class RenQunRows;

// Receives the label panel's choice: the row's text and {"ID", "ParentType", "LabelItem": "0"}.
class InstructionalShaiXuanDelegate
{
public:
    virtual ~InstructionalShaiXuanDelegate() = default;
    virtual void shaiXuanDianJiWanChen(const QString &text, const QVariantMap &postDic) = 0;
};

// The teaching tab's label panel: "全部" and the top-level teaching labels, one ticked ("全部" at
// first). The labels come from the kept file "/Jiaoxueshipin.plist" while its stamp equals the
// settings' "EduVideoLabelUpdateDate", else from "6203", whose parsed "Value" is kept. A request
// that fails or brings no labels is made again when the panel next opens.
class InstructionalShaiXuanView : public QWidget
{
    Q_OBJECT
public:
    explicit InstructionalShaiXuanView(const QRect &frame, QWidget *parent = nullptr);

    InstructionalShaiXuanDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(InstructionalShaiXuanDelegate *delegate) { m_delegate.set(delegate); }

    const QList<ShaiXuanCellModel> &shaiXuanListArr() const { return m_groups; }
    RenQunRows *rows() const { return m_rows; }
    int selectCell() const { return m_selectCell; }
    // The panel is opening: labels that never came are asked for again.
    void reloadIfMissing();

    // "全部" (ticked) and a group per dictionary, in order.
    static QList<ShaiXuanCellModel> getShaiXuanList(const QVariantList &groups);
    QVariantMap getSelectLableList() const;

private:
    void getRequestData();
    void takeLabels(const VideoRequests::TeachingLabelsResult &result);
    void showGroups(const QVariantList &groups);

    WeakDelegate<InstructionalShaiXuanDelegate> m_delegate;
    VideoRequests *m_requests = nullptr;
    RenQunRows *m_rows = nullptr;
    QList<ShaiXuanCellModel> m_groups;
    int m_selectCell = -1;
    bool m_labelsMissing = true;
};
