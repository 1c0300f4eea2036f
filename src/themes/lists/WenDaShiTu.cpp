/*
 * Sets up the circles tab's question-and-answer list. wenDaKind fills a kind with the Answer and
 * More buttons, the question detail, a share prefix and a refusal toast, and the constructor hands
 * that kind to the labelled list.
 */
#include "WenDaShiTu.h"

namespace {

ThemeListKind wenDaKind()
{
    ThemeListKind kind;
    kind.action = QStringLiteral("2003");
    kind.msgType = QStringLiteral("1");
    kind.emptyText = QStringLiteral("没有主题");
    kind.lowTip = true;
    kind.scrollIndicator = true;
    kind.buttons = {ThemeListKind::Button::Answer, ThemeListKind::Button::More};
    kind.detail = ThemeListKind::Detail::Question;
    kind.reloadAfterDetailDelete = true;
    kind.sharePrefix = QStringLiteral("#问答#");
    kind.refusalToast = true;
    return kind;
}

} // namespace

WenDaShiTu::WenDaShiTu(const QRect &frame, QWidget *parent)
    : LabelledThemeList(frame, wenDaKind(), true, parent)
{
}
