#include "MediaKits.h"

#include "KitCallLog.h"

#include <QCryptographicHash>
#include <QTimer>

#include <utility>

void VideoRecorderKitStandIn::registerApp(const QString &appKey, const QString &secret, const QString &space,
                                          std::function<void(bool, const QString &, const QString &)> done)
{
    KitCallLog::shared().record(QStringLiteral("recorder.register key=%1 secret=%2 space=%3")
                                    .arg(KitCallLog::mask(appKey), KitCallLog::mask(secret), space));
    const bool ok = m_registerOk;
    const QString value = m_tokenOrError;
    QTimer::singleShot(0, [done, ok, value] { ok ? done(true, value, {}) : done(false, {}, value); });
}

void VideoRecorderKitStandIn::record(const VideoRecordSettings &settings,
                                     std::function<void(const QString &, const QString &)> completed,
                                     std::function<void()> cancelled,
                                     std::function<void(const QString &)> packNamed)
{
    KitCallLog::shared().record(QStringLiteral("recorder.record min=%1 max=%2 size=%3x%4 bitrate=%5")
                                    .arg(settings.minDuration)
                                    .arg(settings.maxDuration)
                                    .arg(settings.width)
                                    .arg(settings.height)
                                    .arg(settings.bitRate));
    m_lastSettings = settings;
    ++m_recordCount;
    if (!m_packName.isEmpty()) {
        const QString pack = std::exchange(m_packName, QString());
        QTimer::singleShot(0, [=] { packNamed(pack); });
        return;
    }
    QString video = m_videoPath;
    QString thumb = m_thumbnailPath;
    if (video.isEmpty() && m_maker && !m_maker(settings, video, thumb))
        video.clear();
    QTimer::singleShot(0, [=] { video.isEmpty() ? cancelled() : completed(video, thumb); });
}

void VideoRecorderKitStandIn::setRegisterAnswer(bool ok, const QString &tokenOrError)
{
    m_registerOk = ok;
    m_tokenOrError = tokenOrError;
}

void VideoRecorderKitStandIn::combinePack(const QString &packName, std::function<void(const QString &)> done)
{
    KitCallLog::shared().record(QStringLiteral("recorder.combine pack=%1").arg(packName));
    m_combinedPacks << packName;
    QString video;
    QString thumb;
    if (!m_maker || !m_maker(m_lastSettings, video, thumb))
        video.clear();
    QTimer::singleShot(0, [=] { done(video); });
}

void VideoRecorderKitStandIn::setRecordAnswer(const QString &videoPath, const QString &thumbnailPath)
{
    m_videoPath = videoPath;
    m_thumbnailPath = thumbnailPath;
}

void CloudMediaKitStandIn::initialize(std::function<void(bool, const QString &)> done)
{
    KitCallLog::shared().record(QStringLiteral("cloud.initialize"));
    QTimer::singleShot(0, [done] { done(true, {}); });
}

void CloudMediaKitStandIn::upload(const QByteArray &data, const QString &space, const QString &folder,
                                  std::function<void(qint64, qint64)> progress,
                                  std::function<void(const QString &)> success,
                                  std::function<void(const QString &)> failure)
{
    KitCallLog::shared().record(
        QStringLiteral("cloud.upload bytes=%1 space=%2 folder=%3").arg(data.size()).arg(space, folder));
    ++m_uploads;
    const QString name = QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex());
    const QString base = m_base;
    const QString error = m_error;
    const qint64 total = data.size();
    QTimer::singleShot(0, [=] {
        if (progress)
            progress(total, total);
        if (base.isEmpty())
            failure(error);
        else
            success(base + folder + QLatin1Char('/') + name);
    });
}

void CloudMediaKitStandIn::setUploadAnswer(const QString &base, const QString &error)
{
    m_base = base;
    m_error = error;
}
