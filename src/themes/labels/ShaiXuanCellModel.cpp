/*
 * Builds one label group and its labels from a reply dictionary.
 */
#include "ShaiXuanCellModel.h"

#include "net/model/ServerValues.h"

ShaiXuanCellModel ShaiXuanCellModel::ShaiXuanCellModelWithDict(const QVariantMap &dict)
{
    return ShaiXuanCellModel(dict);
}

void ShaiXuanCellModel::initWithDict(const QVariantMap &dict)
{
    m_id = ServerValues::keptOf(dict, "ID");
    m_name = ServerValues::textOf(dict, "Name");
    m_parentLabelType = ServerValues::integerTextOf(dict, "ParentLabelType");
    // Every group built here starts unchosen, and setList replaces any labels held before rather
    // than adding to them.
    m_isSelect = false;
    setList(ServerValues::listOf(dict, "ThemeLabelList"));
}

void ShaiXuanCellModel::setList(const QVariantList &labels)
{
    m_labels.clear();
    for (const QVariant &label : labels) {
        if (label.typeId() == QMetaType::QVariantMap)
            m_labels.append(ShaiXuanFenLeiModel::ShaiXuanFenLeiModelWithDict(label.toMap()));
    }
}
