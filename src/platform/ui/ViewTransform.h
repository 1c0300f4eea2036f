#pragma once

#include <QTransform>
#include <QWidget>

// The toolkit's view transform, limited to scaling about the view's centre. Qt widgets cannot be
// drawn scaled, so while a view's scale is not the identity the view is hidden and a snapshot of
// it, taken when it left the identity, is drawn scaled in its place (touches pass through).
// Back at the identity the view shows again, exactly at its frame.
namespace ViewTransform {

void setScale(QWidget *view, qreal sx, qreal sy);
inline void setScale(QWidget *view, qreal s)
{
    setScale(view, s, s);
}
void setIdentity(QWidget *view);
// The identity unless a scale was set.
QTransform transform(const QWidget *view);
bool isIdentity(const QWidget *view);
// The snapshot standing in for the view (nullptr at the identity).
QWidget *snapshot(const QWidget *view);

} // namespace ViewTransform
