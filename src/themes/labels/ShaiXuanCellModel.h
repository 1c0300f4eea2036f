#pragma once

#include "ShaiXuanFenLeiModel.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

// One label group of the server's two-level label tree, with its labels in reply order.
class ShaiXuanCellModel
{
public:
    ShaiXuanCellModel() = default;
    explicit ShaiXuanCellModel(const QVariantMap &dict) { initWithDict(dict); }
    static ShaiXuanCellModel ShaiXuanCellModelWithDict(const QVariantMap &dict);
    // "ID" (JSON type kept), "Name", "ParentLabelType" (as decimal text of its integer value) and
    // "ThemeLabelList"; null values become empty text, a missing or null list an empty one.
    void initWithDict(const QVariantMap &dict);
    // The labels built from label dictionaries, in order (entries that are no dictionary skipped).
    void setList(const QVariantList &labels);

    QVariant SXCM_ID() const { return m_id; }
    void setSXCM_ID(const QVariant &id) { m_id = id; }
    QString SXCM_Name() const { return m_name; }
    void setSXCM_Name(const QString &name) { m_name = name; }
    QString SXCM_ParentLabelType() const { return m_parentLabelType; }
    void setSXCM_ParentLabelType(const QString &type) { m_parentLabelType = type; }
    const QList<ShaiXuanFenLeiModel> &SXCM_ThemeLabelList() const { return m_labels; }
    QList<ShaiXuanFenLeiModel> &SXCM_ThemeLabelList() { return m_labels; }
    void setSXCM_ThemeLabelList(const QList<ShaiXuanFenLeiModel> &labels) { m_labels = labels; }
    bool SXCM_isSelect() const { return m_isSelect; }
    void setSXCM_isSelect(bool chosen) { m_isSelect = chosen; }

private:
    QVariant m_id = QString();
    QString m_name;
    QString m_parentLabelType;
    QList<ShaiXuanFenLeiModel> m_labels;
    bool m_isSelect = false;
};
