#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <functional>

class SessionClient;

// What the server said to a step of the upload: no reply at all (delivered false), or its Code.
struct VideoUploadAnswer
{
    bool delivered = false;
    QString code;
    QString error;
};

// The two requests of one's own video upload: the frames' content scan and the publishing.
// Callbacks run on the main thread, bound to a context object: not at all when it is gone.
class VideoUploadRequests : public QObject
{
    Q_OBJECT
public:
    using Done = std::function<void(const VideoUploadAnswer &)>;

    explicit VideoUploadRequests(QObject *parent = nullptr);

    // Action "4550" with {"ScanList": entries}. False when a scan is already under way.
    bool scan(const QVariantList &scanList, QObject *context, Done done);
    // Action "6015" with the given Param. False when a publish is already under way.
    bool publish(const QVariantMap &param, QObject *context, Done done);
    // Stops both; no callback follows.
    void cancelAll();

private:
    bool send(const QString &action, const QVariantMap &param, QObject *context, Done done);

    SessionClient *m_client = nullptr;
};
