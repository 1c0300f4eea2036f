#include "StringFrame.h"

#include "CollectionLog.h"
#include "platform/util/VariantText.h"

#include "platform/ui/TextMeasure.h"

#include <QElapsedTimer>
#include <QTimeZone>

#include <algorithm>
#include <limits>

namespace {

// The label measures with the same engine, so a layout frame and the label it sizes always
// agree on the lines. Heights beyond "unbounded" (callers pass the largest float) mean the same.
QSizeF measured(const QString &text, const QSizeF &size, const QFont &font)
{
    const QSizeF bounds(std::min(size.width(), TextMeasure::unbounded),
                        std::min(size.height(), TextMeasure::unbounded));
    return TextMeasure::size(text, font, bounds);
}

bool isBlankCharacter(QChar c)
{
    return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

bool isBlankText(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), isBlankCharacter);
}

bool isText(const QVariant &value)
{
    const int typeId = VariantText::normalised(value).typeId();
    return typeId == QMetaType::QString || typeId == QMetaType::QByteArray;
}

// "%f" of the number with the point and six decimals cut off: rounding to six decimals first,
// so 59.9999999 minutes read as 60.
QString wholeNumber(double number)
{
    QString printed = QString::asprintf("%f", number);
    printed.chop(7);
    return printed;
}

} // namespace

QSizeF StringFrame::boundingRectWithSizeOne(const QString &text, const QSizeF &size, const QFont &font)
{
    return measured(text, size, font);
}

QSizeF StringFrame::boundingRectWithSizeOne(const QString &text, const QSizeF &size, const QFont &font,
                                            qreal maxWidth)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    const QString longest = *std::max_element(
        lines.cbegin(), lines.cend(), [](const QString &a, const QString &b) { return a.size() < b.size(); });
    const qreal longestWidth = boundingRectWithSizeOne(longest, size, font).width();
    const QSizeF limit(std::min(maxWidth, longestWidth), std::numeric_limits<float>::max());
    return boundingRectWithSizeOne(text, limit, font);
}

namespace {

// The device's time zone, asked again once a minute. A local QDateTime asks the C library for each
// row's offset, which costs microseconds a row on a list of hundreds; the zone's own rules give the
// same offset.
const QTimeZone &localZone()
{
    static QTimeZone zone;
    static QElapsedTimer asked;
    if (!asked.isValid() || asked.elapsed() > 60000) {
        zone = QTimeZone::systemTimeZone();
        asked.start();
    }
    return zone;
}

// "yyyy-MM-dd HH:mm:ss" in local time, exactly those digits and separators; invalid otherwise.
QDateTime serverDateTimeValue(const QString &text)
{
    if (text.size() < 19)
        return {};
    auto number = [&text](int from, int digits, bool *ok) {
        int value = 0;
        for (int i = from; i < from + digits; ++i) {
            const QChar c = text.at(i);
            if (c < u'0' || c > u'9')
                *ok = false;
            value = value * 10 + (c.unicode() - u'0');
        }
        return value;
    };
    bool ok = text.at(4) == u'-' && text.at(7) == u'-' && text.at(10) == u' ' && text.at(13) == u':' &&
              text.at(16) == u':';
    const QDate date(number(0, 4, &ok), number(5, 2, &ok), number(8, 2, &ok));
    const QTime time(number(11, 2, &ok), number(14, 2, &ok), number(17, 2, &ok));
    if (!ok || !date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time, localZone());
}

} // namespace

QString StringFrame::returnUploadTime(const QString &serverDateTime)
{
    return returnUploadTime(serverDateTime, QDateTime::currentDateTime());
}

QString StringFrame::returnUploadTime(const QString &serverDateTime, const QDateTime &now)
{
    // Read by hand: lists age hundreds of rows at once, and a format string is parsed each call.
    const QDateTime posted = serverDateTimeValue(serverDateTime);
    if (!posted.isValid())
        return QString();
    const double age = (now.toMSecsSinceEpoch() - posted.toMSecsSinceEpoch()) / 1000.0;
    if (age < 60)
        return QStringLiteral("刚刚");
    if (age < 3600)
        return QStringLiteral("%1分钟前").arg(wholeNumber(age / 60));
    if (age < 86400)
        return QStringLiteral("%1小时前").arg(wholeNumber(age / 3600));
    return QStringLiteral("%1天前").arg(wholeNumber(age / 86400));
}

QString StringFrame::ToString(const QVariant &value)
{
    if (stringIsBlankString(value))
        return QString();
    return CollectionLog::description(value);
}

bool StringFrame::stringIsBlankString(const QVariant &value)
{
    if (VariantText::isNull(value))
        return true;
    return isText(value) && isBlankText(VariantText::text(value));
}
