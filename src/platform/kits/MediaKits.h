#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

// The short-video recording kit: registration at start-up and a record screen.
struct VideoRecordSettings
{
    double minDuration = 3;
    double maxDuration = 60;
    int bitRate = 0;
    int width = 480;
    int height = 480;
    double thumbnailCompressionQuality = 0.5;
    bool combineRecordings = false;
    bool showProgress = false;
    bool beautySwitch = false;
    bool flashSwitch = false;
    double beautyDegree = 0;
    // Red, green and blue, 0..1; negative: the kit's own.
    double tint[3] = {-1, -1, -1};
    double bottomPanelHeight = 0;
    bool recordingGuide = false;
    int cameraPosition = 0;
};

class VideoRecorderKit
{
public:
    virtual ~VideoRecorderKit() = default;
    // Registers the app; on success the kit hands back an access token.
    virtual void
    registerApp(const QString &appKey, const QString &secret, const QString &space,
                std::function<void(bool ok, const QString &token, const QString &error)> done) = 0;
    // Opens the record screen; exactly one of completed (video and thumbnail paths), cancelled or
    // packNamed (the user kept the pieces under a pack name instead of finishing) runs.
    virtual void record(const VideoRecordSettings &settings,
                        std::function<void(const QString &videoPath, const QString &thumbnailPath)> completed,
                        std::function<void()> cancelled,
                        std::function<void(const QString &packName)> packNamed) = 0;
    // Joins the pieces of a named pack into one video; done gets its path, empty when it failed.
    virtual void combinePack(const QString &packName, std::function<void(const QString &videoPath)> done) = 0;
};

// The cloud media upload service.
class CloudMediaKit
{
public:
    virtual ~CloudMediaKit() = default;
    virtual void initialize(std::function<void(bool ok, const QString &error)> done) = 0;
    virtual void upload(const QByteArray &data, const QString &space, const QString &folder,
                        std::function<void(qint64 sent, qint64 total)> progress,
                        std::function<void(const QString &storedUrl)> success,
                        std::function<void(const QString &error)> failure) = 0;
};

class VideoRecorderKitStandIn : public VideoRecorderKit
{
public:
    void registerApp(const QString &appKey, const QString &secret, const QString &space,
                     std::function<void(bool, const QString &, const QString &)> done) override;
    void record(const VideoRecordSettings &settings,
                std::function<void(const QString &, const QString &)> completed,
                std::function<void()> cancelled, std::function<void(const QString &)> packNamed) override;
    void combinePack(const QString &packName, std::function<void(const QString &)> done) override;

    void setRegisterAnswer(bool ok, const QString &tokenOrError);
    // What the next record screen yields: paths, or cancel when videoPath is empty.
    void setRecordAnswer(const QString &videoPath, const QString &thumbnailPath);
    // The next record screen ends with this pack name (none when empty); its combination is made by
    // the recording maker.
    void setPackAnswer(const QString &packName) { m_packName = packName; }
    QStringList combinedPacks() const { return m_combinedPacks; }
    // Makes the clip and thumbnail of the next record screen (after any answer set above):
    // answers false to cancel. Set by whoever can draw one.
    using RecordingMaker =
        std::function<bool(const VideoRecordSettings &, QString &videoPath, QString &thumbnailPath)>;
    void setRecordingMaker(RecordingMaker maker) { m_maker = std::move(maker); }
    VideoRecordSettings lastSettings() const { return m_lastSettings; }
    int recordCount() const { return m_recordCount; }

private:
    RecordingMaker m_maker;
    VideoRecordSettings m_lastSettings;
    int m_recordCount = 0;
    bool m_registerOk = true;
    QString m_tokenOrError = QStringLiteral("recorder-access-token");
    QString m_videoPath;
    QString m_thumbnailPath;
    QString m_packName;
    QStringList m_combinedPacks;
};

class CloudMediaKitStandIn : public CloudMediaKit
{
public:
    void initialize(std::function<void(bool, const QString &)> done) override;
    void upload(const QByteArray &data, const QString &space, const QString &folder,
                std::function<void(qint64, qint64)> progress, std::function<void(const QString &)> success,
                std::function<void(const QString &)> failure) override;

    // The next uploads succeed with addresses under base, or fail with error when base is empty.
    void setUploadAnswer(const QString &base, const QString &error = {});
    int uploadCount() const { return m_uploads; }

private:
    QString m_base = QStringLiteral("http://media.example/");
    QString m_error;
    int m_uploads = 0;
};
