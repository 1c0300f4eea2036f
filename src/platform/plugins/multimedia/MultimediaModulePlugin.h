#pragma once

#include "PlayerVideoProbe.h"
#include "QtVideoPlayback.h"

#include <QObject>

class MultimediaModulePlugin : public QObject, public MultimediaModule, public VideoPlaybackModule
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID MultimediaModule_iid)
    Q_INTERFACES(MultimediaModule VideoPlaybackModule)
public:
    MultimediaModulePlugin();
    VideoProbe *videoProbe() override { return &m_probe; }
    VideoPlayback *createPlayback() override { return new QtVideoPlayback; }

private:
    PlayerVideoProbe m_probe;
};
