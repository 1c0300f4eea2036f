#pragma once

// What the test screens' tests share: the stage with a signed-in student, replies made of rows,
// and reaching a paper row of a list.

#include "ScreenStage.h"
#include "Touch.h"

#include "activities/exams/ExamListTableViewCell.h"
#include "activities/exams/KExamOBJandSUBTableView.h"
#include "kit/list/MyTableview.h"
#include "net/session/CacheController.h"
#include "net/session/MyMessageObject.h"

#include <QJsonDocument>
#include <QTest>

namespace ExamTestKit {

inline const QString kStudent = QStringLiteral("10086");

// Signs the student in (or nobody for empty text) with the stored first-start subject code.
inline void signIn(const QString &user, const QString &professional = QStringLiteral("1"))
{
    ScreenStage::storeProfile(user);
    MyMessageObject::MySelfInfoUser()->setMySelfUserID(user);
    CacheController::MySaveUserStatusAndProfessional(
        {{QStringLiteral("status"), QStringLiteral("0")}, {QStringLiteral("professional"), professional}});
}

inline QByteArray examReply(const QVariantMap &value)
{
    return QJsonDocument::fromVariant(QVariantMap{{QStringLiteral("Code"), QStringLiteral("10000")},
                                                  {QStringLiteral("Value"),
                                                   QString::fromUtf8(QJsonDocument::fromVariant(value).toJson(
                                                       QJsonDocument::Compact))}})
        .toJson(QJsonDocument::Compact);
}

// n objective papers "P1".. "Pn", the odd ones done with 85 points.
inline QByteArray objectivePapers(int n)
{
    QVariantList rows;
    for (int i = 1; i <= n; ++i)
        rows << QVariantMap{{QStringLiteral("PapersID"), QStringLiteral("P%1").arg(i)},
                            {QStringLiteral("PapersName"), QStringLiteral("测练%1").arg(i)},
                            {QStringLiteral("SetTime"), 600},
                            {QStringLiteral("IsCorrecting"), i % 2},
                            {QStringLiteral("Fraction"), QStringLiteral("85")}};
    return examReply({{QStringLiteral("TestPapersList"), rows}});
}

inline ExamListTableViewCell *paperCell(KExamOBJandSUBTableView *list, int section)
{
    list->table()->scrollToRow(IndexPath{section, 0}, TableView::ScrollPosition::Top, false);
    QCoreApplication::processEvents();
    return qobject_cast<ExamListTableViewCell *>(list->table()->cellForRow(IndexPath{section, 0}));
}

inline QVariantMap examParam(const RecordedRequest &request)
{
    return request.param();
}

} // namespace ExamTestKit
