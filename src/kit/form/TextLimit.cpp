/*
 * Cuts text to a UTF-16 length limit on grapheme boundaries.
 */
#include "TextLimit.h"

#include <QTextBoundaryFinder>

QString TextLimit::cut(const QString &text, int limit)
{
    // A text within the limit comes back unchanged, even when the limit is 0 or less and the text
    // is empty.
    if (text.size() <= limit)
        return text;
    if (limit <= 0)
        return QString();
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    graphemes.setPosition(limit);
    // From inside a cluster, step back to its start, so the whole cluster is dropped.
    if (!graphemes.isAtBoundary())
        graphemes.toPreviousBoundary();
    return text.left(std::max<qsizetype>(0, graphemes.position()));
}
