#include "KHotThemeView.h"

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
    QVariantMap param = pageKeys;
    param.insert(QStringLiteral("MsgType"), kind().msgType);
    param.insert(QStringLiteral("UserID"), signedInUser().value_or(QString()));
    param.insert(QStringLiteral("ClubID"), QStringLiteral("0"));
    param.insert(QStringLiteral("LabelList"), QString());
    return param;
}
