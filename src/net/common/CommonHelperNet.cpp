/*
 * The widget-free half of the common helpers: the sign-in test, reachability, text checks, paging
 * parameters, the Action "1501" sign-in and sign-out notices, the rights lookup, sign-out file
 * removal and the theme share address. Every notice body comes from signInNoticeParam, so the
 * fire-and-forget sendNotice path and the callback-driven tellServerSignedOut send the same keys.
 * Only tellServerSignedOut creates a client of its own per call; it is parented to the caller's
 * context and released from inside its own reply callback.
 */
#include "CommonHelperNet.h"

#include "net/request/SessionClient.h"
#include "net/request/postRequest.h"
#include "net/session/AccountRights.h"
#include "net/session/SessionSignOut.h"
#include "net/session/WriteHelper.h"
#include "platform/services/AppConfig.h"
#include "platform/services/Reachability.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUuid>

namespace {
// The sign-out form passes an empty hash; the keys are the same either way.
QVariantMap signInNoticeParam(const QString &userId, const QString &hash)
{
    return {{QStringLiteral("UserID"), userId}, {QStringLiteral("LoginHash"), hash}};
}

// Sends Action "1501" with the pair; the notices share everything but the hash and the delegate.
void sendNotice(const QString &userId, const QString &hash, QObject *delegate)
{
    // An empty user ID returns before any request is built.
    if (userId.isEmpty())
        return;
    postRequest::postWithDictionaryParams(signInNoticeParam(userId, hash), QStringLiteral("1501"), delegate,
                                          CommonHelperNet::kNoticeTag);
}
} // namespace

bool CommonHelperNet::tellServerSignedOut(const QString &userId, QObject *context,
                                          std::function<void()> ended)
{
    if (userId.isEmpty())
        return false;
    // Parenting to context ties the client's lifetime to the caller's object as well as to the
    // reply.
    auto *client = new SessionClient(context);
    // The return value is whatever send reports, and the callback ignores the parsed reply, so an
    // answer and a failure end the same way.
    return client->send(QStringLiteral("1501"), signInNoticeParam(userId, QString()),
                        [client, ended = std::move(ended)](const ParsedReply &) {
                            // deleteLater, not delete, because this runs while the client is still
                            // inside its own callback.
                            client->deleteLater();
                            // An empty std::function is skipped, so callers may pass none.
                            if (ended)
                                ended();
                        });
}

bool CommonHelperNet::checkIsLogined(const std::optional<QString> &identity)
{
    const std::optional<QString> userId = WriteHelper::getUserIDWithCurrentLoginer(identity);
    return userId && !userId->isEmpty();
}

CommonHelperNet::NetworkStatus CommonHelperNet::hostReachCheck()
{
    // The platform tells reachable or not; a desktop has no mobile data, so reachable is Wi-Fi.
    return Reachability::shared().isReachable() ? ReachableViaWiFi : NotReachable;
}

bool CommonHelperNet::stringIsBlankString(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return true;
    QString text = value.toString();
    // Spaces and tabs only; line breaks count as content.
    static const QRegularExpression ends(QStringLiteral("^[ \\t]+|[ \\t]+$"));
    text.remove(ends);
    return text.isEmpty();
}

bool CommonHelperNet::isValidateEmail(const QString &text)
{
    static const QRegularExpression email(QRegularExpression::anchoredPattern(
        QStringLiteral("[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,4}")));
    return email.match(text).hasMatch();
}

QString CommonHelperNet::getUniqueStrByUUID()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

QVariantMap CommonHelperNet::postDicParams(int pageIndex, int rowCount, const QString &msgType,
                                           const QString &subjectID, const std::optional<QString> &identity,
                                           const QVariant &labelList)
{
    // Both numbers go over as decimal text, and a missing session user is sent as "0".
    return {{QStringLiteral("PageIndex"), QString::number(pageIndex)},
            {QStringLiteral("PageShowNumber"), QString::number(rowCount)},
            {QStringLiteral("MsgType"), msgType},
            {QStringLiteral("SubjectID"), subjectID},
            {QStringLiteral("UserID"),
             WriteHelper::getUserIDWithCurrentLoginer(identity).value_or(QStringLiteral("0"))},
            {QStringLiteral("LabelList"), labelList}};
}

void CommonHelperNet::tellserverimloginedWithUserID(const QString &userId, QObject *unusedDelegate,
                                                    const QString &hash)
{
    Q_UNUSED(unusedDelegate);
    sendNotice(userId, hash, nullptr);
}

void CommonHelperNet::tellserverimloginedWithUserID(const QString &userId, bool unusedFlag, QObject *delegate)
{
    Q_UNUSED(unusedFlag);
    sendNotice(userId, QString(), delegate);
}

std::optional<QVariantMap> CommonHelperNet::AccountPermissions(const QString &code)
{
    return AccountRights::AccountPermissions(code);
}

void CommonHelperNet::removeLoginUserInfos()
{
    SessionSignOut::removeLoginUserInfos();
}

QString CommonHelperNet::sharePageAddress(const QString &themeId)
{
    // The ID is server data: encoded, so it cannot add query keys or change the path.
    return AppConfig::instance().serverBase() +
           QStringLiteral("/MobileWeb/sharetheme/theme/sharedtheme.html?ThemeID=") +
           QString::fromLatin1(QUrl::toPercentEncoding(themeId));
}
