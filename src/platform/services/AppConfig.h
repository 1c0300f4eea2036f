#pragma once

#include <QMap>
#include <QString>
#include <QUrl>

// Settings that a phone build compiles in: server addresses, the envelope's signature constant and
// the outside kits' keys. Defaults stand here; a settings file in the home folder ("tamor.ini") and
// the command line (--server, --web) override them. Secrets are never logged.
class AppConfig
{
public:
    static AppConfig &instance();

    // Application server base address, scheme + host + port, no trailing slash.
    QString serverBase() const { return m_serverBase; }
    // The one endpoint every envelope is posted to.
    QUrl endpoint() const;
    // Web-page server base address (news, level rights, agreement pages), no trailing slash.
    QString webBase() const { return m_webBase; }
    // Image server base (the invitation's QR picture): "[images] base=" of the settings file, else
    // the application server's scheme and host on port 91.
    QString imageBase() const;
    // The envelope's fixed "Sign" value.
    QString sign() const { return m_sign; }
    // Key of an outside kit ("map", "share", "qq", "wechat", "weibo", "push", "pushSecret",
    // "analytics", "videoRecorder", "cloudMedia", ...); empty when unknown.
    QString kitKey(const QString &name) const { return m_kitKeys.value(name); }

    void setServerBase(const QString &base);
    void setWebBase(const QString &base);
    // Empty text: back to the application server's host on port 91.
    void setImageBase(const QString &base);
    void setSign(const QString &sign) { m_sign = sign; }
    void setKitKey(const QString &name, const QString &value) { m_kitKeys.insert(name, value); }
    // An NMEA log the location source replays instead of the platform's positions ("[location]
    // nmea=FILE"; a relative path is read from the settings file's folder); empty for none.
    QString locationLog() const { return m_locationLog; }
    void setLocationLog(const QString &path) { m_locationLog = path; }
    // The customer-service telephone number the settings show and dial ("[service] phone=").
    QString servicePhone() const { return m_servicePhone; }
    void setServicePhone(const QString &phone) { m_servicePhone = phone; }

    // Reads "tamor.ini" of the home folder when present; keys missing there keep their current value.
    void loadSettingsFile(const QString &path);
    // Back to the compiled-in defaults.
    void reset();

    static QString settingsFileName() { return QStringLiteral("tamor.ini"); }

private:
    AppConfig();
    QString m_serverBase;
    QString m_webBase;
    QString m_imageBase; // empty: derived from the server base
    QString m_sign;
    QMap<QString, QString> m_kitKeys;
    QString m_locationLog;
    QString m_servicePhone;
};
