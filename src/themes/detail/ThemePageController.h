#pragma once

#include "DetailsBottomButtonView.h"
#include "ThemeHeadView.h"

#include "core/base/PublicController.h"
#include "net/model/Entity_Theme.h"
#include "net/request/RequestDelegate.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

class ParsedReply;
class QDShareView;

// What the two theme pages (ordinary and public-rating) share: the theme they show and its
// header, the like bar under it, the requests that die with the page, the theme asked for each
// time the page comes on screen, the bar's back and share buttons and the share panel with
// collect, report and delete.
class ThemePageController : public PublicController,
                            public RequestDelegate,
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
    // Tags of the replies the shared parts ask for.
    struct Tags
    {
        int theme;
        int like;
        int unlike;
        int collect;
        int uncollect;
        int report;
        int deleteTheme;
    };
    ThemePageController(const QString &themeID, const Tags &tags);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // The like bar along the bottom of the page, with its second button titled secondTitle.
    void makeBottomBar(QWidget *page, const QRectF &frame, const QString &secondTitle);

    // Keeps the request to cancel when the page goes.
    virtual void send(FormRequest *request);
    void sendTheme();
    // A refused reply is said ("获取详情失败" for the theme, "操作失败" for the rest) and answers
    // false; a successful one stops the title's activity indicator.
    bool replySucceeded(int tag, const ParsedReply &reply);
    // Takes the theme of a "2012" reply; false when the reply holds none.
    bool takeTheme(const ParsedReply &reply);
    // The like bar's second button ("评论", "评分").
    virtual void secondBarButtonClicked() = 0;
    // A like or unlike went through: the theme's mark and count follow.
    void takeLike(bool liked);
    // A successful reply to the share panel's collect, uncollect, report or delete: says so; a
    // deleted theme runs the delete callback and pops the page.
    void takePanelReply(int tag, bool animatedPop);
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

    QString m_themeID;
    Tags m_tags;
    QPointer<QDShareView> m_shareView;
    QList<QPointer<FormRequest>> m_requests;
    std::function<void()> m_deleteDataUpdate;
};
