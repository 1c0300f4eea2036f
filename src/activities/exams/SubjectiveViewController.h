#pragma once

#include "ExamRequests.h"
#include "ExamStyle.h"
#include "SubjectiveFrame.h"

#include "core/base/PublicController.h"

class SubjectiveNextView;

// The subjective test: the first question of the paper with its media. Nothing is answered or
// handed in here.
class SubjectiveViewController : public PublicController
{
    Q_OBJECT
public:
    explicit SubjectiveViewController(QObject *parent = nullptr);

    void setNavTitle(const QString &title) { m_navTitle = title; }
    void setQuestionsID(const QString &id) { m_questionsID = id; }

    void NavButtonClick(Button *sender) override;

    const QList<SubjectiveFrame> &ObjectiveData() const { return m_questions; }
    SubjectiveNextView *SubjectDetailView() const { return m_detailView; }

protected:
    void viewDidLoad() override;

private:
    void questionsArrived(const ExamRequests::QuestionsResult &result);

    QString m_navTitle;
    QString m_questionsID;
    ExamRequests *m_requests;
    QList<SubjectiveFrame> m_questions;
    SubjectiveNextView *m_detailView = nullptr;
};
