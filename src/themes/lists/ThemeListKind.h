#pragma once

#include <QList>
#include <QString>

// What one theme list does differently from the others; everything else is ThemeListHost's.
struct ThemeListKind
{
    enum class Button
    {
        Like,    // "赞"
        Comment, // "评论": the detail page with its comment board open
        Answer,  // "解答": the same, for a question
        Rate,    // "评分": the public-rating page with its rating input shown
        More,    // "更多": the share panel
    };
    enum class Detail
    {
        Theme,
        Question, // the theme page in question mode (share texts)
        Rating,   // the public-rating page
    };

    QString action;  // the page operation, "2003" or "1030"
    QString msgType; // "0" themes, "1" questions, "2" public ratings
    QString emptyText = QStringLiteral("暂无内容");
    // The tip sits lower (under a filter bar, or as the my-themes lists place it).
    bool lowTip = false;
    bool scrollIndicator = false;
    QList<Button> buttons;
    Detail detail = Detail::Theme;
    // A row or video tap hands the detail page a callback that reloads this list after a delete.
    bool reloadAfterDetailDelete = false;
    // "#问答#" or "#大众评分#" before shared texts.
    QString sharePrefix;
    // Banner and link adverts open their page (else their taps do nothing).
    bool advertsOpen = false;
    // The page an advert without a web address opens; empty for the web pages' own server.
    QString advertFallback;
    // A bar button while signed out leaves the bar open.
    bool barStaysOpenForSignIn = false;
    // Refused answers show "服务器返回数据错误"; otherwise they show nothing.
    bool refusalToast = false;
    // A report or delete that fails says so (refused, or no reply), unless refusalToast speaks
    // for a refusal.
    bool actionFailureToasts = false;

    int expandType() const { return buttonsExpandType(buttons); }

    static int buttonsExpandType(const QList<Button> &buttons)
    {
        return buttons.size() == 3 ? 0 : buttons.size() == 2 ? 2 : 1;
    }
    // The glyph (in the icon font) and the text a button shows.
    struct ButtonLook
    {
        Button button;
        QString glyph;
        QString text;
    };
    static const ButtonLook &look(Button button);
};
