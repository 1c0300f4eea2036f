/*
 * Runs one objective test. On load it builds the countdown header, a bordered pager and a
 * previous/next bar, then asks ExamRequests for the paper by m_questionsID. When the paper
 * arrives, each question becomes a page whose block stores the chosen letter in m_answers at its
 * zero-based index; the paper computes the score from those answers. Handing in starts either from
 * the nav bar's right button through a confirm prompt, or from the countdown reaching zero through
 * a time-up prompt. Only one prompt is open at a time. A successful hand-in calls the success
 * callback and pops the screen.
 */
#include "ObjectiveViewController.h"

#include "ObjectiveScorllerChildView.h"
#include "ObjectiveTopMessageView.h"

#include "core/common/CommonHelper.h"
#include "kit/image/ImageColor.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BoxView.h"
#include "platform/ui/Delay.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/View.h"
#include "platform/util/VariantText.h"

ObjectiveViewController::ObjectiveViewController(QObject *parent)
    : PublicController(parent), m_requests(new ExamRequests(this))
{
}

// Stops the countdown and closes any open prompt without animation as the screen goes.
ObjectiveViewController::~ObjectiveViewController()
{
    if (m_topMessageView)
        m_topMessageView->clearTimer();
    if (m_prompt)
        m_prompt->dismissWithClickedButtonIndex(0, false);
}

int ObjectiveViewController::questionCount() const
{
    // Zero until a paper has arrived.
    return m_paper ? int(m_paper->OLM_TestPapersQueList.size()) : 0;
}

double ObjectiveViewController::OverallScore() const
{
    return m_paper ? m_paper->OverallScore(m_answers) : 0;
}

void ObjectiveViewController::viewDidLoad()
{
    PublicController::viewDidLoad();
    m_scrollerIndex = 0;
    SetNavStateTitle(m_navTitle, Style::title, QColor(), ExamStyle::backGlyph, Style::red, QColor(),
                     Style::handIn, Style::red, QColor(), false);
    const qreal width = view()->width();
    m_topMessageView = new ObjectiveTopMessageView(
        QRectF(0, 0, ScreenMetrics::W(), ObjectiveTopMessageView::Style::height).toRect(), view());
    QPointer<ObjectiveViewController> screen(this);
    m_topMessageView->setTimingIsComplete([screen] {
        if (screen)
            screen->TimingIsCompleteSubmit();
    });
    m_topMessageView->show();
    // The pager starts 10 points below the 50-point header, at y = 60.
    const qreal top = ObjectiveTopMessageView::Style::height + Style::inset;
    // The page area leaves room for the bars and the buttons below it on the whole screen.
    const qreal height =
        ScreenMetrics::H() - ObjectiveTopMessageView::Style::height - Style::barsHeight - Style::buttonsRoom;
    m_pager = new BottomScrollerSuperView(
        QRectF(Style::inset, top, width - Style::inset * 2, height).toRect(), view());
    View::setBackgroundColor(m_pager, Qt::white);
    // The border copies the pager's frame, is raised above it and lets touches through, so its
    // line is drawn over the pages without blocking swipes.
    auto *border = new BoxView(view());
    border->setGeometry(m_pager->geometry());
    border->setBox(BoxStyle{Qt::transparent, 0, 1, Style::border});
    border->setAttribute(Qt::WA_TransparentForMouseEvents);
    border->show();
    m_pager->show();
    border->raise();
    buildButtons(top + height + Style::inset);
    // Requested last, because paperArrived fills the header and the pager built above.
    requestPaper();
}

void ObjectiveViewController::buildButtons(qreal top)
{
    const qreal width = view()->width() - Style::inset * 2;
    m_buttonBar = new BoxView(view());
    m_buttonBar->setBox(BoxStyle{Qt::white, Style::buttonsRadius, 1, Style::red});
    m_buttonBar->setGeometry(QRectF(Style::inset, top, width, Style::buttonsHeight).toRect());
    const auto makeButton = [this, width](const QString &title, int tag, bool filled) {
        auto *button = new Button(m_buttonBar);
        button->setTitle(title);
        button->setTag(tag);
        // The next button is filled red and the previous one white; when pressed, each swaps its
        // ground and title colours.
        const QColor ground = filled ? Style::red : QColor(Qt::white);
        const QColor text = filled ? QColor(Qt::white) : Style::red;
        button->setBackgroundImage(QPixmap::fromImage(ImageColor::imageFromContextWithColor(ground)));
        button->setTitleColor(text);
        button->setBackgroundImage(QPixmap::fromImage(ImageColor::imageFromContextWithColor(text)),
                                   Button::Highlighted);
        button->setTitleColor(ground, Button::Highlighted);
        // Inside the bar's border.
        button->setGeometry(
            QRectF(filled ? width / 2 : 1, 1, width / 2 - 1, Style::buttonsHeight - 2).toRect());
        connect(button, &Button::clicked, this, [this](Button *sender) { onAndNextClickTouchDown(sender); });
        button->show();
        return button;
    };
    m_previousButton = makeButton(Style::previous, Style::previousTag, false);
    m_nextButton = makeButton(Style::next, Style::nextTag, true);
    m_buttonBar->show();
}

void ObjectiveViewController::requestPaper()
{
    m_requests->objectivePaper(m_questionsID,
                               [this](const ExamRequests::PaperResult &result) { paperArrived(result); });
}

void ObjectiveViewController::paperArrived(const ExamRequests::PaperResult &result)
{
    // A failed request shows nothing here, an unreadable payload shows the load-failed alert, and
    // an empty value is ignored.
    if (!result.succeeded())
        return;
    if (!result.payload.readable) {
        CommonHelper::showAlertWithMsg(ExamStyle::loadFailed, ExamStyle::loadFailedSeconds);
        return;
    }
    if (!result.payload.value)
        return;
    m_paper = result.payload.value;
    // A new paper drops the answers given for the previous one.
    m_answers.clear();
    m_topMessageView->setObjectiveModel(*m_paper);
    QList<QVariantMap> records;
    QList<BottomView *> pages;
    int number = 1;
    // Records and pages are built in the same order, numbered from 1.
    for (const TestPapersQueListModel &question : std::as_const(m_paper->OLM_TestPapersQueList)) {
        records << ObjectiveScorllerChildView::pageRecord(question, number++);
        auto *page = new ObjectiveScorllerChildView;
        QPointer<ObjectiveViewController> screen(this);
        page->setBlock([screen](BottomView *chosen) {
            if (!screen)
                return;
            const QVariantMap choice = static_cast<ObjectiveScorllerChildView *>(chosen)->OptionsDic();
            // The page's text number becomes a zero-based index, so page 3 stores its letter at 2.
            const int index = VariantText::intValue(choice.value(QStringLiteral("index"))) - 1;
            screen->m_answers.insert(index, VariantText::text(choice.value(QStringLiteral("option"))));
        });
        pages << page;
    }
    m_pager->setViewNameArray(records);
    m_pager->setViewArray(pages);
    m_pager->setBottomDelegate(this);
    m_pager->setSuperDelegate(this);
    // initWithViews runs last, once the names, pages and delegates are set.
    m_pager->initWithViews();
}

void ObjectiveViewController::selectScrollView(BottomView *view, BottomView *)
{
    if (!view)
        return;
    // The shown page's record gives the index (page 5 gives 4), keeping the buttons in step with
    // swipes.
    m_scrollerIndex = VariantText::intValue(view->bottomDict().value(QStringLiteral("index"))) - 1;
}

void ObjectiveViewController::onAndNextClickTouchDown(Button *sender)
{
    const bool previous = sender->tag() == Style::previousTag;
    if (previous && m_scrollerIndex <= 0) {
        CommonHelper::showAlertWithMsg(Style::firstQuestion, Style::toastSeconds);
        return;
    }
    // Before the paper arrives there is no next question either.
    if (!previous && m_scrollerIndex >= questionCount() - 1) {
        CommonHelper::showAlertWithMsg(Style::lastQuestion, Style::toastSeconds);
        return;
    }
    m_scrollerIndex += previous ? -1 : 1;
    // Pages are one pager width apart, so index 2 on a 355-wide pager scrolls to x = 710.
    m_pager->setContentOffset(QPointF(m_pager->width() * m_scrollerIndex, 0), true);
    // Both buttons stay disabled for reenableSeconds so taps cannot outrun the scroll. The delayed
    // call checks its QPointers in case the buttons are gone.
    m_previousButton->setEnabled(false);
    m_nextButton->setEnabled(false);
    QPointer<Button> before(m_previousButton);
    QPointer<Button> after(m_nextButton);
    Delay::after(Style::reenableSeconds, this, [before, after] {
        if (before)
            before->setEnabled(true);
        if (after)
            after->setEnabled(true);
    });
}

void ObjectiveViewController::NavButtonClick(Button *sender)
{
    if (!sender)
        return;
    // Left leaves without handing in, right opens the hand-in prompt, and other tags do nothing.
    if (sender->tag() == kLeftTag) {
        leave();
        return;
    }
    if (sender->tag() == kRightTag)
        showHandInPrompt();
}

void ObjectiveViewController::showHandInPrompt()
{
    // Nothing to hand in before the paper is there.
    if (!m_paper || (m_prompt && !m_prompt->isDismissing()))
        return;
    // The message counts the answered questions against the paper's total.
    auto *prompt =
        new AlertView(Style::alertTitle, Style::answeredFormat.arg(answeredCount()).arg(questionCount()),
                      Style::handIn, {Style::goOn});
    prompt->setTag(Style::handInAlertTag);
    connect(prompt, &AlertView::clickedButtonAtIndex, this, [this](AlertView *, int index) {
        // Button 0 stops the countdown and hands in; any other index does nothing here.
        if (index != 0)
            return;
        m_topMessageView->clearTimer();
        SubmitTestPaper();
    });
    showPrompt(prompt);
}

void ObjectiveViewController::TimingIsCompleteSubmit()
{
    auto *prompt = new AlertView(Style::alertTitle, Style::timeUp, Style::handIn, {Style::leave});
    prompt->setTag(Style::timeUpAlertTag);
    // On time-up, button 0 hands in and any other button leaves.
    connect(prompt, &AlertView::clickedButtonAtIndex, this, [this](AlertView *, int index) {
        if (index == 0)
            SubmitTestPaper();
        else
            leave();
    });
    showPrompt(prompt);
}

void ObjectiveViewController::showPrompt(AlertView *prompt)
{
    // One prompt at a time: the time-up prompt takes the place of an open hand-in prompt.
    if (m_prompt && !m_prompt->isDismissing())
        m_prompt->dismissWithClickedButtonIndex(1, false);
    m_prompt = prompt;
    prompt->show();
}

void ObjectiveViewController::SubmitTestPaper()
{
    // The score is truncated, so 87.5 becomes 87.
    const int fraction = int(OverallScore());
    m_requests->handIn(m_questionsID, ExamRequests::signedInUserID(), fraction,
                       [this](const ExamRequests::PlainResult &result) {
                           // On failure the screen stays and shows nothing; on success the
                           // callback runs before the pop.
                           if (!result.succeeded())
                               return;
                           if (m_success)
                               m_success();
                           if (navigationController())
                               navigationController()->popViewController(true);
                       });
}

void ObjectiveViewController::leave()
{
    // Stopped first so the countdown cannot raise the time-up prompt on a screen that is being
    // left.
    m_topMessageView->clearTimer();
    if (navigationController())
        navigationController()->popViewController(true);
}

void ObjectiveViewController::viewDidDisappear(bool animated)
{
    PublicController::viewDidDisappear(animated);
    // Gone, not merely starting a back-swipe that may be called off: the test ends here.
    if (m_topMessageView)
        m_topMessageView->clearTimer();
}
