/*
 * Holds one process-wide configuration object. reset() sets the compiled-in defaults, and the
 * setters and loadSettingsFile() then overwrite them. Every base address goes through trimmedBase,
 * so none is stored with a trailing slash; endpoint() and imageBase() depend on that when they add
 * a path or a port. The image base stays empty unless it is set, and until then it is derived from
 * the current server base on each call, so changing the server also moves it. loadSettingsFile
 * overwrites only the values whose keys the file holds, and it merges kit keys into the existing
 * map.
 */
#include "AppConfig.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {
// Placeholders: the real values belong to the deployment and come from the settings file.
const char *const kDefaultServer = "http://app.tamor.cn:83";
const char *const kDefaultWeb = "http://www.tamor.cn";
constexpr int kImageServerPort = 91;
const char *const kDefaultServicePhone = "400-000-0000";
const char *const kDefaultSign = "Tm0r#Sign-2016!Yixue$01"; // 23 printable characters

QString trimmedBase(QString base)
{
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base;
}
} // namespace

AppConfig &AppConfig::instance()
{
    // A function-local static, built on the first call, so there is one object for the whole
    // process.
    static AppConfig config;
    return config;
}

AppConfig::AppConfig()
{
    // Defaults come from reset() alone, so construction and a later reset give the same values.
    reset();
}

void AppConfig::reset()
{
    m_serverBase = QString::fromLatin1(kDefaultServer);
    m_webBase = QString::fromLatin1(kDefaultWeb);
    // Empty means imageBase() derives the address from the server base.
    m_imageBase.clear();
    m_sign = QString::fromLatin1(kDefaultSign);
    m_locationLog.clear();
    m_servicePhone = QString::fromLatin1(kDefaultServicePhone);
    // The whole map is replaced, so a key added earlier by setKitKey or a settings file is dropped
    // here.
    m_kitKeys = {
        {QStringLiteral("map"), QStringLiteral("tamor-map-key")},
        {QStringLiteral("share"), QStringLiteral("tamor-share-key")},
        {QStringLiteral("qq"), QStringLiteral("tamor-qq-app")},
        {QStringLiteral("qqSecret"), QStringLiteral("tamor-qq-secret")},
        {QStringLiteral("wechat"), QStringLiteral("tamor-wechat-app")},
        {QStringLiteral("wechatSecret"), QStringLiteral("tamor-wechat-secret")},
        {QStringLiteral("weibo"), QStringLiteral("tamor-weibo-app")},
        {QStringLiteral("weiboSecret"), QStringLiteral("tamor-weibo-secret")},
        {QStringLiteral("weiboRedirect"), QStringLiteral("http://www.tamor.cn")},
        {QStringLiteral("push"), QStringLiteral("tamor-push-id")},
        {QStringLiteral("pushSecret"), QStringLiteral("tamor-push-key")},
        {QStringLiteral("analytics"), QStringLiteral("tamor-analytics-key")},
        {QStringLiteral("videoRecorder"), QStringLiteral("tamor-recorder-key")},
        {QStringLiteral("videoRecorderSecret"), QStringLiteral("tamor-recorder-secret")},
        {QStringLiteral("cloudMedia"), QStringLiteral("tamor-cloud-id")},
        {QStringLiteral("cloudMediaSecret"), QStringLiteral("tamor-cloud-secret")},
    };
}

QUrl AppConfig::endpoint() const
{
    return QUrl(m_serverBase + QStringLiteral("/public/default"));
}

void AppConfig::setServerBase(const QString &base)
{
    m_serverBase = trimmedBase(base);
}

void AppConfig::setWebBase(const QString &base)
{
    m_webBase = trimmedBase(base);
}

QString AppConfig::imageBase() const
{
    if (!m_imageBase.isEmpty())
        return m_imageBase;
    QUrl server(m_serverBase);
    server.setPort(kImageServerPort);
    // Removing the path, query and fragment leaves only the scheme, the host and the new port.
    return trimmedBase(server.toString(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment));
}

void AppConfig::setImageBase(const QString &base)
{
    m_imageBase = trimmedBase(base);
}

void AppConfig::loadSettingsFile(const QString &path)
{
    // A missing file changes nothing and reports nothing.
    if (!QFile::exists(path))
        return;
    // In INI format, a key "section/key" stands for the line "key=" under "[section]".
    QSettings settings(path, QSettings::IniFormat);
    if (settings.contains(QStringLiteral("server/base")))
        setServerBase(settings.value(QStringLiteral("server/base")).toString());
    if (settings.contains(QStringLiteral("web/base")))
        setWebBase(settings.value(QStringLiteral("web/base")).toString());
    if (settings.contains(QStringLiteral("images/base")))
        setImageBase(settings.value(QStringLiteral("images/base")).toString());
    if (settings.contains(QStringLiteral("envelope/sign")))
        m_sign = settings.value(QStringLiteral("envelope/sign")).toString();
    if (settings.contains(QStringLiteral("location/nmea"))) {
        const QString log = settings.value(QStringLiteral("location/nmea")).toString();
        // An empty value clears the log. A relative path is resolved against the settings file's
        // folder, so "/h/x.ini" with "a.log" gives "/h/a.log"; an absolute path stays as it is.
        m_locationLog = log.isEmpty() ? log : QFileInfo(path).dir().absoluteFilePath(log);
    }
    if (settings.contains(QStringLiteral("service/phone")))
        m_servicePhone = settings.value(QStringLiteral("service/phone")).toString();
    // Each key of the kits group inserts or replaces one entry; defaults the file does not name
    // stay in place.
    settings.beginGroup(QStringLiteral("kits"));
    for (const QString &key : settings.childKeys())
        m_kitKeys.insert(key, settings.value(key).toString());
    settings.endGroup();
}
