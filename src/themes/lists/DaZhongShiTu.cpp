/*
 * Configures the public-rating list as a labelled theme list. It sets its own action, message type
 * and empty-list text, a low tip, a scroll indicator, like, rate and more bar buttons, a rating
 * detail page, a share prefix and refusal toasts. The label panel is built with isWenDa false.
 */
#include "DaZhongShiTu.h"

namespace {

ThemeListKind daZhongKind()
{
    ThemeListKind kind;
    kind.action = QStringLiteral("2003");
    kind.msgType = QStringLiteral("2");
    kind.emptyText = QStringLiteral("没有主题");
    kind.lowTip = true;
    kind.scrollIndicator = true;
    kind.buttons = {ThemeListKind::Button::Like, ThemeListKind::Button::Rate, ThemeListKind::Button::More};
    kind.detail = ThemeListKind::Detail::Rating;
    kind.reloadAfterDetailDelete = true;
    kind.sharePrefix = QStringLiteral("#大众评分#");
    kind.barStaysOpenForSignIn = true;
    kind.refusalToast = true;
    return kind;
}

} // namespace

DaZhongShiTu::DaZhongShiTu(const QRect &frame, QWidget *parent)
    : LabelledThemeList(frame, daZhongKind(), false, parent)
{
}
