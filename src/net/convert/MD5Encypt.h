#pragma once

#include <QString>

// The password digest every account operation sends in place of the password.
class MD5Encypt
{
public:
    // MD5 of the UTF-8 bytes as 32 lower-case hex digits; its first 10 digits moved to the end;
    // the MD5 of that text, again as 32 lower-case hex digits. "abc" -> a607e1c6170b41009dd4d993840b2426.
    static QString StringWithMD5String(const QString &text);
};
