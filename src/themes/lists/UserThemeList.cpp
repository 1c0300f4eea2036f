/*
 * Builds the list kind for each user-theme tab from a message type, and requests that user's
 * pages. userKind turns "0", "1" or any other type into buttons and list behaviour. Each of the
 * three tab classes passes its own type to UserThemeList, whose constructor loads the first page
 * at once. pageParam is called for each page and picks whose themes to fetch from the stored user
 * ID and the signed-in user, so setUserID reaches only later requests.
 */
#include "UserThemeList.h"

#include "themes/ThemeRequests.h"

namespace {

using B = ThemeListKind::Button;

ThemeListKind userKind(const QString &msgType)
{
    ThemeListKind kind;
    kind.action = QStringLiteral("1030");
    kind.msgType = msgType;
    // Type "0" returns here with only its buttons, so the empty text, low tip, scroll indicator
    // and reload flag keep the kind's defaults.
    if (msgType == QLatin1String("0")) {
        kind.buttons = {B::Like, B::Comment, B::More};
        return kind;
    }
    kind.emptyText = QStringLiteral("没有主题");
    kind.lowTip = true;
    kind.scrollIndicator = true;
    kind.reloadAfterDetailDelete = true;
    // Any type other than "0" and "1" (the tabs pass "2") gets the Like, Rate and More buttons and
    // the rating detail.
    if (msgType == QLatin1String("1")) {
        kind.buttons = {B::Answer, B::More};
    } else {
        kind.buttons = {B::Like, B::Rate, B::More};
        kind.detail = ThemeListKind::Detail::Rating;
    }
    return kind;
}

} // namespace

UserThemeList::UserThemeList(const QRect &frame, ThemeListKind kind, const QString &userID, QWidget *parent)
    : ThemeListHost(frame, std::move(kind), 0, parent), m_userID(userID)
{
    // m_userID is initialised before this call, so the first page already uses the given ID.
    loadFirstPage();
}

QVariantMap UserThemeList::pageParam(const QVariantMap &pageKeys) const
{
    // An ID that is empty or equals the signed-in user fetches the signed-in user's own themes.
    // With nobody signed in and no ID given, the user field is an empty string.
    const QString self = signedInUser().value_or(QString());
    return ThemeRequests::listParam({kind().msgType,
                                     !m_userID.isEmpty() && m_userID != self ? m_userID : self, std::nullopt,
                                     std::nullopt, std::nullopt},
                                    pageKeys);
}

MyArtCircleThemeView::MyArtCircleThemeView(const QRect &frame, const QString &userID, QWidget *parent)
    : UserThemeList(frame, userKind(QStringLiteral("0")), userID, parent)
{
}

MyArtCircleWenDaView::MyArtCircleWenDaView(const QRect &frame, const QString &userID, QWidget *parent)
    : UserThemeList(frame, userKind(QStringLiteral("1")), userID, parent)
{
}

MyArtCircleDaZhongView::MyArtCircleDaZhongView(const QRect &frame, const QString &userID, QWidget *parent)
    : UserThemeList(frame, userKind(QStringLiteral("2")), userID, parent)
{
}
