#pragma once

#include "ModuleCamera.h"
#include "PlayerVideoProbe.h"

#include <QObject>

class MultimediaModulePlugin : public QObject, public MultimediaModule, public CameraModule
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID MultimediaModule_iid)
    Q_INTERFACES(MultimediaModule CameraModule)
public:
    VideoProbe *videoProbe() override { return &m_probe; }
    CameraCapture *cameraCapture() override { return &m_camera; }

private:
    PlayerVideoProbe m_probe;
    ModuleCamera m_camera;
};
