#include "StringFrame.h"

#include "CollectionLog.h"
#include "platform/util/VariantText.h"

#include "platform/ui/TextMeasure.h"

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
// The server's "yyyy-MM-dd HH:mm:ss" read directly: a list page reads twenty of them at once and
// the general format parser costs tens of microseconds each. Anything else is left to that parser.
QDateTime parseServerDateTime(const QString &text)
{
    if (text.size() < 19)
        return {};
    int fields[6] = {};
    const int starts[6] = {0, 5, 8, 11, 14, 17};
    const int lengths[6] = {4, 2, 2, 2, 2, 2};
    for (int f = 0; f < 6; ++f) {
        for (int i = starts[f]; i < starts[f] + lengths[f]; ++i) {
            const char16_t c = text.at(i).unicode();
            if (c < u'0' || c > u'9')
                return {};
            fields[f] = fields[f] * 10 + (c - u'0');
        }
    }
    if (text.at(4) != u'-' || text.at(7) != u'-' || text.at(10) != u' ' || text.at(13) != u':' ||
        text.at(16) != u':')
        return {};
    const QDate date(fields[0], fields[1], fields[2]);
    const QTime time(fields[3], fields[4], fields[5]);
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time);
}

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

QString StringFrame::returnUploadTime(const QString &serverDateTime)
{
    return returnUploadTime(serverDateTime, QDateTime::currentDateTime());
}

QString StringFrame::returnUploadTime(const QString &serverDateTime, const QDateTime &now)
{
    QDateTime posted = parseServerDateTime(serverDateTime);
    if (!posted.isValid())
        posted = QDateTime::fromString(serverDateTime.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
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
