#include "MultimediaModulePlugin.h"

MultimediaModulePlugin::MultimediaModulePlugin()
{
    // The back end the set-up script installs what it needs for; chosen before the first player.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
}
