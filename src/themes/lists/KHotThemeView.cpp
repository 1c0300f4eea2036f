/*
 * Configures the hot-theme list with like, comment and more bar buttons and open adverts, and
 * loads page 1 as soon as the list is built. Each page asks with the message type, the signed-in
 * user (an empty string when signed out), a fixed "0" and no label list.
 */
#include "KHotThemeView.h"

#include "themes/ThemeRequests.h"

namespace {

ThemeListKind hotKind()
{
    ThemeListKind kind;
    kind.action = QStringLiteral("2003");
    kind.msgType = QStringLiteral("0");
    kind.buttons = {ThemeListKind::Button::Like, ThemeListKind::Button::Comment, ThemeListKind::Button::More};
    kind.advertsOpen = true;
    return kind;
}

} // namespace

KHotThemeView::KHotThemeView(const QRect &frame, QWidget *parent) : ThemeListHost(frame, hotKind(), 0, parent)
{
    loadFirstPage();
}

QVariantMap KHotThemeView::pageParam(const QVariantMap &pageKeys) const
{
    return ThemeRequests::listParam(
        {kind().msgType, signedInUser().value_or(QString()), QStringLiteral("0"), QString(), std::nullopt},
        pageKeys);
}
