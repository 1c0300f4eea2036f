/*
 * Returns one lazily made manager. The QPointer makes a fresh one if the application object
 * deleted the old one.
 */
#include "NetworkManager.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QPointer>

QNetworkAccessManager *sharedNetworkManager()
{
    static QPointer<QNetworkAccessManager> manager;
    if (!manager)
        manager = new QNetworkAccessManager(QCoreApplication::instance());
    return manager;
}
