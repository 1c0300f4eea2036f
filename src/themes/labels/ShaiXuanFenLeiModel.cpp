/*
 * Fills one label from a reply dictionary, always starting unchosen, so a rebuilt tree drops
 * earlier choices.
 */
#include "ShaiXuanFenLeiModel.h"

#include "net/model/ServerValues.h"

ShaiXuanFenLeiModel ShaiXuanFenLeiModel::ShaiXuanFenLeiModelWithDict(const QVariantMap &dict)
{
    return ShaiXuanFenLeiModel(dict);
}

void ShaiXuanFenLeiModel::initWithDict(const QVariantMap &dict)
{
    m_labelID = ServerValues::keptOf(dict, "LabelID");
    m_labelName = ServerValues::textOf(dict, "LabelName");
    m_isSelect = false;
}
