#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// The skin record in the user defaults ("themeSkin" = {"mybg", "sdbg", "bgColor"}): which of five
// colours and which two background pictures the bars, tab buttons, drawer and me-tab header use.
// Screens read it when they are built; a change is announced with "themeSkinNot".
class SkinTheme
{
public:
    static constexpr int count = 5;
    static QString defaultsKey() { return QStringLiteral("themeSkin"); }
    static QString changedNotification() { return QStringLiteral("themeSkinNot"); }

    // The five "bgColor" values in index order.
    static QStringList colorHexes();
    static QColor colorAt(int index);
    // The record for a colour index (0 to 4).
    static QVariantMap recordForIndex(int index);

    // Writes the record for that index to the user defaults and synchronises them.
    static void colorSelectedAtIndex(int index);
    // Writes the record of index 0 when no record is stored (first launch).
    static void ensureDefault();

    // The stored record's parts; empty when none is stored.
    static QVariantMap record();
    static QString bgColorHex();
    // "bgColor" as a colour; the first skin's colour when the stored value is missing or unreadable.
    static QColor bgColor();
    static QString mybg();
    static QString sdbg();
};
