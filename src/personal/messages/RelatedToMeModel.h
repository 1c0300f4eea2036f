#pragma once

#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

// One related-to-me item: another user commented on the user's theme or replied to the user's
// comment. Every value has a default when the server sends null or nothing.
struct RelatedToMeModel
{
    QString RTMM_CommContent;
    int RTMM_CommIsDown = -1; // 1: a reply to the user's comment
    int RTMM_CommIsVoice = -1;
    QString RTMM_CommMediaID;
    int RTMM_CommMediaLength = 0;    // milliseconds
    QVariantList RTMM_CommMediaList; // the first element decides how the comment shows
    int RTMM_CommMediaType = 0;
    QString RTMM_CommMediaUrl;
    QString RTMM_Date; // relative, made when the item is read
    int RTMM_Grade = -1;
    QString RTMM_GradeStr;
    QString RTMM_HeadImagePath;
    int RTMM_IsRead = 0; // 0: not seen yet
    QString RTMM_Name;
    QString RTMM_ThemeContent;
    QString RTMM_ThemeID;
    int RTMM_ThemeMediaLength = 0;
    int RTMM_ThemeMediaType = -1; // 2: a voice theme
    QString RTMM_ThemeMediaID;
    QString RTMM_ThemeMediaUrl;
    QString RTMM_UserID;
    bool RTMM_IsOpenVoice = false; // the comment's clip plays
    bool RTMM_IsOpenTheme = false; // the theme's clip plays

    static constexpr int pictureMedia = 1;
    static constexpr int voiceMedia = 2;

    static RelatedToMeModel QDRelatedToMeModelWithDict(const QVariantMap &dict);
    // The same with the time "Date" is aged against (a page's items share one).
    static RelatedToMeModel QDRelatedToMeModelWithDict(const QVariantMap &dict, const QDateTime &now);
    // The comment's first media entry, empty when it has none.
    QVariantMap firstMedia() const;
    int firstMediaType() const;
    bool isVoiceComment() const { return firstMediaType() == voiceMedia; }
    bool isVoiceTheme() const { return RTMM_ThemeMediaType == voiceMedia; }
};
