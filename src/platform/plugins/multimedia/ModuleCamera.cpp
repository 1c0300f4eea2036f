/*
 * Drives the default camera through one capture session, which feeds a video sink whose frames
 * each reach the preview callback as an image, and an image capture for stills. start builds the
 * whole chain and stop tears it all down. A capture before start, or while the capture is not
 * ready, answers at once with a null image.
 */
#include "ModuleCamera.h"

#include <QCamera>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>

ModuleCamera::ModuleCamera() = default;
ModuleCamera::~ModuleCamera() = default;

bool ModuleCamera::hasCamera()
{
    return !QMediaDevices::videoInputs().isEmpty();
}

void ModuleCamera::start(std::function<void(const QImage &)> preview)
{
    m_preview = std::move(preview);
    if (!hasCamera())
        return;
    m_session = std::make_unique<QMediaCaptureSession>();
    m_camera = std::make_unique<QCamera>(QMediaDevices::defaultVideoInput());
    m_capture = std::make_unique<QImageCapture>();
    m_sink = std::make_unique<QVideoSink>();
    m_session->setCamera(m_camera.get());
    m_session->setImageCapture(m_capture.get());
    m_session->setVideoSink(m_sink.get());
    connect(m_sink.get(), &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame &frame) {
        if (m_preview)
            m_preview(frame.toImage());
    });
    connect(m_capture.get(), &QImageCapture::imageCaptured, this, [this](int, const QImage &picture) {
        // std::exchange empties m_pending before done runs, so each ask gets one answer, and a
        // capture asked for from inside done is kept.
        if (auto done = std::exchange(m_pending, {}))
            done(picture);
    });
    connect(m_capture.get(), &QImageCapture::errorOccurred, this,
            [this](int, QImageCapture::Error, const QString &) {
                if (auto done = std::exchange(m_pending, {}))
                    done(QImage());
            });
    m_camera->start();
}

void ModuleCamera::capture(std::function<void(const QImage &)> done)
{
    if (!m_capture || !m_capture->isReadyForCapture()) {
        if (done)
            done(QImage());
        return;
    }
    m_pending = std::move(done);
    m_capture->capture();
}

void ModuleCamera::stop()
{
    if (m_camera)
        m_camera->stop();
    // The callbacks are cleared before the objects go, so a pending capture ends unanswered.
    m_preview = {};
    m_pending = {};
    m_sink.reset();
    m_capture.reset();
    m_camera.reset();
    m_session.reset();
}
