#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

// One label of a label group. The identifier keeps the JSON type the server gave it, so a number
// goes back as a number when the label is sent in a filter or a post.
class ShaiXuanFenLeiModel
{
public:
    ShaiXuanFenLeiModel() = default;
    explicit ShaiXuanFenLeiModel(const QVariantMap &dict) { initWithDict(dict); }
    static ShaiXuanFenLeiModel ShaiXuanFenLeiModelWithDict(const QVariantMap &dict);
    // "LabelID" and "LabelName"; a null or missing value becomes empty text. Nothing is chosen.
    void initWithDict(const QVariantMap &dict);

    QVariant SXFLM_LabelID() const { return m_labelID; }
    void setSXFLM_LabelID(const QVariant &id) { m_labelID = id; }
    QString SXFLM_LabelName() const { return m_labelName; }
    void setSXFLM_LabelName(const QString &name) { m_labelName = name; }
    bool SXFLM_isSelect() const { return m_isSelect; }
    void setSXFLM_isSelect(bool chosen) { m_isSelect = chosen; }

private:
    QVariant m_labelID = QString();
    QString m_labelName;
    bool m_isSelect = false;
};
