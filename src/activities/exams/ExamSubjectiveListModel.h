#pragma once

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

// One paper of either list: objective papers are marked and scored, subjective ones only opened.
struct ExamSubjectiveListModel
{
    QString ESM_PapersID;
    float ESM_SetTime = 0;
    QString ESM_PapersName;
    QString ESM_CreateDate;
    int ESM_IsCorrecting = -1; // 0 not done; anything else (a missing value too) done
    QString ESM_Fraction;
    bool ESM_IsObjective = false;

    static ExamSubjectiveListModel ExamSubjectiveListModelWithDict(const QVariantMap &dict);
    // The papers of a page, in reply order.
    static QList<ExamSubjectiveListModel> papers(const QVariantList &rows, bool objective);

    bool isDone() const { return ESM_IsCorrecting != 0; }
};
