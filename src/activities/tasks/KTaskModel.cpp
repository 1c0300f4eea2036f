/*
 * Reads the server's task records from variant maps and decodes the two display fields that need
 * it. taskData passes each list entry through taskWithDict. iconGlyph and iconColour drop the
 * first character of Icon and Color and decode the rest with the local hex helpers, with no
 * general string parser involved.
 */
#include "KTaskModel.h"

#include "kit/util/StringFrame.h"
#include "platform/util/VariantText.h"

namespace {
// Gives 0 to 15 for one hex digit in either case, and -1 for anything else.
int taskHexDigit(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// The value of hex digits at from, or -1 when any of them is not one.
int taskHexValue(const QString &text, qsizetype from, int digits)
{
    // Too few characters left counts as not hex. Example: "00e9" read from 0 with 4 digits gives
    // 233; six digits at most give 0xFFFFFF, well inside an int.
    if (from + digits > text.size())
        return -1;
    int value = 0;
    for (int i = 0; i < digits; ++i) {
        const int digit = taskHexDigit(text.at(from + i));
        if (digit < 0)
            return -1;
        value = value * 16 + digit;
    }
    return value;
}
} // namespace

KTaskModel KTaskModel::taskWithDict(const QVariantMap &dict)
{
    KTaskModel task;
    task.MissionName = StringFrame::ToString(dict.value(QStringLiteral("MissionName")));
    task.Content = StringFrame::ToString(dict.value(QStringLiteral("Content")));
    task.ButtonText = StringFrame::ToString(dict.value(QStringLiteral("ButtonText")));
    task.IsHaveMaxTime = VariantText::intValue(dict.value(QStringLiteral("IsHaveMaxTime")));
    task.MyTime = VariantText::intValue(dict.value(QStringLiteral("MyTime")));
    task.MaxTime = VariantText::intValue(dict.value(QStringLiteral("MaxTime")));
    task.Icon = StringFrame::ToString(dict.value(QStringLiteral("Icon")));
    task.Color = StringFrame::ToString(dict.value(QStringLiteral("Color")));
    task.OnceGet = VariantText::intValue(dict.value(QStringLiteral("OnceGet")));
    task.MissionType = VariantText::intValue(dict.value(QStringLiteral("MissionType")));
    return task;
}

QList<KTaskModel> KTaskModel::taskData(const QVariantList &list)
{
    QList<KTaskModel> tasks;
    tasks.reserve(list.size());
    for (const QVariant &entry : list)
        tasks << taskWithDict(entry.toMap());
    return tasks;
}

QString KTaskModel::decodeIconEscapes(const QString &text)
{
    QString decoded;
    decoded.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('\\') && i + 1 < text.size() &&
            (text.at(i + 1) == QLatin1Char('u') || text.at(i + 1) == QLatin1Char('U'))) {
            const int code = taskHexValue(text, i + 2, 4);
            if (code >= 0) {
                decoded.append(QChar(char16_t(code)));
                // Together with the loop's ++i this steps past all six characters of the escape.
                i += 5;
                continue;
            }
        }
        decoded.append(text.at(i));
    }
    return decoded;
}

QString KTaskModel::iconGlyph() const
{
    return Icon.size() < 2 ? QString() : decodeIconEscapes(Icon.mid(1));
}

QColor KTaskModel::iconColour() const
{
    const QString digits = Color.mid(1);
    // "#1a2b3c" gives red 26, green 43, blue 60; "#12345" or "#12345z" give an invalid colour.
    if (digits.size() != 6)
        return {};
    const int rgb = taskHexValue(digits, 0, 6);
    // The alpha byte is forced to 0xFF, so every valid colour is opaque.
    return rgb < 0 ? QColor() : QColor::fromRgb(QRgb(0xFF000000u | unsigned(rgb)));
}
