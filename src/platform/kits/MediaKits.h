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

    // The app's short square videos (2 s up to maxSeconds, 480 x 480 at 400 kbit/s, with the
    // kit's panels in the app's green), as every recording screen of the app asks for them.
    static VideoRecordSettings shortVideo(double maxSeconds);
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
    // packNamed (the user kept the pieces under a pack name instead of finishing) runs. Throws
    // std::runtime_error when the screen cannot be shown (then none runs).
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
    // Stores data as folder/name in space. progress gets whole percents 0..100, each once and
    // rising; then exactly one of success (the stored address) or failure runs, on the main thread.
    virtual void upload(const QByteArray &data, const QString &space, const QString &folder,
                        const QString &name, std::function<void(int percent)> progress,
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
    // A record screen of the app's own: shows itself and later calls exactly one of completed or
    // cancelled; answers false when it is not to be used (the maker answers then).
    using RecordScreen = std::function<bool(const VideoRecordSettings &,
                                            std::function<void(const QString &, const QString &)> completed,
                                            std::function<void()> cancelled)>;
    void setRecordScreen(RecordScreen screen) { m_screen = std::move(screen); }
    // The next record call throws as a screen that cannot be shown would.
    void setPresentFailure(const QString &reason) { m_presentFailure = reason; }
    VideoRecordSettings lastSettings() const { return m_lastSettings; }
    int recordCount() const { return m_recordCount; }

private:
    RecordingMaker m_maker;
    RecordScreen m_screen;
    QString m_presentFailure;
    VideoRecordSettings m_lastSettings;
    int m_recordCount = 0;
    bool m_registerOk = true;
    QString m_tokenOrError = QStringLiteral("recorder-access-token");
    QString m_videoPath;
    QString m_thumbnailPath;
    QString m_packName;
    QStringList m_combinedPacks;
};

class QNetworkAccessManager;

// Really uploads: a multipart POST to <upload base>/media/upload with the fields "space", "folder",
// "name" and the file part "file". The upload base is the setting "[kits] cloudMediaUpload", else
// the application server base. A 2xx answer succeeds with its JSON "url", or without one with
// <upload base>/<space><folder>/<name>; anything else fails.
class CloudMediaKitStandIn : public CloudMediaKit
{
public:
    CloudMediaKitStandIn();
    ~CloudMediaKitStandIn() override;
    void initialize(std::function<void(bool, const QString &)> done) override;
    void upload(const QByteArray &data, const QString &space, const QString &folder, const QString &name,
                std::function<void(int)> progress, std::function<void(const QString &)> success,
                std::function<void(const QString &)> failure) override;

    // Every later upload fails with error without being sent (none when empty).
    void setFailure(const QString &error) { m_error = error; }
    int uploadCount() const { return m_uploads; }
    static QString uploadBase();

private:
    QNetworkAccessManager *network();
    QNetworkAccessManager *m_network = nullptr;
    QString m_error;
    int m_uploads = 0;
};
