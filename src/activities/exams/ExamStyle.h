#pragma once

#include "kit/ui/Palette.h"

#include <QColor>
#include <QString>
#include <QStringList>

// Colours, sizes, times and texts shared by the paper lists and both tests.
struct ExamStyle
{
    // ---- Shades the tests use throughout
    static inline const QColor pink = Palette::salmon;        // done marks, selected header
    static inline const QColor grey{105, 103, 103};           // titles and plain texts
    static inline const QColor lightGrey = Palette::hintGrey; // subject name, question text
    static inline const QColor line{229, 230, 230};           // lines and borders
    static inline const QColor ground{247, 248, 248};         // list and header grounds
    static inline const QColor red{230, 3, 68};               // back glyph, bar buttons
    static inline const QString backGlyph = QStringLiteral("<");

    // ---- Texts
    static inline const QString loadFailed = QStringLiteral("加载失败，请在好网络环境下重试");
    static constexpr double loadFailedSeconds = 1;

    // ---- Paging
    static constexpr int pageSize = 20;
};
