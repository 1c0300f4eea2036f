#pragma once

#include <QFont>
#include <QString>

// The font a share cell's title is drawn in: the system font at size, made smaller (down to half
// of it) while one of the title's lines would wrap inside width. A title like "微信朋友圈" then
// keeps one line in the narrow cells of a 320-point screen instead of leaving one character alone
// on a second line.
namespace ShareTitleFit {

QFont font(const QString &title, qreal width, qreal size);

} // namespace ShareTitleFit
