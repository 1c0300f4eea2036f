#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

// One task the server sets the signed-in user. Keys without a field here are ignored.
struct KTaskModel
{
    QString MissionName;
    QString Content;
    QString ButtonText;
    int IsHaveMaxTime = 0;
    int MyTime = 0;
    int MaxTime = 0;
    QString Icon;
    QString Color;
    int OnceGet = 0;
    int MissionType = 0;

    static KTaskModel taskWithDict(const QVariantMap &dict);
    // The records of a "MissionList" array, in its order.
    static QList<KTaskModel> taskData(const QVariantList &list);

    // The icon glyph: Icon without its first character, where only "\uXXXX" hex escapes become
    // characters (server text is never handed to a parser). Empty when there is none.
    QString iconGlyph() const;
    // The icon colour: Color without its first character read as RRGGBB; invalid unless it is
    // exactly six hex digits.
    QColor iconColour() const;
    // A row shows its icon only with both a glyph and a colour.
    bool hasIcon() const { return !iconGlyph().isEmpty() && iconColour().isValid(); }

    static QString decodeIconEscapes(const QString &text);
};
