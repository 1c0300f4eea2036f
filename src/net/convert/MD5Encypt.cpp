/*
 * Hashes the text's UTF-8 bytes with MD5, moves the hex digest's first ten digits to its end, and
 * hashes that hex text with MD5 again.
 */
#include "MD5Encypt.h"

#include <QCryptographicHash>

namespace {

QByteArray md5Hex(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex();
}

} // namespace

QString MD5Encypt::StringWithMD5String(const QString &text)
{
    constexpr int kMoved = 10;
    const QByteArray first = md5Hex(text.toUtf8());
    // The 32-digit digest becomes digits 10 to 31, then digits 0 to 9.
    const QByteArray rearranged = first.mid(kMoved) + first.left(kMoved);
    return QString::fromLatin1(md5Hex(rearranged));
}
