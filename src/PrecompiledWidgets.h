// Precompiled for the widget layers and the subsystems: the Qt headers nearly every source reads.
#pragma once
#include <QtCore/QtCore>
#include <QtGui/QtGui>
#include <QtNetwork/QtNetwork>
#include <QtWidgets/QtWidgets>
