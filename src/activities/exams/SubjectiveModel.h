#pragma once

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

// One question of a subjective paper: a title, a text and one kind of media.
struct SubjectiveModel
{
    QString SJM_ID;
    QString SJM_ExamQNum;
    QString SJM_Fraction;
    QString SJM_QueName;
    QString SJM_QueContent;
    QString SJM_CreateDate;
    QString SJM_MediaType; // "1" pictures, "2" a voice clip, "3" a video
    QVariantList SJM_MediaList;

    static SubjectiveModel SubjectiveModelWithDict(const QVariantMap &dict);
    static QList<SubjectiveModel> questions(const QVariantList &rows);

    // The first media item, when it is one (not null).
    std::optional<QVariantMap> firstItem() const;
    // Whether the item is of the question's own media kind.
    bool matchesKind(const QVariantMap &item) const;
    // The items that are not null.
    int itemCount() const;
    QString titleText() const;
};
