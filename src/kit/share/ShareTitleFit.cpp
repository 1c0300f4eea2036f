/*
 * Finds one shared font size for a set of titles: it lowers the system font in half-point steps
 * until every line of every title lays out on a single line within the given width, stopping at
 * half the starting size.
 */
#include "ShareTitleFit.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/TextMeasure.h"

#include <algorithm>

namespace {
constexpr qreal kShareTitleSmallestScale = 0.5;
constexpr qreal kShareTitleSizeStep = 0.5;

// Every line lays out as one line within width, on the engine labels draw with.
bool shareTitleLinesFit(const QString &title, const QFont &font, qreal width)
{
    for (const QString &line : title.split(QLatin1Char('\n'))) {
        // Empty pieces, such as the one after a trailing line feed, are skipped, so they never
        // force a smaller size.
        if (line.isEmpty())
            continue;
        const qreal oneLine =
            TextMeasure::size(line, font, {TextMeasure::unbounded, TextMeasure::unbounded}).height();
        // A line fits when limiting it to width does not make it taller than its unbounded
        // single-line height.
        if (TextMeasure::size(line, font, {width, TextMeasure::unbounded}).height() > oneLine)
            return false;
    }
    return true;
}
} // namespace

QFont ShareTitleFit::font(const QStringList &titles, qreal width, qreal size)
{
    const auto allFit = [&](const QFont &font) {
        return std::all_of(titles.cbegin(), titles.cend(),
                           [&](const QString &title) { return shareTitleLinesFit(title, font, width); });
    };
    qreal fitting = size;
    // Example with size 12: the candidates are 12, 11.5, … down to 6. The loop stops at the first
    // size where every title fits, or at 6 even when some still wrap. An empty title list fits at
    // once and returns size unchanged.
    while (fitting - kShareTitleSizeStep >= size * kShareTitleSmallestScale &&
           !allFit(Fonts::system(fitting)))
        fitting -= kShareTitleSizeStep;
    return Fonts::system(fitting);
}
