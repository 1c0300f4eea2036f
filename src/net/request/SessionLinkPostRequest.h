#pragma once

#include <QString>
#include <QVariantMap>

// The request envelope as a dictionary, for the session client (SessionClient).
class SessionLinkPostRequest
{
public:
    // The six envelope fields; "Param" is the compact JSON text of dic ("{}" when it is empty).
    static QVariantMap getSessionLinkParametersAction(const QString &action, const QVariantMap &dic);
};
