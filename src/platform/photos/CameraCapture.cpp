/*
 * Picks the process's camera: an installed one when set, else the module's, else one with no
 * camera that answers every capture with a null picture.
 */
#include "CameraCapture.h"

#include "platform/web/PluginModule.h"

namespace {
// Answers when no multimedia module can be loaded: no camera.
class MissingCamera : public CameraCapture
{
public:
    bool hasCamera() override { return false; }
    void start(std::function<void(const QImage &)>) override {}
    void capture(std::function<void(const QImage &)> done) override
    {
        // Answered at once, on the caller's thread, with a null picture.
        if (done)
            done(QImage());
    }
    void stop() override {}
};

CameraCapture *&installedCamera()
{
    static CameraCapture *camera = nullptr;
    return camera;
}
} // namespace

CameraCapture &CameraCapture::instance()
{
    if (CameraCapture *standIn = installedCamera())
        return *standIn;
    // Loaded once; a failed load is not retried.
    static CameraCapture *moduleCamera = [] {
        auto *module = PluginModule::load<CameraModule>(QStringLiteral("tamor_multimedia"));
        return module ? module->cameraCapture() : nullptr;
    }();
    if (moduleCamera)
        return *moduleCamera;
    static MissingCamera missing;
    return missing;
}

void CameraCapture::setInstance(CameraCapture *camera)
{
    installedCamera() = camera;
}
