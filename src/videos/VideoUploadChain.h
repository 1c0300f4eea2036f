#pragma once

#include "platform/kits/MediaKits.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QTimer>
#include <QVariantList>
#include <QVariantMap>

#include <array>
#include <functional>

class NavigationController;
class VideoRequests;
struct VideoStills;

// Records, titles, scans, uploads and publishes one's own video, one upload at a time:
// idle -> recording -> composing -> frames -> scanning -> clip -> publishing -> idle.
// Nothing waits in a nested event loop: each step goes on from its callback, and callbacks of an
// upload that has ended (its generation is past) are dropped. Reused by every screen that records
// a video: it knows the recorder settings, an optional progress line, the navigation stack the
// composer is pushed on and what to do after publishing.
class VideoUploadChain : public QObject
{
    Q_OBJECT
public:
    enum class State
    {
        Idle,
        Recording,
        Composing,
        Frames,
        Scanning,
        Clip,
        Publishing
    };
    Q_ENUM(State)

    // A progress line: hidden (true: back to 0 and hidden; false: shown at 0) and the fraction.
    struct ProgressSink
    {
        std::function<void(bool hidden)> setHidden;
        std::function<void(double fraction)> setNumber;
    };

    static constexpr int kPaintIntervalMs = 100;

    explicit VideoUploadChain(QObject *parent = nullptr);
    ~VideoUploadChain() override;

    void setRecorderSettings(const VideoRecordSettings &settings) { m_settings = settings; }
    VideoRecordSettings recorderSettings() const { return m_settings; }
    void setProgressSink(ProgressSink sink) { m_sink = std::move(sink); }
    void setNavigationController(NavigationController *navigation);
    void setOnPublished(std::function<void()> published) { m_published = std::move(published); }

    // The recorder settings of the videos tab.
    static VideoRecordSettings videoTabSettings();
    // Tests set the clock that dates the upload folder; none goes back to the real one.
    static void setClock(std::function<QDateTime()> clock);

    // Opens the recorder; while an upload of any chain runs it shows "正在上传视频，请稍候"
    // instead and answers false.
    bool start();
    // Some chain is recording, composing or uploading.
    static bool anyRunning();

    State state() const { return m_state; }
    bool isRunning() const { return m_state != State::Idle; }
    QString uploadName() const { return m_name; }
    QString folder() const { return m_folder; }
    QVariantList scanList() const { return m_scanList; }
    QVariantMap coverData() const { return m_cover; }
    double progress() const { return m_shown; }

signals:
    void stateChanged(VideoUploadChain::State state);

private:
    void setState(State state);
    void recorded(const QString &videoPath, const QString &thumbnailPath);
    void composed(const QVariantMap &pubData);
    void stillsReady(const VideoStills &stills);
    void frameUploaded(int index, const QString &address);
    void sendScan();
    void uploadClip();
    void publish();
    QVariantMap publishParam() const;
    // Ends the upload: hides the line, clears the state, drops every later callback of it.
    void reset();
    void fail(const QString &message);
    void setFrameShare(int index, int percent);
    void setClipShare(int percent);
    void showProgress(bool milestone);
    void paintProgress();

    VideoRecordSettings m_settings = videoTabSettings();
    ProgressSink m_sink;
    QPointer<NavigationController> m_navigation;
    std::function<void()> m_published;
    VideoRequests *m_requests = nullptr;

    State m_state = State::Idle;
    quint64 m_generation = 0;
    QString m_videoPath;
    QString m_thumbnailPath;
    QVariantMap m_pubData;
    QString m_name;
    QString m_folder;
    int m_frameCount = 0;
    std::array<QString, 3> m_frameAddress;
    QVariantList m_scanList;
    bool m_scanSent = false;
    QVariantMap m_cover;
    QSize m_videoSize;
    double m_durationSeconds = 0;
    qint64 m_fileSize = 0;
    QString m_videoUrl;

    std::array<double, 3> m_frameShare{};
    double m_clipShare = 0;
    double m_shown = 0;
    double m_painted = -1;
    QElapsedTimer m_lastPaint;
    QTimer m_paintTimer;
};
