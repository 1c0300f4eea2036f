#pragma once

#include "platform/location/LocationSource.h"

#include <QObject>

// The positioning module: position feeds over Qt's positioning.
class PositioningModulePlugin : public QObject, public LocationModule
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID LocationModule_iid)
    Q_INTERFACES(LocationModule)
public:
    std::unique_ptr<PositionFeed> makeFeed(const QString &nmeaLog) override;
};
