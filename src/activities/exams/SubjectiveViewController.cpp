/*
 * Shows a subjective test screen: on load it sets the bar title, adds one detail view and asks for
 * the paper's questions by their id. The answer's callback turns each question model into a frame,
 * keeps all of them, and hands the first to the detail view. A failed request is dropped without a
 * word, an unreadable payload shows a timed alert, and the left bar button pops the screen.
 */
#include "SubjectiveViewController.h"

#include "SubjectiveNextView.h"

#include "core/common/CommonHelper.h"
#include "platform/ui/NavigationController.h"

SubjectiveViewController::SubjectiveViewController(QObject *parent)
    : PublicController(parent), m_requests(new ExamRequests(this))
{
}

void SubjectiveViewController::viewDidLoad()
{
    PublicController::viewDidLoad();
    SetNavStateTitle(m_navTitle, ExamStyle::grey, QColor(), ExamStyle::backGlyph, ExamStyle::red, QColor(),
                     QString(), QColor(), QColor(), false);
    m_detailView = new SubjectiveNextView(view());
    m_detailView->setSuperDelegete(this);
    m_requests->subjectiveQuestions(
        m_questionsID, [this](const ExamRequests::QuestionsResult &result) { questionsArrived(result); });
}

void SubjectiveViewController::questionsArrived(const ExamRequests::QuestionsResult &result)
{
    if (!result.succeeded())
        return;
    if (!result.payload.readable) {
        CommonHelper::showAlertWithMsg(ExamStyle::loadFailed, ExamStyle::loadFailedSeconds);
        return;
    }
    // Clearing first makes a second answer replace the list instead of adding to it.
    m_questions.clear();
    for (const SubjectiveModel &question : result.payload.value) {
        SubjectiveFrame frame;
        frame.setSubjectModel(question);
        m_questions << frame;
    }
    qInfo().noquote() << QStringLiteral("5210: %1 questions").arg(m_questions.size());
    // Only the first question is shown.
    if (!m_questions.isEmpty())
        m_detailView->setSubjectiveFrame(m_questions.first());
}

void SubjectiveViewController::NavButtonClick(Button *sender)
{
    if (sender && sender->tag() == kLeftTag && navigationController())
        navigationController()->popViewController(true);
}
