#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

// The font a share panel's cell titles are drawn in: the system font at size, made smaller (down
// to half of it) while a line of one of the titles would wrap inside width. A title like
// "微信朋友圈" then keeps one line in the narrow cells of a 320-point screen instead of leaving
// one character alone on a second line, and since every title of the panel takes the same font,
// the titles side by side stay alike and on one baseline.
namespace ShareTitleFit {

QFont font(const QStringList &titles, qreal width, qreal size);

} // namespace ShareTitleFit
