#pragma once

#include <QString>
#include <QVariantList>
#include <QVariantMap>

// One comment of a theme as the comment list sends it. Texts are kept as they come (a null
// gives ""), the two role numbers are integers (-1 for null), the media kind integer text.
class MyCommentModel
{
public:
    static MyCommentModel MyCommentWithDict(const QVariantMap &dic);
    void initWithDict(const QVariantMap &dic);

    QString MCM_CommID;
    QString MCM_UserID;
    QString MCM_ToUserID; // not empty: a reply to that user
    QString MCM_ToName;
    int MCM_UserType = -1;
    int MCM_IsAttention = -1;
    QString MCM_CommName;
    QString MCM_HeadPhotoPath;
    QString MCM_CommContent;
    QString MCM_MediaType;
    QVariantList MCM_MediaList;
    QString MCM_CommTime;
    // Set by the page while this comment's clip plays.
    bool MCM_IsOpenVoice = false;

    // The first media entry as a map; empty when the list is empty or it is null.
    QVariantMap firstMedia() const;
    // The integer "MediaType" of the first entry, 0 without one.
    int firstMediaKind() const;
    bool isReply() const { return !MCM_ToUserID.isEmpty(); }
    // What the row shows as text: the content, or "回复name:content" for a reply.
    QString shownText() const;
    // The length mark of a voice comment ("61\"" for 61,500 ms), "" for other comments.
    QString voiceLengthText() const;
    // The picture entries (MediaType "1") in order, nulls skipped.
    QVariantList pictureEntries() const;
};
