/*
 * Shows the account-safety rows in a scroller that is rebuilt from the stored phone on each
 * appearance, and routes row taps by button tag. The sign-out row opens an alert, and only its
 * confirm button runs signOut. signOut clears the stored session and the push and analytics kits,
 * then pops to the root. As the password screen's delegate, this screen also backs out when that
 * screen reports a changed password.
 */
#include "AccountSafeController.h"

#include "AccountSignOut.h"
#include "AccountStyle.h"
#include "MobilePhoneBindingControll.h"
#include "MobilePhoneChangeBindViewController.h"
#include "core/common/CommonHelper.h"
#include "kit/form/ScrollerCell.h"
#include "kit/list/MyTouchScroller.h"
#include "kit/ui/MyButton.h"
#include "net/request/FormRequest.h"
#include "net/session/WriteHelper.h"
#include "platform/kits/AnalyticsKit.h"
#include "platform/kits/Kits.h"
#include "platform/kits/PushKit.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"

#include <QtDebug>

namespace {
// The alert shows this text and the callback checks for it, so the callback acts only for this
// alert.
const QString kConfirmSignOut = QStringLiteral("确认退出？");
} // namespace

AccountSafeController::AccountSafeController(QObject *parent) : MasterForMyController(parent)
{
    setTitle(QStringLiteral("账号与安全"));
}

void AccountSafeController::viewDidLoad()
{
    MasterForMyController::viewDidLoad();
    AccountStyle::applyBar(this, QStringLiteral("账号与安全"));
}

void AccountSafeController::viewDidAppear(bool animated)
{
    MasterForMyController::viewDidAppear(animated);
    // Rows are built here, not in viewDidLoad, so each return to the screen reads the stored phone
    // again.
    buildRows();
}

QString AccountSafeController::maskedPhone(const QString &phone)
{
    // For example, "13800138000" gives "138****8000 已绑定", and "12345" gives "123**** 已绑定" because
    // mid(7, 4) is empty.
    if (phone.isEmpty())
        return QStringLiteral("未绑定");
    // Characters 1 to 3 and 8 to 11 stay; a shorter number shows what it has of them.
    return QStringLiteral("%1****%2 已绑定").arg(phone.left(3), phone.mid(7, 4));
}

void AccountSafeController::buildRows()
{
    // The old scroller and its rows are removed first, so repeated appearances do not stack rows.
    if (m_scrollView)
        View::removeFromSuperview(m_scrollView);
    const qreal W = view()->width();
    auto *scroller = new MyTouchScroller(view());
    m_scrollView = scroller;
    View::setBackgroundColor(scroller, AccountStyle::formGrey);
    scroller->setPagingEnabled(false);
    scroller->setGeometry(view()->rect());
    scroller->setContentSize(QSizeF(W, Style::contentHeight));
    scroller->show();

    const QString phone = WriteHelper::getUserPhoneWithCurrentLoginer().value_or(QString());
    const bool hasPhone = !CommonHelper::stringIsBlankString(phone);
    QWidget *content = scroller->contentView();
    auto makeRow = [content, W](qreal y, int kind) {
        auto *row = new ScrollerCell(QRectF(0, y, W, Style::rowHeight).toRect(), kind, content);
        row->show();
        return row;
    };
    auto makePushRow = [this, &makeRow](qreal y, const QString &title, int tag) {
        ScrollerCell *row = makeRow(y, ScrollerCell::Push);
        row->titleLable()->setText(title);
        row->titleLable()->setBackgroundColor(Qt::transparent);
        row->mybutton()->textTag = title;
        row->mybutton()->setTag(tag);
        connect(row->mybutton(), &Button::clicked, this, &AccountSafeController::myscrollerBtnClick);
        return row;
    };

    // With a phone, the password row sits at y 20, the phone row at 69 and sign-out at 129.
    // Without a phone there is no password row, the phone row sits at 20 and sign-out at 80.
    m_miMaCell = hasPhone ? makePushRow(Style::firstTop, QStringLiteral("密码设置"), kPasswordTag) : nullptr;
    const qreal phoneY = hasPhone ? Style::firstTop + Style::phoneStep : Style::firstTop;
    m_phoneCell =
        makePushRow(phoneY, hasPhone ? QStringLiteral("更改绑定") : QStringLiteral("手机绑定"), kPhoneTag);
    m_phoneCell->messageLable()->setText(maskedPhone(phone));
    m_anQuanTuiChuCell = makeRow(phoneY + Style::signOutStep, ScrollerCell::TuiChu);
    connect(m_anQuanTuiChuCell->mybutton(), &Button::clicked, this, [this] { LoginOrExit(); });
}

void AccountSafeController::myscrollerBtnClick(Button *button)
{
    NavigationController *nav = navigationController();
    if (!button || !nav)
        return;
    if (button->tag() == kPasswordTag) {
        auto *password = new PasswordSettingsController;
        password->setDelegate(this);
        nav->pushViewController(password, true);
    } else if (button->tag() == kPhoneTag) {
        // The phone is read again at tap time, so this picks binding or changing by the current
        // state.
        const QString phone = WriteHelper::getUserPhoneWithCurrentLoginer().value_or(QString());
        if (phone.isEmpty())
            nav->pushViewController(new MobilePhoneBindingControll, true);
        else
            nav->pushViewController(new MobilePhoneChangeBindViewController, true);
    }
}

void AccountSafeController::LoginOrExit()
{
    alertConfirm();
}

void AccountSafeController::alertConfirm()
{
    auto *alert = new AlertView(QStringLiteral("提示"), kConfirmSignOut, QStringLiteral("取消"),
                                {QStringLiteral("退出")});
    alert->setTag(0);
    // Only button 1 together with this alert's message signs out. The guard skips a controller
    // already destroyed.
    QPointer<AccountSafeController> self(this);
    connect(alert, &AlertView::clickedButtonAtIndex, this, [self](AlertView *shown, int index) {
        if (self && index == 1 && shown->message() == kConfirmSignOut)
            self->signOut();
    });
    alert->show();
}

void AccountSafeController::signOut()
{
    // The push tag is removed first, before any stored login data is cleared.
    if (const QString tag = CommonHelper::deviceTagName(); !tag.isEmpty())
        Kits::push().deleteTag(tag);
    // The notice goes while the user ID is still stored.
    AccountSignOut::tellServer();
    CommonHelper::removeLoginUserInfos();
    AccountSignOut::forgetExternalAccountsAndPushDevice();
    // Registers the device again, now with nobody signed in.
    CommonHelper::registerPushHubSDK(std::nullopt);
    Kits::analytics().profileSignOff();
    if (NavigationController *nav = navigationController())
        nav->popToRootViewController(false);
}

void AccountSafeController::ToLoginPage()
{
    // The delegate is told even when there is no navigation controller. The two unanimated pops
    // then remove the password screen and this one.
    if (m_delegate)
        m_delegate->AccountSafeToLoginPage();
    NavigationController *nav = navigationController();
    if (!nav)
        return;
    nav->popViewController(false);
    nav->popViewController(false);
}

void AccountSafeController::NavButtonClick(Button *sender)
{
    if (sender && sender->tag() == kLeftTag) {
        if (NavigationController *nav = navigationController())
            nav->popViewController(true);
    }
}
