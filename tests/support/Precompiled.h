// Precompiled once for every test program: the Qt headers nearly every test reads.
#pragma once
#include <QtCore/QtCore>
#include <QtGui/QtGui>
#include <QtNetwork/QtNetwork>
#include <QtTest/QtTest>
#include <QtWidgets/QtWidgets>
