/*
 * Builds objective-paper models from the server's variant maps and scores chosen answers against
 * them. TestPapersQueListModelWithDict reads one question's texts and option list.
 * ObjectveListModelWithDict collects those questions with the count, total points and time.
 * OverallScore then walks a map from question index to letter, checking each choice against the
 * list.
 */
#include "ObjectveListModel.h"

#include "platform/util/VariantText.h"

#include <QMap>

TestPapersQueListModel TestPapersQueListModel::TestPapersQueListModelWithDict(const QVariantMap &dict)
{
    TestPapersQueListModel question;
    question.TPQLM_ID = VariantText::text(dict.value(QStringLiteral("ID")));
    question.TPQLM_Fraction = VariantText::text(dict.value(QStringLiteral("Fraction")));
    question.TPQLM_QueName = VariantText::text(dict.value(QStringLiteral("QueName")));
    question.TPQLM_CreateDate = VariantText::text(dict.value(QStringLiteral("CreateDate")));
    question.TPQLM_QueAnswer = VariantText::text(dict.value(QStringLiteral("QueAnswer")));
    question.TPQLM_OptionsList = dict.value(QStringLiteral("OptionsList")).toList();
    return question;
}

ObjectveListModel ObjectveListModel::ObjectveListModelWithDict(const QVariantMap &dict)
{
    ObjectveListModel paper;
    for (const QVariant &row : dict.value(QStringLiteral("TestPapersQueList")).toList())
        paper.OLM_TestPapersQueList.append(
            TestPapersQueListModel::TestPapersQueListModelWithDict(row.toMap()));
    paper.OLM_Count = VariantText::intValue(dict.value(QStringLiteral("Count")));
    paper.OLM_AllFraction = VariantText::intValue(dict.value(QStringLiteral("AllFraction")));
    paper.OLM_SetTime = VariantText::intValue(dict.value(QStringLiteral("SetTime")));
    return paper;
}

double ObjectveListModel::OverallScore(const QMap<int, QString> &choices) const
{
    double score = 0;
    for (auto choice = choices.cbegin(); choice != choices.cend(); ++choice) {
        // Keys outside the question list are skipped rather than read, so a negative or stale
        // index adds nothing.
        if (choice.key() < 0 || choice.key() >= OLM_TestPapersQueList.size())
            continue;
        const TestPapersQueListModel &question = OLM_TestPapersQueList.at(choice.key());
        // The match is exact text, and the points come from Fraction through toFloat, which gives
        // 0 for text that is not a number. For example, choices {0:"A", 5:"C"} on a three-question
        // paper whose first answer is "A" worth "2.5" score 2.5, because index 5 is skipped.
        if (question.TPQLM_QueAnswer == choice.value())
            score += question.TPQLM_Fraction.toFloat();
    }
    return score;
}
