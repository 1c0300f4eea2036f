/*
 * Stores a signed-in user and loads account rights. storeSignedInUser writes the user ID, the user
 * record, the message user and the status in a fixed order, and professionalForSubjectID maps a
 * subject ID to a professional code. AccountRightsRequest is parented to the application object,
 * so its reply is handled even after the asking screen closes, and it frees itself once it has
 * answered.
 */
#include "AccountSetUp.h"

#include "core/common/CommonHelper.h"
#include "core/common/CoreRequests.h"
#include "net/session/AccountRights.h"
#include "net/session/CacheController.h"
#include "net/session/MyMessageObject.h"
#include "net/session/SessionCircleList.h"
#include "net/session/WriteHelper.h"
#include "platform/kits/AnalyticsKit.h"
#include "platform/kits/Kits.h"

#include <QCoreApplication>

namespace {
// Every sign-in stores this identity in the login-user file.
const QString kLoginIdentity = QStringLiteral("1");
const QString kDefaultProfessional = QStringLiteral("1"); // "美术"
} // namespace

// A missing value is treated as ID "1" and empty text as "5". An ID that is not a number, or lies
// outside 1 to 8, gives "1". For example, "12" is a number but above 8, so it gives "1".
QString AccountSetUp::professionalForSubjectID(const QVariant &subjectId)
{
    QString id;
    if (!subjectId.isValid() || subjectId.isNull())
        id = QStringLiteral("1");
    else {
        id = subjectId.toString();
        if (id.isEmpty())
            id = QStringLiteral("5");
    }
    const QString code = CommonHelper::professionalCodeForSubjectID(id);
    // The table answers an unknown ID with the ID itself: no subject code can be made of it.
    bool known = false;
    const int number = id.toInt(&known);
    return known && number >= 1 && number <= 8 ? code : kDefaultProfessional;
}

QString AccountSetUp::userIdOf(const QVariantMap &record)
{
    // A null UserID gives an empty string rather than the text of a null variant.
    const QVariant id = record.value(QStringLiteral("UserID"));
    return id.isNull() ? QString() : id.toString();
}

QVariantMap AccountSetUp::storeSignedInUser(QVariantMap record, const QString &status,
                                            const QString &professional,
                                            const std::optional<QString> &analyticsProvider)
{
    // The ID is written under the login identity before the record, and the circle list is marked
    // stale for the new user.
    const QString userId = userIdOf(record);
    WriteHelper::writeUserIDToFile(userId, kLoginIdentity);
    SessionCircleList::markStale();
    if (analyticsProvider)
        Kits::analytics().profileSignIn(userId, *analyticsProvider);
    // Each store adds a fresh UUID to the record, and the returned record carries it.
    record.insert(QStringLiteral("UUID"), CommonHelper::getUniqueStrByUUID());
    WriteHelper::writeUserInfosToFileWithDictionary(record);
    MyMessageObject::MySelfInfoUserID(userId);
    CacheController::MySaveUserStatusAndProfessional(
        {{QStringLiteral("status"), status}, {QStringLiteral("professional"), professional}});
    return record;
}

// ---- account rights

AccountRightsRequest::AccountRightsRequest(QObject *context, std::function<void()> answered)
    : QObject(QCoreApplication::instance()), m_context(context), m_answered(std::move(answered))
{
}

void AccountRightsRequest::send(QObject *context, std::function<void()> answered)
{
    // CoreRequests is a child of the request, so deleting the request frees both.
    auto *request = new AccountRightsRequest(context, std::move(answered));
    auto *requests = new CoreRequests(request);
    requests->accountRights(WriteHelper::getUserIDWithCurrentLoginer().value_or(QString()),
                            [request](const CoreRequests::RightsResult &result) {
                                // With no reply, an alert is shown. A reply that did not succeed
                                // writes nothing and shows nothing. finish runs in every case.
                                if (!result.replied)
                                    CommonHelper::showAlertWithMsg(
                                        QStringLiteral("加载失败，请在好网络环境下重试"), 1);
                                else if (result.succeeded())
                                    AccountRights::write(result.payload);
                                request->finish();
                            });
}

void AccountRightsRequest::finish()
{
    // answered runs only while the context is still set, and the object deletes itself either way.
    if (m_context && m_answered)
        m_answered();
    deleteLater();
}
