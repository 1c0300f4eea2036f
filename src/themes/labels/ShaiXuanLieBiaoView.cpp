/*
 * Runs a two-table label panel: the left table lists the groups, and the right one lists the
 * labels of the group held in m_selectCell. The tree comes from a still-fresh cache or from a
 * request whose reply is cached, and getShaiXuanList turns it into m_list. In filter mode (not
 * publishing), an "全部" group leads the list and an "全部" label leads every group, and one tap picks
 * one label. In publish mode, labels toggle up to maxComposerLabels. Each label tap hands the
 * delegate "group/label" text and the chosen group's post dictionary.
 */
#include "ShaiXuanLieBiaoView.h"

#include "ShaiXuanStyle.h"
#include "ShaiXuanTableCell.h"

#include "core/common/CommonHelper.h"
#include "net/model/ServerValues.h"
#include "net/request/ReplyConvention.h"
#include "net/request/postRequest.h"
#include "platform/ui/View.h"
#include "platform/util/VariantText.h"

#include <QDebug>

namespace {
const QString kCellId = QStringLiteral("cell");
const QString kAll = QStringLiteral("全部");

// The "全部" label starts chosen, so in filter mode each group starts with its "全部" row chosen.
ShaiXuanFenLeiModel allLabel()
{
    ShaiXuanFenLeiModel label;
    label.setSXFLM_LabelID(QStringLiteral("0"));
    label.setSXFLM_LabelName(kAll);
    label.setSXFLM_isSelect(true);
    return label;
}

TableView *makeTable(QWidget *parent, int tag, const QColor &background)
{
    auto *table = new TableView(TableView::Style::Plain, parent);
    View::setTag(table, tag);
    View::setBackgroundColor(table, background);
    table->setSeparatorStyle(TableView::SeparatorStyle::None);
    table->setShowsVerticalScrollIndicator(false);
    table->registerCellClass<ShaiXuanTableCell>(kCellId);
    return table;
}
} // namespace

// The kind is taken from the flags once and fixes this panel's cache file and Action; the tree is
// asked for before the panel shows.
ShaiXuanLieBiaoView::ShaiXuanLieBiaoView(const QRect &frame, bool isPublish, bool isWenDa, bool isVideo,
                                         QWidget *parent)
    : QWidget(parent), m_isPublish(isPublish), m_isWenDa(isWenDa), m_isVideo(isVideo),
      m_kind(LabelCaches::kindFor(isPublish, isWenDa, isVideo))
{
    View::setUserInteractionEnabled(this, true);
    m_groupTable = makeTable(this, ShaiXuanTableCell::groupTag, ShaiXuanStyle::lightGrey);
    m_labelTable = makeTable(this, ShaiXuanTableCell::labelTag, ShaiXuanStyle::paleGrey);
    for (TableView *table : {m_groupTable, m_labelTable}) {
        table->setDataSource(this);
        table->setDelegate(this);
    }
    setGeometry(frame);
    requestListData();
}

ShaiXuanLieBiaoView::~ShaiXuanLieBiaoView()
{
    delete m_requests; // a panel on its way out takes no tree
}

void ShaiXuanLieBiaoView::resizeEvent(QResizeEvent *)
{
    // The hosts open and close the panel by its height; the tables follow it.
    const qreal w = width();
    const qreal h = height();
    // The left table takes two fifths of the width and the right table three fifths; at 500 wide
    // they are 200 and 300.
    m_groupTable->setGeometry(QRectF(0, 0, 2 * w / 5, h).toRect());
    m_labelTable->setGeometry(QRectF(2 * w / 5, 0, 3 * w / 5, h).toRect());
}

void ShaiXuanLieBiaoView::requestListData()
{
    // A fresh cache fills the tables at once, without a request.
    if (const std::optional<QVariantList> tree = LabelCaches::freshTree(m_kind)) {
        m_list = getShaiXuanList(*tree);
        reloadTables();
        return;
    }
    m_requests->labelTree(m_kind, [this](const ThemeRequests::TextResult &result) {
        // A missing reply is only logged and a refusal alerts for a second; either way m_list
        // stays as it was.
        if (!result.replied) {
            qInfo() << "请求失败";
            return;
        }
        if (!result.succeeded()) {
            CommonHelper::showAlertWithMsg(QStringLiteral("请求错误"), 1.0);
            return;
        }
        lableRequestSuccess(result.payload);
    });
}

void ShaiXuanLieBiaoView::lableRequestSuccess(const QString &valueText)
{
    // The text is cached only after it parses to an object, so an unparsable reply never replaces
    // the kept tree. The group choice is reset because row numbers from the old list no longer
    // apply.
    const QVariant tree = ReplyConvention::parseJsonText(valueText);
    if (tree.typeId() != QMetaType::QVariantMap) {
        CommonHelper::showAlertWithMsg(QStringLiteral("返回数据错误"), 1.0);
        return;
    }
    LabelCaches::store(m_kind, valueText);
    m_list = getShaiXuanList(ServerValues::listOf(tree.toMap(), "ALLLabel"));
    m_selectCell = -1;
    reloadTables();
}

QList<ShaiXuanCellModel> ShaiXuanLieBiaoView::getShaiXuanList(const QVariantList &groups) const
{
    QList<ShaiXuanCellModel> list;
    // Publishing gets the server's groups alone. Filtering puts an "全部" group with ID "0", parent
    // type "0" and no labels at the top.
    if (!m_isPublish) {
        ShaiXuanCellModel all;
        all.setSXCM_ID(QStringLiteral("0"));
        all.setSXCM_Name(kAll);
        all.setSXCM_ParentLabelType(QStringLiteral("0"));
        list.append(all);
    }
    for (const QVariant &entry : groups) {
        if (entry.typeId() != QMetaType::QVariantMap)
            continue;
        ShaiXuanCellModel group = ShaiXuanCellModel::ShaiXuanCellModelWithDict(entry.toMap());
        // In filter mode each group gets its own chosen "全部" label at row 0.
        if (!m_isPublish)
            group.SXCM_ThemeLabelList().prepend(allLabel());
        list.append(group);
    }
    return list;
}

void ShaiXuanLieBiaoView::reloadTables()
{
    m_groupTable->reloadData();
    m_labelTable->reloadData();
}

int ShaiXuanLieBiaoView::getFenLeiModelSelectCount() const
{
    // Counts chosen labels in every group, not only the shown one; in filter mode the chosen "全部"
    // rows count too.
    int count = 0;
    for (const ShaiXuanCellModel &group : m_list) {
        for (const ShaiXuanFenLeiModel &label : group.SXCM_ThemeLabelList())
            count += label.SXFLM_isSelect() ? 1 : 0;
    }
    return count;
}

QVariantMap ShaiXuanLieBiaoView::getSelectLableList() const
{
    // With no group chosen this gives an empty dictionary. Only the chosen group's labels go in,
    // with their IDs turned to text whatever their JSON type.
    if (m_selectCell < 0 || m_selectCell >= m_list.size())
        return {};
    const ShaiXuanCellModel &group = m_list.at(m_selectCell);
    QStringList ids;
    for (const ShaiXuanFenLeiModel &label : group.SXCM_ThemeLabelList()) {
        if (label.SXFLM_isSelect())
            ids << VariantText::text(label.SXFLM_LabelID());
    }
    return {{QStringLiteral("ID"), group.SXCM_ID()},
            {QStringLiteral("ParentType"), group.SXCM_ParentLabelType()},
            {QStringLiteral("LabelItem"), postRequest::arrChangeNSString(ids)}};
}

void ShaiXuanLieBiaoView::clearData()
{
    m_selectCell = -1;
    // Reloads from the kept file without any stamp check: the question-and-answer file when
    // m_isWenDa, the public-rating file otherwise. A missing file leaves only what getShaiXuanList
    // adds.
    const QString file =
        LabelCaches::fileName(m_isWenDa ? LabelCaches::Kind::WenDa : LabelCaches::Kind::DaZhong);
    m_list = getShaiXuanList(LabelCaches::keptTree(file));
    reloadTables();
}

int ShaiXuanLieBiaoView::numberOfRows(TableView *tableView, int)
{
    if (tableView == m_groupTable)
        return int(m_list.size());
    // With no group chosen the label table is empty, which also keeps cellForRow from using -1 as
    // a row of m_list.
    if (m_selectCell < 0 || m_selectCell >= m_list.size())
        return 0;
    return int(m_list.at(m_selectCell).SXCM_ThemeLabelList().size());
}

TableViewCell *ShaiXuanLieBiaoView::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    // Both tables registered the same cell class under kCellId, so the cast holds for either
    // table.
    auto *cell = static_cast<ShaiXuanTableCell *>(tableView->dequeueReusableCell(kCellId));
    if (tableView == m_groupTable)
        cell->setCellModel(m_list.at(indexPath.row));
    else
        cell->setFenleiModel(m_list.at(m_selectCell).SXCM_ThemeLabelList().at(indexPath.row), m_isPublish);
    return cell;
}

void ShaiXuanLieBiaoView::didSelectRow(TableView *tableView, const IndexPath &indexPath)
{
    if (tableView == m_groupTable)
        tapGroup(indexPath.row);
    else
        tapLabel(indexPath.row);
}

void ShaiXuanLieBiaoView::tapGroup(int row)
{
    // Tapping the group already chosen changes nothing.
    if (row < 0 || row >= m_list.size() || row == m_selectCell)
        return;
    if (m_selectCell >= 0 && m_selectCell < m_list.size())
        m_list[m_selectCell].setSXCM_isSelect(false);
    m_list[row].setSXCM_isSelect(true);
    m_selectCell = row;
    // In publish mode, choosing another group clears every label choice in all groups, so a post's
    // labels come from one group only.
    if (m_isPublish)
        filterReset();
    m_groupTable->reloadData();
    m_labelTable->reloadData();
    // In filter mode, tapping the "全部" group tells the delegate with empty post data and puts
    // every other group back on its "全部" row.
    if (!m_isPublish && m_list.at(row).SXCM_Name() == kAll) {
        if (ShaiXuanLieBiaoViewDelegate *d = m_delegate.get())
            d->shaiXuanDianJiWanChen(kAll, {});
        filterReset();
    }
}

void ShaiXuanLieBiaoView::tapLabel(int row)
{
    if (m_selectCell < 0 || m_selectCell >= m_list.size())
        return;
    QList<ShaiXuanFenLeiModel> &labels = m_list[m_selectCell].SXCM_ThemeLabelList();
    if (row < 0 || row >= labels.size())
        return;
    if (m_isPublish) {
        // Only adding is capped, so a chosen label can always be unchosen. With maxComposerLabels
        // already chosen across all groups, tapping an unchosen label alerts and changes nothing.
        if (!labels.at(row).SXFLM_isSelect() && getFenLeiModelSelectCount() >= maxComposerLabels) {
            CommonHelper::showAlertWithMsg(QStringLiteral("最多只能选择三个标签"), 1.0);
            return;
        }
    } else {
        // Filter mode first clears every label, so the toggle below always leaves the tapped label
        // as its group's only choice; tapping a chosen label picks it again rather than clearing
        // it.
        filterReset();
    }
    labels[row].setSXFLM_isSelect(!labels.at(row).SXFLM_isSelect());
    m_labelTable->reloadData();
    // Example: group "A" and label "B" give "A/B".
    const QString text =
        QStringLiteral("%1/%2").arg(m_list.at(m_selectCell).SXCM_Name(), labels.at(row).SXFLM_LabelName());
    const QVariantMap postDic = getSelectLableList();
    if (ShaiXuanLieBiaoViewDelegate *d = m_delegate.get())
        d->shaiXuanDianJiWanChen(text, postDic);
}

void ShaiXuanLieBiaoView::filterReset()
{
    for (int g = 0; g < m_list.size(); ++g) {
        QList<ShaiXuanFenLeiModel> &labels = m_list[g].SXCM_ThemeLabelList();
        for (ShaiXuanFenLeiModel &label : labels)
            label.setSXFLM_isSelect(false);
        // In filter mode every other group goes back to its "全部" row, while the chosen group is
        // left fully cleared for the tap that follows; in publish mode nothing is chosen again.
        if (!m_isPublish && g != m_selectCell && !labels.isEmpty())
            labels.first().setSXFLM_isSelect(true);
    }
}
