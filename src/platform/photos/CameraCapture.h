#pragma once

// The camera. The Qt Multimedia implementation lives in the multimedia module, loaded on first
// use; tests install a stand-in. Header only on the module side: the module builds against this
// without the core library.

#include <QImage>
#include <QtPlugin>

#include <functional>

class CameraCapture
{
public:
    virtual ~CameraCapture() = default;
    // Whether the device has a camera at all.
    virtual bool hasCamera() = 0;
    // Starts the camera; preview receives every frame on the main thread until stop().
    virtual void start(std::function<void(const QImage &frame)> preview) = 0;
    // Takes a picture; done receives it on the main thread (a null picture when that failed).
    virtual void capture(std::function<void(const QImage &picture)> done) = 0;
    virtual void stop() = 0;

    // The app's camera: a stand-in when one is installed, else the module's, else none at all.
    static CameraCapture &instance();
    // Installs a stand-in (not owned); null goes back to the module.
    static void setInstance(CameraCapture *camera);
};

// The multimedia module's camera entry.
class CameraModule
{
public:
    virtual ~CameraModule() = default;
    // The module's camera, owned by the module.
    virtual CameraCapture *cameraCapture() = 0;
};

#define CameraModule_iid "org.tamor.CameraModule/1.0"
Q_DECLARE_INTERFACE(CameraModule, CameraModule_iid)
