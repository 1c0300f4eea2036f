#include "ShareTitleFit.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/TextMeasure.h"

namespace {
constexpr qreal kShareTitleSmallestScale = 0.5;
constexpr qreal kShareTitleSizeStep = 0.5;

// Every line lays out as one line within width, on the engine labels draw with.
bool shareTitleLinesFit(const QString &title, const QFont &font, qreal width)
{
    for (const QString &line : title.split(QLatin1Char('\n'))) {
        if (line.isEmpty())
            continue;
        const qreal oneLine =
            TextMeasure::size(line, font, {TextMeasure::unbounded, TextMeasure::unbounded}).height();
        if (TextMeasure::size(line, font, {width, TextMeasure::unbounded}).height() > oneLine)
            return false;
    }
    return true;
}
} // namespace

QFont ShareTitleFit::font(const QString &title, qreal width, qreal size)
{
    qreal fitting = size;
    while (fitting - kShareTitleSizeStep >= size * kShareTitleSmallestScale &&
           !shareTitleLinesFit(title, Fonts::system(fitting), width))
        fitting -= kShareTitleSizeStep;
    return Fonts::system(fitting);
}
