/*
 * Shows the signed-in user's invitation code above a QR picture and an invite button, and shares
 * the code through a share panel. viewDidLoad builds the views with the placeholder code. Each
 * viewDidAppear reads the code from the stored profile; when none is stored, it asks the server
 * for the profile, and profileArrived stores the reply before reading the code again. m_textCode
 * is the shared state: it holds either the code or Style::noCode, and both the label and the
 * shared text are built from it.
 */
#include "UserYaoQingViewController.h"

#include "PersonalProfileStore.h"

#include "core/common/CommonHelper.h"
#include "kit/share/QDShareView.h"
#include "net/session/MyMessageObject.h"
#include "net/session/WriteHelper.h"
#include "platform/services/AppConfig.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "platform/util/VariantText.h"

#include <QDebug>

namespace {
QString storedInvitationCode()
{
    // No stored profile yields the empty string, which the callers treat as no code.
    const std::optional<QVariantMap> profile = WriteHelper::getUserInfosFromFileWithUserID();
    return profile ? VariantText::text(profile->value(QStringLiteral("InvitationCode"))) : QString();
}
} // namespace

UserYaoQingViewController::UserYaoQingViewController(QObject *parent)
    : PublicController(parent), m_textCode(Style::noCode), m_requests(new PersonalRequests(this))
{
}

UserYaoQingViewController::~UserYaoQingViewController()
{
    // The panel has no parent. The QPointer reads null if the panel was already destroyed, and
    // deleting null does nothing.
    delete m_shareview;
}

QString UserYaoQingViewController::downloadAddress()
{
    return AppConfig::instance().serverBase() + QStringLiteral("/MobileWeb/download/download.html");
}

QString UserYaoQingViewController::qrAddress()
{
    return AppConfig::instance().imageBase() + QStringLiteral("/QRImage.png");
}

QString UserYaoQingViewController::shareContent(const QString &code)
{
    // Empty and the placeholder both mean no code, so only the download address is shared; a code
    // such as AB12 gives "邀请码:AB12，[…]".
    if (code.isEmpty() || code == Style::noCode)
        return QStringLiteral("[塔墨维下载地址：%1]").arg(downloadAddress());
    return QStringLiteral("邀请码:%1，[塔墨维下载地址：%2]").arg(code, downloadAddress());
}

void UserYaoQingViewController::viewDidLoad()
{
    PublicController::viewDidLoad();
    SetNavStateTitle(Style::title, QStringLiteral("<"), QString(), false);
    m_textCode = Style::noCode;
    createView();
}

void UserYaoQingViewController::createView()
{
    // Rows stack from the top and are sized by the view width. At W 375 the heading ends at 45 and
    // the code box runs from 65 to 105. The QR square is 150 wide at x 112.5 and y 135, and the
    // button starts at 315.
    const qreal W = view()->width();
    auto *heading = new Label(Style::headingText, view());
    heading->setTextColor(Style::heading);
    heading->setFont(Fonts::system(Style::headingFontSize, Style::boldWeight));
    const QRectF headingFrame(Style::side, Style::headingTop, W - 2 * Style::side, Style::headingHeight);
    heading->setGeometry(headingFrame.toRect());

    m_uitf = new Label(m_textCode, view());
    m_uitf->setTextAlignment(Qt::AlignHCenter);
    m_uitf->setTextColor(Style::code);
    m_uitf->setFont(Fonts::system(Style::codeFontSize, Style::boldWeight));
    m_uitf->setBorder(Style::borderWidth, Style::border);
    m_uitf->setCornerRadius(Style::cornerRadius);
    const QRectF codeFrame(Style::side, headingFrame.bottom() + Style::codeGap, W - 2 * Style::side,
                           Style::codeHeight);
    m_uitf->setGeometry(codeFrame.toRect());

    const qreal qrSide = W / Style::qrShare;
    auto *holder = new Button(view());
    holder->setBackgroundColor(Style::qrBackground);
    const QRectF qrFrame((W - qrSide) / 2, codeFrame.bottom() + Style::blockGap, qrSide, qrSide);
    holder->setGeometry(qrFrame.toRect());
    m_uiV = new ImageView(holder);
    m_uiV->setGeometry(0, 0, holder->width(), holder->height());
    // The same picture for everyone: it leads to the download page, not to a code.
    CommonHelper::net_setImageWithStringUrl(qrAddress(), m_uiV, std::nullopt);

    m_invite = new Button(view());
    m_invite->setTitle(Style::inviteText);
    m_invite->setTitleColor(Style::invite);
    m_invite->setTitleFont(Fonts::system(Style::buttonFontSize, Style::boldWeight));
    m_invite->setBorder(Style::borderWidth, Style::border);
    m_invite->setCornerRadius(Style::cornerRadius);
    m_invite->setGeometry(
        QRectF(Style::side, qrFrame.bottom() + Style::blockGap, W - 2 * Style::side, Style::buttonHeight)
            .toRect());
    // With this as the context, the connection ends when the controller is destroyed.
    connect(m_invite, &Button::clicked, this, [this] { YaoqinClicked(); });
}

void UserYaoQingViewController::viewDidAppear(bool animated)
{
    PublicController::viewDidAppear(animated);
    // The code is read again on each appearance, so a code stored since the last one shows up.
    m_textCode = storedInvitationCode();
    if (m_textCode.isEmpty()) {
        m_textCode = Style::noCode;
        const std::optional<QString> userId = WriteHelper::getUserIDWithCurrentLoginer();
        // Without a user ID, or with no network, no request goes out and the label keeps the
        // placeholder.
        if (userId && CommonHelper::hostReachCheck() != CommonHelper::NotReachable)
            m_requests->profile(
                *userId, [this](const PersonalRequests::RecordResult &result) { profileArrived(result); });
    }
    m_uitf->setText(m_textCode);
    CommonHelper::hostReachCheckWithAlertMsg();
}

void UserYaoQingViewController::profileArrived(const PersonalRequests::RecordResult &result)
{
    // A failed request leaves the label as it was and only shows a toast.
    if (!result.replied) {
        CommonHelper::showAlertWithMsg(Style::loadFailed, Style::toastSeconds);
        return;
    }
    // Only the signed-in user's own profile, under an ID that is safe as a file name, is stored.
    if (result.payload)
        PersonalProfileStore::storeOwnProfile(*result.payload);
    // The code is read back from storage, not from the payload, so a profile the store did not
    // take leaves the placeholder.
    const QString code = storedInvitationCode();
    m_textCode = code.isEmpty() ? Style::noCode : code;
    m_uitf->setText(m_textCode);
}

void UserYaoQingViewController::YaoqinClicked()
{
    // A panel that already exists is shown again instead of building another.
    if (m_shareview) {
        m_shareview->raise();
        m_shareview->setHidden(false);
        return;
    }
    Window *window = Window::keyWindow();
    if (!window)
        return;
    m_shareview = new QDShareView(window->rect(), false, false);
    m_shareview->setShareCellClick([this](quint64 platform) {
        // m_textCode is read at tap time, so a code that arrived after the panel was made is the
        // one shared.
        CommonHelper::shareWithContent(shareContent(m_textCode), Style::shareTitle, platform,
                                       downloadAddress(), QString());
    });
    m_shareview->setFunctionCellClick([](int index) { qInfo() << "invitation panel function" << index; });
    window->addOverlay(m_shareview);
}

void UserYaoQingViewController::NavButtonClick(Button *sender)
{
    // Only the left button acts, popping this screen with animation.
    if (sender && sender->tag() == kLeftTag && navigationController())
        navigationController()->popViewController(true);
}
