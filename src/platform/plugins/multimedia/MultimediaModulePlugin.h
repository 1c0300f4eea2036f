/*
 * One plugin object serves the multimedia, video playback and camera interfaces: the probe and the
 * camera are single members shared by every caller.
 */
#pragma once

#include "ModuleCamera.h"
#include "PlayerVideoProbe.h"
#include "QtVideoPlayback.h"

#include <QObject>

class MultimediaModulePlugin : public QObject,
                               public MultimediaModule,
                               public VideoPlaybackModule,
                               public CameraModule
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID MultimediaModule_iid)
    Q_INTERFACES(MultimediaModule VideoPlaybackModule CameraModule)
public:
    MultimediaModulePlugin();
    VideoProbe *videoProbe() override { return &m_probe; }
    /* Each call makes a new player, and the plugin keeps no hold on it. */
    VideoPlayback *createPlayback() override { return new QtVideoPlayback; }
    CameraCapture *cameraCapture() override { return &m_camera; }

private:
    PlayerVideoProbe m_probe;
    ModuleCamera m_camera;
};
