/*
 * Turns server maps into subjective questions and answers small questions about their media list.
 * Text fields go through VariantText::text. The media kind is stored as digits, so the layout and
 * the view can compare it with "1", "2" and "3".
 */
#include "SubjectiveModel.h"

#include "platform/util/VariantText.h"

SubjectiveModel SubjectiveModel::SubjectiveModelWithDict(const QVariantMap &dict)
{
    SubjectiveModel question;
    question.SJM_ID = VariantText::text(dict.value(QStringLiteral("ID")));
    question.SJM_ExamQNum = VariantText::text(dict.value(QStringLiteral("ExamQNum")));
    question.SJM_Fraction = VariantText::text(dict.value(QStringLiteral("Fraction")));
    question.SJM_QueName = VariantText::text(dict.value(QStringLiteral("QueName")));
    question.SJM_QueContent = VariantText::text(dict.value(QStringLiteral("QueContent")));
    question.SJM_CreateDate = VariantText::text(dict.value(QStringLiteral("CreateDate")));
    // Whatever type the server sends, the kind is read as an integer and written back as decimal
    // text, so every later comparison is against this one form.
    question.SJM_MediaType = QString::number(VariantText::intValue(dict.value(QStringLiteral("MediaType"))));
    question.SJM_MediaList = dict.value(QStringLiteral("MediaList")).toList();
    return question;
}

QList<SubjectiveModel> SubjectiveModel::questions(const QVariantList &rows)
{
    QList<SubjectiveModel> list;
    for (const QVariant &row : rows)
        list.append(SubjectiveModelWithDict(row.toMap()));
    return list;
}

std::optional<QVariantMap> SubjectiveModel::firstItem() const
{
    // An empty list and a first entry that is not a map both give no item.
    if (SJM_MediaList.isEmpty() || SJM_MediaList.first().typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return SJM_MediaList.first().toMap();
}

bool SubjectiveModel::matchesKind(const QVariantMap &item) const
{
    return VariantText::text(item.value(QStringLiteral("MediaType"))) == SJM_MediaType;
}

int SubjectiveModel::itemCount() const
{
    int count = 0;
    // Only null entries are left out; entries of another media kind still count.
    for (const QVariant &item : SJM_MediaList)
        count += VariantText::isNull(item) ? 0 : 1;
    return count;
}

QString SubjectiveModel::titleText() const
{
    // The title is the question name followed by its points in full-width brackets.
    return QStringLiteral("%1（总分%2）").arg(SJM_QueName, SJM_Fraction);
}
