#pragma once

#include <QString>
#include <QVariantMap>

// How the video records read a reply dictionary's values as text.
namespace VideoRecordText {

// The value as text, null giving ""; a missing key gives a text without a value.
QString text(const QVariantMap &dict, const char *key);
// The whole number as decimal text, null, missing and junk giving "0".
QString count(const QVariantMap &dict, const char *key);
// A size: the whole number as decimal text, null giving "" and missing "0".
QString size(const QVariantMap &dict, const char *key);

} // namespace VideoRecordText
