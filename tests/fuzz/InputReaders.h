#pragma once

// The app's readers of outside input, each driven with raw bytes as the app meets them: a server
// reply body, a stored property-list file, a link a web page navigates to, a form body the local
// test server receives. The fuzz targets (fuzz/) and the replay test share these calls, so an
// input a fuzzer found is replayed through exactly the code it broke.

#include "core/app/StartupExchanges.h"
#include "kit/web/PageCallbackLink.h"
#include "kit/web/WebLinkFilter.h"
#include "net/common/CommonHelperNet.h"
#include "net/convert/HelperClass.h"
#include "net/request/ReplyConvention.h"
#include "net/session/AccountRights.h"
#include "net/session/CacheController.h"
#include "net/session/MyMessageObject.h"
#include "net/session/WriteHelper.h"
#include "platform/services/AppConfig.h"
#include "platform/services/AppPaths.h"
#include "platform/services/UserDefaults.h"
#include "platform/util/VariantText.h"

#include "FormParser.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QString>
#include <QUrl>
#include <QVariant>

namespace InputReaders {

// The user ID whose profile file the stored-file reader fills.
inline const QString kProfileUserID = QStringLiteral("1001");

// Every scalar below a value read as screens read any field: as text and as an integer.
inline void readEveryField(const QVariant &value)
{
    const QVariant plain = VariantText::normalised(value);
    switch (plain.typeId()) {
    case QMetaType::QVariantMap: {
        const QVariantMap map = plain.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            readEveryField(it.value());
        break;
    }
    case QMetaType::QVariantList:
        for (const QVariant &item : plain.toList())
            readEveryField(item);
        break;
    default:
        VariantText::isNull(plain);
        VariantText::text(plain);
        VariantText::intValue(plain);
    }
}

// A record as the list screens convert it.
inline void convertRecord(const QVariant &record)
{
    if (record.typeId() != QMetaType::QVariantMap)
        return;
    const QVariantMap dic = record.toMap();
    HelperClass::changeDicEntity(dic);
    HelperClass::changeSystemMessageObject(dic);
}

struct ReplyReading
{
    bool parsed = false;
    bool success = false;
    QString code;
};

// A reply body through the reply convention, its payload through the value readers and the
// record converters.
inline ReplyReading readReply(const QByteArray &body)
{
    ReplyReading reading;
    ReplyConvention::parseJsonText(QString::fromUtf8(body));
    const std::optional<QVariantMap> reply = ReplyConvention::parse(body);
    if (!reply)
        return reading;
    reading.parsed = true;
    reading.code = ReplyConvention::code(*reply);
    reading.success = ReplyConvention::isSuccess(*reply);
    ReplyConvention::valueText(*reply);
    readEveryField(*reply);
    convertRecord(*reply);
    const QVariant payload = ReplyConvention::value(*reply);
    readEveryField(payload);
    convertRecord(payload);
    if (const std::optional<QVariantList> rows = ReplyConvention::valueList(*reply)) {
        for (const QVariant &row : *rows)
            convertRecord(row);
    }
    return reading;
}

// What each stored-file reader found; false is what it gives for a missing file.
struct StoredFileReading
{
    bool loginUser = false;
    bool profile = false;
    bool identity = false;
    bool firstUse = false;
    bool rights = false;
    bool settings = false;
    bool token = false;
    bool userDefaults = false;

    bool anything() const
    {
        return loginUser || profile || identity || firstUse || rights || settings || token || userDefaults;
    }
};

inline void writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

// The bytes stored as every property-list file the app reads, in the current home folder, each
// then read by the app's own reader and its callers' field reads. The caller chooses the home;
// the user defaults are read again only when the home changed since their last read.
inline StoredFileReading readStoredFiles(const QByteArray &bytes)
{
    const QString profilePath = WriteHelper::profileFilePath(kProfileUserID).value_or(QString());
    for (const QString &path : {WriteHelper::loginUserFilePath(), profilePath,
                                CacheController::identityFilePath(), CacheController::firstUseMarkerPath(),
                                AccountRights::filePath(), StartupExchanges::settingsFilePath(),
                                AppPaths::documentFile(QStringLiteral("tmvLoginQQUser.plist")),
                                UserDefaults::standard().filePath()})
        writeBytes(path, bytes);

    StoredFileReading reading;
    if (const std::optional<QVariantMap> login = WriteHelper::getUserFromFile()) {
        reading.loginUser = true;
        // The session age check of start-up.
        const QDateTime signedInAt = login->value(QStringLiteral("writeFileDate")).toDateTime();
        if (signedInAt.isValid())
            CommonHelperNet::dateCompareDay(QDateTime::currentDateTime(), signedInAt);
    }
    // Each reader once: every call reads its files again.
    WriteHelper::getUserIDWithCurrentLoginer(QStringLiteral("0"));
    WriteHelper::getUserNameWithCurrentLoginer();
    WriteHelper::getUserProfessionalWithCurrentLoginer(kProfileUserID);
    WriteHelper::getUserIsVerfied(kProfileUserID);
    if (const std::optional<QVariantMap> profile =
            WriteHelper::getUserInfosFromFileWithUserID(kProfileUserID)) {
        reading.profile = true;
        readEveryField(*profile);
    }
    MyMessageObject::MySelfInfoUserID(kProfileUserID);

    if (const std::optional<QVariantMap> identity = CacheController::MySelectDic()) {
        reading.identity = true;
        readEveryField(*identity);
    }
    reading.firstUse = CacheController::MyIsUsedApp();

    reading.rights = AccountRights::AccountPermissions(QStringLiteral("13")).has_value();
    AccountRights::gate(QStringLiteral("400"));
    reading.settings = StartupExchanges::settings().has_value();
    reading.token = WriteHelper::getUserTokenAndOpenID().has_value();

    const UserDefaults &defaults = UserDefaults::standard();
    for (const QString &key : {QStringLiteral("themeSkin"), QStringLiteral("accessToken"),
                               QStringLiteral("needRefreshEditView"), QStringLiteral("wxOperation")}) {
        reading.userDefaults = defaults.contains(key) || reading.userDefaults;
        readEveryField(defaults.value(key));
        defaults.dictionaryValue(key);
    }
    return reading;
}

struct LinkReading
{
    bool parsed = false;
    bool load = false;
    bool callback = false;
    int action = 0;
    int isCollection = 0;
    QString newTab;
};

// A link from a page of the web-page server, read as the web page screens read it: the callback
// object, its fields, and the link filter's decision.
inline LinkReading readCallbackLink(const QByteArray &text)
{
    LinkReading reading;
    const QUrl page(AppConfig::instance().webBase() + QStringLiteral("/MobileWeb/news/detail.html"));
    for (const QUrl &link : {QUrl(QString::fromUtf8(text)), QUrl::fromEncoded(text)}) {
        const WebLinkDecision decision = WebLinkFilter::decide(page, link);
        WebLinkFilter::decide(link, link);
        const std::optional<PageCallbackLink> parsed = PageCallbackLink::parse(link);
        if (!parsed)
            continue;
        for (const QString &key : parsed->json().keys()) {
            parsed->intValue(key);
            parsed->textValue(key);
        }
        // The first reading (the address as the web view hands it over) is the one reported.
        if (reading.parsed)
            continue;
        reading.parsed = true;
        reading.load = decision.load;
        reading.callback = decision.callback.has_value();
        reading.action = parsed->action();
        reading.isCollection = parsed->isCollection();
        reading.newTab = parsed->newTab();
        parsed->id();
    }
    return reading;
}

struct FormReading
{
    bool parsed = false;
    qsizetype fields = 0;
    qsizetype files = 0;
};

// A request to the local test server: the first line of the input is its content type, the rest
// its body.
inline FormReading readFormBody(const QByteArray &input)
{
    const qsizetype newline = input.indexOf('\n');
    const QByteArray contentType = newline < 0 ? input : input.left(newline);
    const QByteArray body = newline < 0 ? QByteArray() : input.mid(newline + 1);
    FormParser::parseUrlEncoded(body);
    FormParser::headerParameters(contentType);
    FormReading reading;
    const std::optional<ParsedForm> form = FormParser::parse(contentType, body);
    if (!form)
        return reading;
    reading.parsed = true;
    reading.fields = form->fields.size();
    reading.files = form->files.size();
    // What the server makes of the fields for its log and its answer.
    RecordedRequest request;
    request.contentType = contentType;
    request.fields = form->fields;
    request.files = form->files;
    request.fieldNames();
    request.action();
    request.param();
    return reading;
}

} // namespace InputReaders
