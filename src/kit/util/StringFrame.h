#pragma once

#include <QDateTime>
#include <QFont>
#include <QSizeF>
#include <QString>
#include <QVariant>

// Text measuring for list layouts, the relative age of server date-times and value-to-text.
class StringFrame
{
public:
    // The size of text laid out in font within size, exactly as a Label (numberOfLines 0) wraps it:
    // lines break at size.width(), "\n" starts a line, line height includes the font's leading, and
    // only the lines that fit in size.height() count (at least one). Width is the widest line.
    static QSizeF boundingRectWithSizeOne(const QString &text, const QSizeF &size, const QFont &font);

    // The text wrapped at the width of its longest line (by characters, measured within size) but
    // never wider than maxWidth, with unlimited height: a short text gives a narrow box.
    static QSizeF boundingRectWithSizeOne(const QString &text, const QSizeF &size, const QFont &font,
                                          qreal maxWidth);

    // The relative age of a server date-time "yyyy-MM-dd HH:mm:ss" (anything after the first 19
    // characters ignored) in the local time zone: "刚刚", "%1分钟前", "%1小时前" or "%1天前".
    // Text that is no date-time gives "".
    static QString returnUploadTime(const QString &serverDateTime);
    static QString returnUploadTime(const QString &serverDateTime, const QDateTime &now);

    // "" for no value, a null, or text made only of spaces and tabs (line breaks are kept);
    // otherwise the value's text, untrimmed (numbers as decimal text).
    static QString ToString(const QVariant &value);

    // True for no value, a null, or text made only of spaces and tabs (line breaks do not count
    // as blank). A number is not blank.
    static bool stringIsBlankString(const QVariant &value);
};
