/*
 * Widget-side helpers for screens: the sign-in and network checks, prompt alerts, ending a table's
 * pull refreshes, text checks, paging parameters, the sign-in and sign-out notices, loading a
 * remote image into a view, and forwarding of the rights lookup and sign-out file removal. Every
 * function is static and keeps no state of its own. The stored session is read through
 * WriteHelper, and requests go out through postRequest with the notice tag. Both notice overloads
 * funnel into sendNotice and differ only in the hash and the delegate they pass.
 */
#include "CommonHelper.h"

#include "core/widgets/ImageView.h"
#include "kit/list/MyTableview.h"
#include "kit/ui/QDAlerterView.h"
#include "net/request/postRequest.h"
#include "net/session/AccountRights.h"
#include "net/session/SessionSignOut.h"
#include "net/session/WriteHelper.h"
#include "platform/images/RemoteImageLoader.h"
#include "platform/services/Reachability.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/scroll/RefreshFooter.h"
#include "platform/ui/scroll/RefreshHeader.h"

#include <QRegularExpression>
#include <QUuid>

namespace {
// The network alert and the timed alerter share this title, so both prompts carry the same
// heading.
QString promptTitle()
{
    return QStringLiteral("提示");
}

// Sends Action "1501" with the pair; the notices share everything but the hash and the delegate.
void sendNotice(const QString &userId, const QString &hash, QObject *delegate)
{
    // An empty user ID sends no request at all, so callers need not test it first.
    if (userId.isEmpty())
        return;
    postRequest::postWithDictionaryParams(
        QVariantMap{{QStringLiteral("UserID"), userId}, {QStringLiteral("LoginHash"), hash}},
        QStringLiteral("1501"), delegate, CommonHelper::kNoticeTag);
}
} // namespace

bool CommonHelper::checkIsLogined(const std::optional<QString> &identity)
{
    const std::optional<QString> userId = WriteHelper::getUserIDWithCurrentLoginer(identity);
    // An absent ID and a stored empty ID both count as signed out.
    return userId && !userId->isEmpty();
}

CommonHelper::NetworkStatus CommonHelper::hostReachCheck()
{
    // The platform tells reachable or not; a desktop has no mobile data, so reachable is Wi-Fi.
    return Reachability::shared().isReachable() ? ReachableViaWiFi : NotReachable;
}

CommonHelper::NetworkStatus CommonHelper::hostReachCheckWithAlertMsg()
{
    const NetworkStatus status = hostReachCheck();
    // Only the unreachable case shows an alert, and the status is returned either way so callers
    // can still branch on it.
    if (status == NotReachable)
        (new AlertView(promptTitle(), QStringLiteral("未检查到网络"), QStringLiteral("确定")))->show();
    return status;
}

QDAlerterView *CommonHelper::showAlertWithMsg(const QString &message, double seconds)
{
    return QDAlerterView::alerterTitle(promptTitle(), message, seconds);
}

void CommonHelper::endRefreshMyTable(MyTableview *table)
{
    // A null table is ignored.
    if (!table)
        return;
    // Header and footer are handled independently, each flag cleared before its control is told to
    // stop, so a table refreshing both ways has both ended.
    if (table->IsHeaderRefresh()) {
        table->setIsHeaderRefresh(false);
        if (RefreshHeader *header = table->refreshHeader())
            header->endRefreshing();
    }
    if (table->IsFooterRefresh()) {
        table->setIsFooterRefresh(false);
        if (RefreshFooter *footer = table->refreshFooter())
            footer->endRefreshing();
    }
}

bool CommonHelper::stringIsBlankString(const QVariant &value)
{
    // Invalid and null variants count as blank before any text conversion, so a JSON null is
    // blank.
    if (!value.isValid() || value.isNull())
        return true;
    QString text = value.toString();
    // Spaces and tabs only; line breaks count as content.
    static const QRegularExpression ends(QStringLiteral("^[ \\t]+|[ \\t]+$"));
    // Both anchored runs are removed: " \t hi " becomes "hi" (not blank), " \t " becomes ""
    // (blank), and "\n" survives and is not blank.
    text.remove(ends);
    return text.isEmpty();
}

bool CommonHelper::isValidateEmail(const QString &text)
{
    static const QRegularExpression email(QRegularExpression::anchoredPattern(
        QStringLiteral("[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,4}")));
    return email.match(text).hasMatch();
}

QString CommonHelper::getUniqueStrByUUID()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

QVariantMap CommonHelper::postDicParams(int pageIndex, int rowCount, const QString &msgType,
                                        const QString &subjectID, const std::optional<QString> &identity,
                                        const QVariant &labelList)
{
    // Both numbers go over as decimal text, so page 2 with 20 rows sends "2" and "20"; labelList
    // is inserted as given.
    return {{QStringLiteral("PageIndex"), QString::number(pageIndex)},
            {QStringLiteral("PageShowNumber"), QString::number(rowCount)},
            {QStringLiteral("MsgType"), msgType},
            {QStringLiteral("SubjectID"), subjectID},
            {QStringLiteral("UserID"),
             WriteHelper::getUserIDWithCurrentLoginer(identity).value_or(QStringLiteral("0"))},
            {QStringLiteral("LabelList"), labelList}};
}

void CommonHelper::tellserverimloginedWithUserID(const QString &userId, QObject *unusedDelegate,
                                                 const QString &hash)
{
    Q_UNUSED(unusedDelegate);
    sendNotice(userId, hash, nullptr);
}

void CommonHelper::tellserverimloginedWithUserID(const QString &userId, bool unusedFlag, QObject *delegate)
{
    Q_UNUSED(unusedFlag);
    sendNotice(userId, QString(), delegate);
}

void CommonHelper::net_setImageWithStringUrl(const QVariant &address, ImageView *view,
                                             const std::optional<QString> &holderImgPath)
{
    if (!view)
        return;
    // A null variant and the literal texts "<null>" and "(null)" all become an empty address
    // before the loader sees them.
    QString text = address.isNull() ? QString() : address.toString();
    if (text == QLatin1String("<null>") || text == QLatin1String("(null)"))
        text.clear();

    RemoteImageLoader::Options options;
    QString placeholder;
    // A caller's placeholder leaves the content mode and loader options untouched; only the
    // default path sets aspect-fill, the default image name, and retry plus low priority.
    if (holderImgPath) {
        placeholder = *holderImgPath;
    } else {
        view->setContentMode(ImageView::ContentMode::AspectFill);
        placeholder = QStringLiteral("图片.png");
        options = RemoteImageLoader::RetryFailed | RemoteImageLoader::LowPriority;
    }
    // A null pixmap stands for the named placeholder, which the view renders sharp at its size.
    RemoteImageLoader::shared().setImage(
        view, text, QPixmap(),
        [view, placeholder](const QPixmap &pixmap) {
            // When the loader hands back a null pixmap the placeholder name is shown; any other
            // pixmap replaces it.
            if (pixmap.isNull())
                view->setImageName(placeholder);
            else
                view->setImage(pixmap);
        },
        options);
}

std::optional<QVariantMap> CommonHelper::AccountPermissions(const QString &code)
{
    // Only forwards; the result is whatever AccountRights answers for the code.
    return AccountRights::AccountPermissions(code);
}

void CommonHelper::removeLoginUserInfos()
{
    SessionSignOut::removeLoginUserInfos();
}
