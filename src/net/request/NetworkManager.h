#pragma once

class QNetworkAccessManager;

// The one network access manager of the main thread, shared by both request transports.
// Created on first use, owned by the application object.
QNetworkAccessManager *sharedNetworkManager();
