/*
 * Shows the teaching label choices as rows and reports a pick to a weakly held delegate. At
 * construction it takes the label tree from the label cache if it is fresh, and otherwise requests
 * it; a reply is kept on disk and then shown. showGroups rebuilds the rows with a leading "全部"
 * entry and clears the picked row. m_labelsMissing records whether the last load gave no labels,
 * and reloadIfMissing uses it to ask again.
 */
#include "InstructionalShaiXuanView.h"

#include "InstructionalStyle.h"
#include "RenQunRows.h"

#include "core/common/CommonHelper.h"
#include "platform/services/AppPaths.h"
#include "platform/services/PlistIO.h"
#include "platform/util/VariantText.h"
#include "themes/labels/LabelCaches.h"

#include <QJsonDocument>
#include <QPalette>

namespace {
constexpr LabelCaches::Kind kTeachingLabels = LabelCaches::Kind::Video;

// The parsed "Value" kept whole; as JSON text when the dictionary holds what a property list
// cannot (a null), which the readers take as well.
void keepTeachingLabels(const QVariantMap &value)
{
    const QString path = AppPaths::documentFile(LabelCaches::fileName(kTeachingLabels));
    if (PlistIO::write(path, QVariantMap{{QStringLiteral("Value"), value}}))
        return;
    LabelCaches::store(kTeachingLabels,
                       QString::fromUtf8(QJsonDocument::fromVariant(value).toJson(QJsonDocument::Compact)));
}
} // namespace

InstructionalShaiXuanView::InstructionalShaiXuanView(const QRect &frame, QWidget *parent)
    : QWidget(parent), m_requests(new VideoRequests(this))
{
    setGeometry(frame);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    m_rows = new RenQunRows(this);
    m_rows->picked = [this](int row, const QString &text) {
        // The pick sets the selection flags so that only the picked group is marked. The delegate,
        // if it is still alive, then gets the text and the picked group's parameters.
        m_selectCell = row;
        for (int i = 0; i < m_groups.size(); ++i)
            m_groups[i].setSXCM_isSelect(i == row);
        if (InstructionalShaiXuanDelegate *delegate = m_delegate.get())
            delegate->shaiXuanDianJiWanChen(text, getSelectLableList());
    };
    getRequestData();
}

QList<ShaiXuanCellModel> InstructionalShaiXuanView::getShaiXuanList(const QVariantList &groups)
{
    ShaiXuanCellModel all;
    // "全部" has "0" as both its ID and its parent type, so picking row 0 sends those values.
    all.setSXCM_ID(QStringLiteral("0"));
    all.setSXCM_Name(QStringLiteral("全部"));
    all.setSXCM_ParentLabelType(QStringLiteral("0"));
    all.setSXCM_isSelect(true);
    QList<ShaiXuanCellModel> list{all};
    for (const QVariant &group : groups)
        list.append(ShaiXuanCellModel::ShaiXuanCellModelWithDict(VariantText::normalised(group).toMap()));
    return list;
}

QVariantMap InstructionalShaiXuanView::getSelectLableList() const
{
    // Until a row is picked after the last showGroups, the index is -1 and the result is an empty
    // map, even though "全部" is ticked.
    if (m_selectCell < 0 || m_selectCell >= m_groups.size())
        return {};
    const ShaiXuanCellModel &group = m_groups.at(m_selectCell);
    return {{QStringLiteral("ID"), VariantText::text(group.SXCM_ID())},
            {QStringLiteral("ParentType"), group.SXCM_ParentLabelType()},
            {QStringLiteral("LabelItem"), QStringLiteral("0")}};
}

void InstructionalShaiXuanView::getRequestData()
{
    if (const std::optional<QVariantList> kept = LabelCaches::freshTree(kTeachingLabels)) {
        showGroups(*kept);
        // A kept tree that is fresh but empty still counts as missing, so the next opening
        // requests the labels again.
        m_labelsMissing = kept->isEmpty();
        return;
    }
    m_requests->teachingLabels(
        [this](const VideoRequests::TeachingLabelsResult &result) { takeLabels(result); });
}

void InstructionalShaiXuanView::reloadIfMissing()
{
    if (m_labelsMissing)
        getRequestData();
}

void InstructionalShaiXuanView::takeLabels(const VideoRequests::TeachingLabelsResult &result)
{
    if (!result.replied) {
        // With no reply, m_labelsMissing is left unchanged, so a first load that never got an
        // answer is retried on the next opening.
        CommonHelper::showAlertWithMsg(InstructionalStyle::sendFailed, 1);
        return;
    }
    // A reply that did not succeed is dropped without an alert, unlike the other failures.
    if (!result.succeeded())
        return;
    if (!result.payload) {
        CommonHelper::showAlertWithMsg(InstructionalStyle::loadFailed, 1);
        return;
    }
    // The raw payload is kept before its list is read, so the cache holds the reply even when it
    // has no usable list.
    keepTeachingLabels(*result.payload);
    const QVariant groups = VariantText::normalised(result.payload->value(QStringLiteral("ALLLabel")));
    // "ALLLabel" that is no list counts as no labels.
    const QVariantList list = groups.typeId() == QMetaType::QVariantList ? groups.toList() : QVariantList();
    showGroups(list);
    m_labelsMissing = list.isEmpty();
}

void InstructionalShaiXuanView::showGroups(const QVariantList &groups)
{
    m_groups = getShaiXuanList(groups);
    m_selectCell = -1;
    QStringList texts;
    // ticked ends as the last group marked selected, which is "全部" unless a later group also comes
    // marked.
    int ticked = -1;
    for (int i = 0; i < m_groups.size(); ++i) {
        texts << m_groups.at(i).SXCM_Name();
        if (m_groups.at(i).SXCM_isSelect())
            ticked = i;
    }
    m_rows->setTexts(texts, ticked);
}
