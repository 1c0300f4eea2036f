/*
 * Builds the subject picker shown after a first external sign-in: a grid of subject buttons with
 * exactly one marked, and a confirm button whose tag carries the marked button's grid position.
 * Confirming checks the network, maps that position to a subject id through AccountSubjects and
 * saves it with the user id and nickname through AccountRequests. An accepted save stores the
 * account as a student, registers push, asks for the account rights and swaps the window's root
 * for the tab shell. The rights answer later dismisses this controller if it still exists.
 * setUserID and setUserName must be called before the confirm tap, since both the save and the
 * stored record read them.
 */
#include "FirstLoginChooseSubjectViewController.h"

#include "AccountSetUp.h"
#include "AccountStyle.h"
#include "AccountSubjects.h"
#include "core/common/CommonHelper.h"
#include "core/shell/QDTabBarController.h"
#include "core/shell/StatusType.h"
#include "net/session/WriteHelper.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Window.h"

FirstLoginChooseSubjectViewController::FirstLoginChooseSubjectViewController(QObject *parent)
    : PublicController(parent)
{
    m_requests = new AccountRequests(this);
    setTitle(QStringLiteral("选择专业"));
}

void FirstLoginChooseSubjectViewController::viewDidLoad()
{
    PublicController::viewDidLoad();
    // Resets to the default subject on each load; that default stays in use when the confirmed
    // position maps to no subject id.
    m_subjectid = kDefaultSubjectID;
    SetNavStateTitle(QStringLiteral("选择专业"), QString(), QString(), false);

    const qreal W = view()->width();
    // Four columns share the width left after five 20-point margins. With W = 375, d = (375 - 100)
    // / 4 = 68.75, so column 3 starts at 20 + 88.75 * 3 = 286.25 and ends at 355, leaving the same
    // 20 on the right.
    const qreal d = (W - 100) / Style::columns;
    const QStringList titles = AccountSubjects::screenOrderTitles();
    for (int i = 0; i < titles.size(); ++i) {
        const int row = i / Style::columns;
        const int column = i % Style::columns;
        auto *button = new Button(view());
        // The tag is the 1-based grid position and always equals i + 1: for i = 5, row 1 and
        // column 1 give 4 * 1 + 1 + 1 = 6. AccountSubjects::subjectIdAtPosition reads it back.
        button->setTag(Style::columns * row + column + 1);
        button->setGeometry(QRectF(Style::margin + (d + Style::margin) * column,
                                   Style::rowTop + Style::rowStep * row, d, Style::buttonHeight)
                                .toRect());
        button->setTitle(titles.at(i));
        button->setTitleFont(Fonts::system(Style::fontSize, 1.0));
        button->setTitleColor(AccountStyle::titleText, Button::Normal);
        button->setTitleColor(Qt::white, Button::Selected);
        button->setBackgroundColor(AccountStyle::subjectPlain);
        button->setCornerRadius(Style::radius);
        connect(button, &Button::clicked, this, &FirstLoginChooseSubjectViewController::btnSubjectClick);
        m_buttons << button;
    }
    // The first button starts marked, which matches the confirm button's starting tag of 1. This
    // assumes screenOrderTitles() is not empty.
    m_selected = m_buttons.first();
    m_selected->setSelected(true);
    m_selected->setBackgroundColor(AccountStyle::subjectRed);

    m_confirm = new Button(view());
    m_confirm->setGeometry(
        QRectF(Style::confirmInset, Style::confirmTop, W - 2 * Style::confirmInset, Style::confirmHeight)
            .toRect());
    m_confirm->setTitle(QStringLiteral("立即体验"));
    m_confirm->setTitleColor(Qt::white);
    m_confirm->setTitleFont(Fonts::system(Style::confirmFontSize, 1.0));
    m_confirm->setBackgroundColor(AccountStyle::subjectRed);
    m_confirm->setCornerRadius(Style::radius);
    m_confirm->setTag(1);
    connect(m_confirm, &Button::clicked, this, [this] { LiJiTiYanClick(); });
}

void FirstLoginChooseSubjectViewController::btnSubjectClick(Button *button)
{
    if (!button)
        return;
    // The confirm tag follows every tap, including a repeat tap on the marked button, so it always
    // names the marked position.
    m_confirm->setTag(button->tag());
    if (button == m_selected)
        return;
    // The two backgrounds change places.
    const QColor tapped = button->backgroundColor();
    button->setSelected(true);
    button->setBackgroundColor(m_selected->backgroundColor());
    m_selected->setSelected(false);
    m_selected->setBackgroundColor(tapped);
    // The red background moves to the tapped button and the plain one back to the old button, so
    // exactly one button stays red.
    m_selected = button;
}

void FirstLoginChooseSubjectViewController::LiJiTiYanClick()
{
    // The alerting check shows its own message, so an unreachable host just returns.
    if (CommonHelper::hostReachCheckWithAlertMsg() == CommonHelper::NotReachable)
        return;
    CommonHelper::showAlertWithMsg(QStringLiteral("马上就可以体验了"), AccountStyle::toastSeconds);
    // A position that maps to 0 leaves m_subjectid at its current value, which is the default 5
    // set on load.
    if (const int subjectId = AccountSubjects::subjectIdAtPosition(m_confirm->tag()))
        m_subjectid = subjectId;
    // The reply arrives in subjectSaved. The user id and nickname come from the setters called by
    // the sign-in screen.
    m_requests->saveFirstSubject(
        m_userId, m_userName, m_subjectid,
        [this](const AccountRequests::PlainResult &result) { subjectSaved(result); });
}

void FirstLoginChooseSubjectViewController::subjectSaved(const AccountRequests::PlainResult &result)
{
    // A code that converts to 0 ends here with no message. An empty or non-numeric code also
    // converts to 0.
    if (result.code.toInt() == 0)
        return;
    // Only an accepted subject signs the user in; a refusal leaves the screen for another try.
    if (!result.succeeded()) {
        CommonHelper::showAlertWithMsg(QStringLiteral("服务器处理不成功。"), AccountStyle::toastSeconds);
        return;
    }
    setUpAccount();
}

void FirstLoginChooseSubjectViewController::setUpAccount()
{
    // The subject id is passed as text, so 5 becomes "5". The resulting name goes both into the
    // record and alongside it.
    const QString professional = AccountSetUp::professionalForSubjectID(QString::number(m_subjectid));
    const QVariantMap record{{QStringLiteral("UserID"), m_userId},
                             {QStringLiteral("UserType"), QStringLiteral("1")},
                             {QStringLiteral("Name"), m_userName},
                             {QStringLiteral("status"), QStringLiteral("0")},
                             {QStringLiteral("professional"), professional}};
    const QString provider = m_userName.isEmpty() ? QStringLiteral("weibo") : QStringLiteral("qq");
    // The record is stored with user type "0" and the chosen professional name.
    AccountSetUp::storeSignedInUser(record, QStringLiteral("0"), professional, provider);
    // Push registration comes after the store so that it can read the account just written.
    CommonHelper::registerPushHubSDK(std::nullopt);
    requestAccountPermissions();

    m_statusType = new StatusType(this);
    // Falls back to the key window when this controller is not in one. With neither window, the
    // account is stored but the root stays as it is.
    Window *window = this->window() ? this->window() : Window::keyWindow();
    if (!window)
        return;
    // The sign-in stack above the old root goes with it; the rights request lives on by itself.
    window->setRootViewController(nullptr);
    window->setRootViewController(StatusType::createWindController());
}

void FirstLoginChooseSubjectViewController::requestAccountPermissions()
{
    // The guarded pointer lets the rights answer arrive after this controller is gone without
    // touching it.
    QPointer<FirstLoginChooseSubjectViewController> self(this);
    AccountRightsRequest::send(this, [self] {
        if (self)
            self->dismissViewController(true);
    });
}
