#pragma once

#include "DetailsBottomButtonView.h"
#include "ThemeHeadView.h"

#include "core/base/PublicController.h"
#include "net/model/Entity_Theme.h"
#include "themes/ThemeRequests.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

class QDShareView;

// What the two theme pages (ordinary and public-rating) share: the theme they show and its
// header, the like bar under it, its requests (which die with the page), the theme asked for each
// time the page comes on screen, the bar's back and share buttons and the share panel with
// collect, report and delete.
class ThemePageController : public PublicController,
                            public ThemeHeadViewDelegate,
                            public DetailsBottomButtonViewDelegate
{
    Q_OBJECT
public:
    ~ThemePageController() override;

    QString themeID() const { return m_themeID; }
    const Entity_Theme &entity() const { return m_entity; }
    ThemeHeadView *headView() const { return m_headView; }
    DetailsBottomButtonView *detailsBottomButton() const { return m_bottom; }
    QDShareView *shareView() const;
    // Runs once the theme has been deleted here (the list that opened the page reloads).
    void setDeleteDataUpdate(std::function<void()> done) { m_deleteDataUpdate = std::move(done); }

    // Left pops the page, right opens the share panel.
    void NavButtonClick(Button *sender) override;
    // The like bar, for a signed-in user (others are asked to sign in): like, or the page's own
    // second button.
    void clickDetailsBottomButton(int index) override;

protected:
    // How a page settles after an answer came back: its table after a whole one, its pulls only
    // after none, nothing after one that may have popped the page.
    enum class AnswerEnd
    {
        Settled,
        Failed,
        Left,
    };

    explicit ThemePageController(const QString &themeID);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // The like bar along the bottom of the page, with its second button titled secondTitle.
    void makeBottomBar(QWidget *page, const QRectF &frame, const QString &secondTitle);

    ThemeRequests *requests() const { return m_requests; }
    // The answer of a request about to be sent: handle runs through takeAnswer(), unless
    // dropLastSent() came first while this is the newest one sent. Call sent() with what the
    // request class answered.
    template <typename Result>
    ThemeRequests::Answer<Result> answerOf(std::function<void(const Result &)> handle, bool mayLeave = false)
    {
        const quint64 number = m_lastSent + 1;
        m_numberToSend = number;
        return [this, number, handle = std::move(handle), mayLeave](const Result &result) {
            if (number == m_droppedSent)
                return;
            const AnswerEnd end = !result.replied                  ? AnswerEnd::Failed
                                  : mayLeave && result.succeeded() ? AnswerEnd::Left
                                                                   : AnswerEnd::Settled;
            takeAnswer(end, [&] { handle(result); });
        };
    }
    void sent(bool wentOut);
    // The newest request sent is not answered any more.
    void dropLastSent() { m_droppedSent = m_lastSent; }
    // Runs an answer's handling; a page that settles its table around every answer wraps it.
    virtual void takeAnswer(AnswerEnd end, const std::function<void()> &handle);

    void sendTheme();
    // The theme's answer, each time the page comes on screen.
    virtual void requestThemeMessage(const ThemeRequests::ThemeResult &result) = 0;
    // Says what went wrong, "网络请求失败" without a reply, "获取详情失败" for a refused theme and
    // "操作失败" for the rest, and answers false; a success stops the title's activity indicator.
    template <typename Result> bool accepted(const Result &result, bool theme = false)
    {
        return accepted(result.replied, result.succeeded(), theme);
    }
    bool accepted(bool replied, bool succeeded, bool theme);
    // Takes the theme of a "2012" answer; false when it holds none.
    bool takeTheme(const ThemeRequests::ThemeResult &result);
    // The like bar's second button ("评论", "评分").
    virtual void secondBarButtonClicked() = 0;
    // A like or unlike went through: the theme's mark and count follow, then the page's view.
    void takeLike(bool liked);
    virtual void likeTaken() = 0;
    // The share panel's collect, report and delete are said here when they went through; after a
    // collect or uncollect the page shows the new state.
    virtual void collectTaken() {}
    // A deleted theme runs the delete callback and pops its page, animated or not.
    virtual bool popsAnimated() const = 0;
    // The clip address ("4120") of the video of mediaList's first item, played over the header's
    // picture; false when that item is no video.
    bool playFirstVideo(const QVariantList &mediaList);
    // Opens the sign-in screen when nobody is signed in.
    bool gateSignIn();
    // The tag the shared text carries ("#主题#" and the like).
    virtual QString shareTag() const = 0;

    ThemeHeadView *m_headView = nullptr;
    DetailsBottomButtonView *m_bottom = nullptr;
    Entity_Theme m_entity;
    bool m_hasEntity = false;
    bool m_isMySelef = false;

private:
    void showShareView();
    void functionClicked(int action);
    void sendCollect();
    void sendReport();
    void sendDelete();
    void themeDeleted();

    QString m_themeID;
    QPointer<QDShareView> m_shareView;
    ThemeRequests *m_requests = nullptr;
    std::function<void()> m_deleteDataUpdate;
    quint64 m_lastSent = 0;
    quint64 m_numberToSend = 0;
    quint64 m_droppedSent = 0;
};
