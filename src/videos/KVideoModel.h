#pragma once

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

// A teaching video as the search results and the adverts list it. Every field has the wire key of
// its own name and is read with StringFrame::ToString: a missing, null or blank value is "", any
// other value its text (numbers as decimal digits).
class KVideoModel
{
public:
    KVideoModel() = default;
    explicit KVideoModel(const QVariantMap &dict) { initWithDict(dict); }
    void initWithDict(const QVariantMap &dict);

    static KVideoModel VideoDict(const QVariantMap &dict) { return KVideoModel(dict); }
    // One model per entry, in order; an entry that is no dictionary gives an empty model.
    static QList<KVideoModel> loadVideoArray(const QVariantList &list);

    QString VideoTitle;
    QString CoverImageUrl;
    QString ReadCount;
    QString MsgID;
    QString UserID;
    QString MediaID;
    QString VideoContent;
    QString CreateDate;
    QString CommCount;
    QString PraiseCount;
    QString IsPraise;
    QString IsAttention;
    QString IsCollection;
    QString CoverImageWidth;
    QString CoverImageHeight;
};
