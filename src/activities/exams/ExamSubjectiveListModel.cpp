/*
 * Builds paper records from the dictionaries of a paper-list reply. papers converts a page in
 * order and stamps every record with the list's kind, which ExamSubjectiveListModelWithDict leaves
 * false.
 */
#include "ExamSubjectiveListModel.h"

#include "platform/util/VariantText.h"

ExamSubjectiveListModel ExamSubjectiveListModel::ExamSubjectiveListModelWithDict(const QVariantMap &dict)
{
    ExamSubjectiveListModel paper;
    paper.ESM_PapersID = VariantText::text(dict.value(QStringLiteral("PapersID")));
    paper.ESM_SetTime = VariantText::text(dict.value(QStringLiteral("SetTime"))).toFloat();
    paper.ESM_PapersName = VariantText::text(dict.value(QStringLiteral("PapersName")));
    paper.ESM_CreateDate = VariantText::text(dict.value(QStringLiteral("CreateDate")));
    const QVariant correcting = dict.value(QStringLiteral("IsCorrecting"));
    // A null IsCorrecting becomes -1, which isDone counts as done. Only a value reading 0 marks a
    // paper as not done.
    paper.ESM_IsCorrecting = VariantText::isNull(correcting) ? -1 : VariantText::intValue(correcting);
    paper.ESM_Fraction = VariantText::text(dict.value(QStringLiteral("Fraction")));
    return paper;
}

QList<ExamSubjectiveListModel> ExamSubjectiveListModel::papers(const QVariantList &rows, bool objective)
{
    QList<ExamSubjectiveListModel> list;
    list.reserve(rows.size());
    for (const QVariant &row : rows) {
        ExamSubjectiveListModel paper = ExamSubjectiveListModelWithDict(row.toMap());
        paper.ESM_IsObjective = objective;
        list.append(paper);
    }
    return list;
}
