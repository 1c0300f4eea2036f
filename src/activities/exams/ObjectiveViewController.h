#pragma once

#include "ExamRequests.h"
#include "ExamStyle.h"
#include "ObjectiveTopMessageView.h"
#include "ObjectveListModel.h"

#include "core/base/PublicController.h"
#include "kit/pager/BottomScrollerSuperView.h"
#include "platform/ui/AlertView.h"

#include <QMap>
#include <QPointer>

#include <functional>
#include <optional>

class BoxView;

// The objective test: one question a page, the time counting down, "交卷" to hand in. The score
// is worked out here from the answers that travel with the questions; the server gets the total.
// One hand-in at a time: the time-up prompt replaces an open hand-in prompt, and a confirm while a
// hand-in is under way sends nothing.
class ObjectiveViewController : public PublicController, public BottomScrollerSuperViewDelegate
{
    Q_OBJECT
public:
    struct Style
    {
        static constexpr int previousTag = 2000;
        static constexpr int nextTag = 2001;
        static constexpr int handInAlertTag = 666;
        static constexpr int timeUpAlertTag = 667;
        static constexpr qreal inset = 10;
        static constexpr qreal barsHeight = 64;  // status bar and navigation bar
        static constexpr qreal buttonsRoom = 80; // below the pages
        static constexpr qreal buttonsHeight = 50;
        static constexpr qreal buttonsRadius = 5;
        static constexpr double reenableSeconds = 0.4;
        static constexpr double toastSeconds = 0.5;
        static inline const QColor title = ExamStyle::grey;
        static inline const QColor red = ExamStyle::red;
        static inline const QColor border = ExamStyle::line;
        static inline const QString handIn = QStringLiteral("交卷");
        static inline const QString previous = QStringLiteral("上一题");
        static inline const QString next = QStringLiteral("下一题");
        static inline const QString firstQuestion = QStringLiteral("已经是第一题了!");
        static inline const QString lastQuestion = QStringLiteral("已经是最后一题了!");
        static inline const QString alertTitle = QStringLiteral("温馨提示");
        static inline const QString answeredFormat = QStringLiteral("您已回答了%1题(共%2题)");
        static inline const QString goOn = QStringLiteral("继续答题");
        static inline const QString timeUp = QStringLiteral("考试结束,确定交卷?");
        static inline const QString leave = QStringLiteral("不交卷");
    };

    explicit ObjectiveViewController(QObject *parent = nullptr);
    ~ObjectiveViewController() override;

    void setNavTitle(const QString &title) { m_navTitle = title; }
    void setQuestionsID(const QString &id) { m_questionsID = id; }
    // Called after an accepted hand-in, before the screen leaves.
    void setSuccess(std::function<void()> success) { m_success = std::move(success); }

    void NavButtonClick(Button *sender) override;
    void selectScrollView(BottomView *view, BottomView *oldView) override;

    ObjectiveTopMessageView *topMessageView() const { return m_topMessageView; }
    BottomScrollerSuperView *bottomScrollerView() const { return m_pager; }
    Button *onQuestionButton() const { return m_previousButton; }
    Button *nextQuestionButton() const { return m_nextButton; }
    int scrollerIndex() const { return m_scrollerIndex; }
    int answeredCount() const { return int(m_answers.size()); }
    int questionCount() const;
    // The score of the answers given, before truncation.
    double OverallScore() const;
    // The hand-in or time-up prompt on screen, if any.
    AlertView *openPrompt() const { return m_prompt; }

protected:
    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;

private:
    void buildButtons(qreal top);
    void requestPaper();
    void paperArrived(const ExamRequests::PaperResult &result);
    void onAndNextClickTouchDown(Button *sender);
    void showHandInPrompt();
    void TimingIsCompleteSubmit();
    void showPrompt(AlertView *prompt);
    void SubmitTestPaper();
    void leave();

    QString m_navTitle;
    QString m_questionsID;
    std::function<void()> m_success;
    std::optional<ObjectveListModel> m_paper;
    QMap<int, QString> m_answers; // question index -> letter chosen
    int m_scrollerIndex = 0;
    ExamRequests *m_requests = nullptr;
    // The top view belongs to the screen's view, which the window may take down before this screen.
    QPointer<ObjectiveTopMessageView> m_topMessageView;
    BottomScrollerSuperView *m_pager = nullptr;
    BoxView *m_buttonBar = nullptr;
    Button *m_previousButton = nullptr;
    Button *m_nextButton = nullptr;
    QPointer<AlertView> m_prompt;
};
