/*
 * Implements the short-video recorder and the cloud media upload. The recorder logs each call with
 * its settings and answers from what tests configured, in priority order: a queued failure throws,
 * then a pack name, then a set video path, then an app-supplied record screen, then the recording
 * maker. The upload logs and counts each call. It then either fails on a configured error or posts
 * a real multipart request to AppConfig's upload base, reporting rising percents and then one
 * final callback.
 */
#include "MediaKits.h"

#include "KitCallLog.h"

#include "platform/services/AppConfig.h"

#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

#include <memory>
#include <stdexcept>
#include <utility>

namespace {
// Flattens every setting into one line for the call log; a negative first tint value prints as
// "kit".
QString recorderSettingsText(const VideoRecordSettings &s)
{
    const QString tint = s.tint[0] < 0
                             ? QStringLiteral("kit")
                             : QStringLiteral("%1,%2,%3").arg(s.tint[0]).arg(s.tint[1]).arg(s.tint[2]);
    return QStringLiteral(
               "min=%1 max=%2 size=%3x%4 bitrate=%5 thumbQuality=%6 combine=%7 progress=%8 "
               "beautySwitch=%9 beauty=%10 flashSwitch=%11 tint=%12 bottom=%13 guide=%14 camera=%15")
        .arg(s.minDuration)
        .arg(s.maxDuration)
        .arg(s.width)
        .arg(s.height)
        .arg(s.bitRate)
        .arg(s.thumbnailCompressionQuality)
        .arg(int(s.combineRecordings))
        .arg(int(s.showProgress))
        .arg(int(s.beautySwitch))
        .arg(s.beautyDegree)
        .arg(int(s.flashSwitch))
        .arg(tint)
        .arg(s.bottomPanelHeight)
        .arg(int(s.recordingGuide))
        .arg(s.cameraPosition);
}
} // namespace

VideoRecordSettings VideoRecordSettings::shortVideo(double maxSeconds)
{
    VideoRecordSettings settings;
    settings.minDuration = 2;
    settings.maxDuration = maxSeconds;
    settings.bitRate = 400000;
    settings.width = 480;
    settings.height = 480;
    settings.thumbnailCompressionQuality = 0.3;
    settings.combineRecordings = true;
    settings.showProgress = true;
    settings.beautySwitch = true;
    settings.beautyDegree = 0.7;
    settings.flashSwitch = true;
    settings.tint[0] = 0;
    settings.tint[1] = 0.8;
    settings.tint[2] = 0.667;
    settings.bottomPanelHeight = 120;
    settings.recordingGuide = true;
    settings.cameraPosition = 0;
    return settings;
}

void VideoRecorderKitStandIn::registerApp(const QString &appKey, const QString &secret, const QString &space,
                                          std::function<void(bool, const QString &, const QString &)> done)
{
    KitCallLog::shared().record(QStringLiteral("recorder.register key=%1 secret=%2 space=%3")
                                    .arg(KitCallLog::mask(appKey), KitCallLog::mask(secret), space));
    const bool ok = m_registerOk;
    const QString value = m_tokenOrError;
    // The single configured string is the token on success and the error text on failure.
    QTimer::singleShot(0, [done, ok, value] { ok ? done(true, value, {}) : done(false, {}, value); });
}

void VideoRecorderKitStandIn::record(const VideoRecordSettings &settings,
                                     std::function<void(const QString &, const QString &)> completed,
                                     std::function<void()> cancelled,
                                     std::function<void(const QString &)> packNamed)
{
    KitCallLog::shared().record(QStringLiteral("recorder.record ") + recorderSettingsText(settings));
    // exchange clears the failure, so only this one call throws. Settings and the record count
    // stay unchanged then.
    if (!m_presentFailure.isEmpty())
        throw std::runtime_error(std::exchange(m_presentFailure, QString()).toStdString());
    m_lastSettings = settings;
    ++m_recordCount;
    if (!m_packName.isEmpty()) {
        const QString pack = std::exchange(m_packName, QString());
        // A pack answer takes precedence over any path, screen or maker, and it too is used once.
        QTimer::singleShot(0, [=] { packNamed(pack); });
        return;
    }
    QString video = m_videoPath;
    QString thumb = m_thumbnailPath;
    // A configured path wins. Without one the record screen is tried, and when it takes over
    // (answers true) it calls completed or cancelled itself, so no timer is set.
    if (video.isEmpty() && m_screen && m_screen(settings, completed, cancelled))
        return;
    // When the maker declines, anything it wrote to the path is dropped, so the answer below is
    // cancelled; with neither screen nor maker an empty path also cancels.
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
    // The maker builds the combination from the settings of the last record that got past the
    // failure check; without a maker, done gets an empty path.
    if (!m_maker || !m_maker(m_lastSettings, video, thumb))
        video.clear();
    QTimer::singleShot(0, [=] { done(video); });
}

void VideoRecorderKitStandIn::setRecordAnswer(const QString &videoPath, const QString &thumbnailPath)
{
    m_videoPath = videoPath;
    m_thumbnailPath = thumbnailPath;
}

CloudMediaKitStandIn::CloudMediaKitStandIn() = default;

CloudMediaKitStandIn::~CloudMediaKitStandIn()
{
    // The manager is created without a parent, so this object owns and deletes it.
    delete m_network;
}

QNetworkAccessManager *CloudMediaKitStandIn::network()
{
    // Created on first upload with a 30-second transfer timeout, after which a transfer with no
    // progress is aborted.
    if (!m_network) {
        m_network = new QNetworkAccessManager;
        m_network->setTransferTimeout(30000);
    }
    return m_network;
}

QString CloudMediaKitStandIn::uploadBase()
{
    QString base = AppConfig::instance().kitKey(QStringLiteral("cloudMediaUpload"));
    if (base.isEmpty())
        base = AppConfig::instance().serverBase();
    // Trailing slashes are stripped, so appending "/media/upload" never makes a double slash.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base;
}

void CloudMediaKitStandIn::initialize(std::function<void(bool, const QString &)> done)
{
    KitCallLog::shared().record(QStringLiteral("cloud.initialize"));
    QTimer::singleShot(0, [done] { done(true, {}); });
}

void CloudMediaKitStandIn::upload(const QByteArray &data, const QString &space, const QString &folder,
                                  const QString &name, std::function<void(int)> progress,
                                  std::function<void(const QString &)> success,
                                  std::function<void(const QString &)> failure)
{
    KitCallLog::shared().record(QStringLiteral("cloud.upload bytes=%1 space=%2 folder=%3 name=%4")
                                    .arg(data.size())
                                    .arg(space, folder, name));
    ++m_uploads;
    // A configured error fails without any network use, still on a later turn; the upload has
    // already been counted.
    if (!m_error.isEmpty()) {
        QTimer::singleShot(0, [failure, error = m_error] { failure(error); });
        return;
    }
    const QString base = uploadBase();
    auto *multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    const auto field = [multi](const char *key, const QString &value) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"%1\"").arg(QLatin1String(key)));
        part.setBody(value.toUtf8());
        multi->append(part);
    };
    field("space", space);
    field("folder", folder);
    field("name", name);
    QHttpPart file;
    file.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QStringLiteral("form-data; name=\"file\"; filename=\"%1\"").arg(name));
    file.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/octet-stream"));
    // The part shares the caller's bytes: the body is read from them as it goes out, not copied.
    file.setBody(data);
    multi->append(file);

    QNetworkReply *reply =
        network()->post(QNetworkRequest(QUrl(base + QStringLiteral("/media/upload"))), multi);
    // Parenting to the reply frees the multipart when the reply is deleted.
    multi->setParent(reply);
    // Shared by both handlers, so percents only rise and 100 is reported once.
    auto lastPercent = std::make_shared<int>(-1);
    const auto report = [progress, lastPercent](qint64 sent, qint64 total) {
        if (!progress || total <= 0)
            return;
        // Example: 512 of 2048 bytes gives 25. A percent not above the last one is dropped.
        const int percent = int(qBound(qint64(0), sent * 100 / total, qint64(100)));
        if (percent > *lastPercent) {
            *lastPercent = percent;
            progress(percent);
        }
    };
    QObject::connect(reply, &QNetworkReply::uploadProgress, reply, report);
    QObject::connect(reply, &QNetworkReply::finished, reply, [=] {
        // deleteLater only schedules the deletion, so the reply can still be read below.
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299) {
            failure(reply->errorString());
            return;
        }
        // Reports 100 before success if the progress signals never reached it.
        if (*lastPercent < 100 && progress) {
            *lastPercent = 100;
            progress(100);
        }
        const QString url =
            QJsonDocument::fromJson(reply->readAll()).object().value(QStringLiteral("url")).toString();
        // Without a JSON url the address is built; space "s", folder "/a", name "v.mp4" give
        // base/s/a/v.mp4.
        success(url.isEmpty() ? base + QLatin1Char('/') + space + folder + QLatin1Char('/') + name : url);
    });
}
