#pragma once

#include <QString>
#include <QVariant>

// Masks secrets before anything reaches a log: sign-in hashes, device UUIDs, passwords, SMS codes,
// tokens and the envelope signature.
class LogRedaction
{
public:
    // The text that stands in a log for a secret value.
    static QString mask();

    // True for the keys "LoginHash", "UUID", "Sign", "Token", "accessToken" and "MSMCode" (an SMS
    // code; any letter case)
    // and for every key that contains "password" (PassWord, NewPassword, OldPassword ...).
    static bool isSecretKey(const QString &key);

    // A copy of the value in which every secret key's non-empty value is the mask, through nested
    // dictionaries and arrays and through text that holds a JSON object or array (the envelope's
    // "Param"), which comes back as compact JSON text.
    static QVariant redacted(const QVariant &value);
};
