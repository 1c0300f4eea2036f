// Precompiled for the layers without widgets: the Qt headers nearly every source reads.
#pragma once
#include <QtCore/QtCore>
#include <QtNetwork/QtNetwork>
