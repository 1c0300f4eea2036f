#pragma once

#include "platform/photos/CameraCapture.h"

#include <QObject>

#include <memory>

class QCamera;
class QImageCapture;
class QMediaCaptureSession;
class QVideoSink;

// The camera on Qt Multimedia: the default video input, frames through a video sink for the
// preview, stills through an image capture.
class ModuleCamera : public QObject, public CameraCapture
{
    Q_OBJECT
public:
    ModuleCamera();
    ~ModuleCamera() override;

    bool hasCamera() override;
    void start(std::function<void(const QImage &)> preview) override;
    void capture(std::function<void(const QImage &)> done) override;
    void stop() override;

private:
    std::unique_ptr<QMediaCaptureSession> m_session;
    std::unique_ptr<QCamera> m_camera;
    std::unique_ptr<QImageCapture> m_capture;
    std::unique_ptr<QVideoSink> m_sink;
    std::function<void(const QImage &)> m_preview;
    std::function<void(const QImage &)> m_pending;
};
