#pragma once

#include "PlayerVideoProbe.h"

#include <QObject>

class MultimediaModulePlugin : public QObject, public MultimediaModule
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID MultimediaModule_iid)
    Q_INTERFACES(MultimediaModule)
public:
    VideoProbe *videoProbe() override { return &m_probe; }

private:
    PlayerVideoProbe m_probe;
};
