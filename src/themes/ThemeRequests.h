#pragma once

#include "labels/LabelCaches.h"

#include "net/model/Entity_Theme.h"
#include "net/request/OutgoingAction.h"
#include "net/request/ParsedReply.h"
#include "net/request/RequestResult.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <optional>

class CoreRequests;
class SessionClient;

// Requests of the theme screens: the label filter's tree and the theme pages (ordinary and public
// rating) with their comments, ratings and the share panel's actions. Their Actions, Params and
// keys live here. Make one as a child of the object that asks: its answers run only while that
// object lives.
class ThemeRequests : public QObject
{
    Q_OBJECT
public:
    // "Value" as the server sent it (JSON text), for the label cache.
    using TextResult = RequestResult<QString>;
    using PlainResult = RequestResult<NoPayload>;
    // The theme of a page; nothing when "Value" holds no object.
    using ThemeResult = RequestResult<std::optional<Entity_Theme>>;
    // One page of a theme's comments: the theme's total and this page's entries.
    struct CommentPage
    {
        int total = 0;
        QVariantList comments;
    };
    using CommentPageResult = RequestResult<std::optional<CommentPage>>;
    // One page of a tab's ratings: the tab's count and this page's entries.
    struct RatingPage
    {
        QString count;
        QVariantList ratings;
    };
    using RatingPageResult = RequestResult<std::optional<RatingPage>>;
    // A video's clip address; nothing when "Value" holds no object.
    using VideoResult = RequestResult<std::optional<QString>>;
    // A text comment taken: its "CommID"; nothing when "Value" holds no object.
    using CommentResult = RequestResult<std::optional<QString>>;
    // A voice comment taken: whether the server says its clip arrived ("IsUpload" 1).
    using VoiceCommentResult = RequestResult<bool>;
    // A page of themes: "ThemeList" when "Value" is an object holding a list.
    using ThemeListResult = RequestResult<std::optional<QVariantList>>;
    // A comment picture taken: whether "Value" holds anything.
    using PictureResult = RequestResult<bool>;
    // What a comment says and whom it answers.
    struct Comment
    {
        QString themeID;
        QString text;
        // The comment answered, empty for one on the theme itself.
        QString answersCommID;
        QString toUserID;
        bool withPictures = false;
    };
    template <typename Result> using Answer = std::function<void(const Result &result)>;
    // What a page of a theme list asks for besides its paging keys; a key left empty stays out
    // of the Param.
    struct ListQuery
    {
        QString msgType;
        std::optional<QString> userID;
        std::optional<QString> clubID;
        std::optional<QVariant> labelList;
        std::optional<QString> subjectID;
    };

    explicit ThemeRequests(QObject *owner);

    // The theme Actions other areas send too, built here only. A like or unlike ("2006",
    // "2007") for the session user and a collect or uncollect ("2008", "2009") for userID carry
    // one in-flight key per theme, whichever screen taps.
    static OutgoingAction likeAction(const QString &themeID, bool liked);
    static OutgoingAction collectAction(const QString &themeID, bool collected, const QString &userID);
    // A page of the themes of a kind ("2003"), without keys.
    static OutgoingAction themeListAction(const ListQuery &query, const QVariantMap &paging);
    // The Param of a theme list's page ("2003", or a user's themes, "1030").
    static QVariantMap listParam(const ListQuery &query, const QVariantMap &paging);
    // One picture ("4205") of business kind businessType ("1" a theme's, "5" a comment's) of
    // businessID; last says it ends the business's pictures. Sent with the file as "Image".
    static OutgoingAction pictureAction(const QString &userID, const QString &businessType,
                                        const QString &businessID, bool last);

    // A page of a theme list: action (the list's kind) with its Param, only the newest page of
    // this asker answered. success takes a 2xx JSON object, failure anything else.
    bool listPage(const QString &action, const QVariantMap &param,
                  std::function<void(const ParsedReply &)> success,
                  std::function<void(const ParsedReply &)> failure);

    // The label tree of kind, sent without any "Param" value.
    bool labelTree(LabelCaches::Kind kind, Answer<TextResult> answer);
    // The label tree of a kind, built here only (the composer's subject picker asks it too).
    static OutgoingAction labelTreeAction(LabelCaches::Kind kind);

    // The theme ("2012") as the signed-in user sees it; only the newest load is answered.
    bool theme(const QString &themeID, Answer<ThemeResult> answer);
    // Like ("2006") or unlike ("2007") for the signed-in user. While one for the theme is out,
    // anywhere in the app, another sends nothing and answers false.
    bool like(const QString &themeID, bool liked, Answer<PlainResult> answer);
    // Collect ("2008") or uncollect ("2009") for the signed-in user; one at a time per theme,
    // anywhere in the app.
    bool collect(const QString &themeID, bool collected, Answer<PlainResult> answer);
    // The same marks under the names the product gives them: like, unlike, favourite and remove
    // from favourites.
    bool dianZan(const QString &themeID, Answer<PlainResult> answer);
    bool dianZanClear(const QString &themeID, Answer<PlainResult> answer);
    bool shouCang(const QString &themeID, Answer<PlainResult> answer);
    bool shouCangClear(const QString &themeID, Answer<PlainResult> answer);
    // Follow or unfollow a theme's author for the signed-in user (`CoreRequests::follow`).
    bool Attention(const QString &attUserID, Answer<PlainResult> answer);
    bool AttentionClear(const QString &attUserID, Answer<PlainResult> answer);
    // Report ("2035"), which needs no sign-in; one at a time per theme.
    bool report(const QString &themeID, Answer<PlainResult> answer);
    // Delete ("2017") with the author's ID; one at a time per theme.
    bool deleteTheme(const QString &themeID, const QString &authorID, Answer<PlainResult> answer);
    // The clip address ("4120") of a video's "MediaID"; one at a time per video. Sent from here
    // only, whichever area plays a video.
    bool video(const QString &videoID, Answer<VideoResult> answer);

    // A page of a theme's comments ("2004"), asked with the author's ID as the server expects;
    // only the newest page is answered.
    bool comments(const QString &themeID, const QString &authorID, const QVariantMap &paging,
                  Answer<CommentPageResult> answer);
    // A page of a theme's comments ("2004") by page number and size; the newest page is answered.
    bool GetCommentThemeID(const QString &themeID, const QString &userID, const QString &pageIndex,
                           const QString &pageShowNumber, Answer<CommentPageResult> answer);
    // A page of the replies to comment commID ("2005"), read like a theme's comments; only the
    // newest page is answered.
    bool GetCommentCommID(const QString &commID, const QString &pageIndex, const QString &pageShowNumber,
                          Answer<CommentPageResult> answer);
    // Deletes a comment ("2027"); one at a time per comment.
    bool deleteComment(const QString &commID, Answer<PlainResult> answer);
    // A page of themes of a kind ("2003") for the signed-in user, or user "0" when nobody is
    // signed in; only the newest page asked for is answered.
    bool getDatasMsgType(const QString &msgType, const QString &subjectID, int pageIndex, int pageNum,
                         const QVariant &labelList, Answer<ThemeListResult> answer);
    // A comment ("2020") with every field given as it goes out; a voicePath sends the clip as
    // the "Voice" part. One comment at a time in the app, as below.
    bool CommentClassA(const QString &themeID, const QString &isVoice, const QString &mediaLength,
                       const QString &commContent, const QString &isDownComm, const QString &commID,
                       const QString &voicePath, const QString &mediaType, const QString &toUserID,
                       Answer<PlainResult> answer);
    // A text comment ("2020"), sent with the voice fields empty. One comment at a time in the app.
    bool textComment(const Comment &comment, Answer<CommentResult> answer);
    // A voice comment ("2020") with the clip at clipPath as the "Voice" part; one at a time as
    // above.
    bool voiceComment(const Comment &comment, qint64 milliseconds, const QString &clipPath,
                      Answer<VoiceCommentResult> answer);
    // One picture of comment commID ("4205") from path as the "Image" part; last says it ends the
    // comment's pictures.
    bool commentPicture(const QString &userID, const QString &commID, bool last, const QString &path,
                        Answer<PictureResult> answer);
    // Withdraws comment commID ("2020-1") after one of its pictures did not go up.
    bool withdrawComment(const QString &commID, const QString &userID, Answer<PlainResult> answer);

    // A page of the teachers' or students' ratings of a theme ("2033"); only the newest page of
    // each tab is answered.
    bool ratings(const QString &themeID, bool teachers, const QVariantMap &paging,
                 Answer<RatingPageResult> answer);
    // Rates a theme ("2030") for the signed-in user, naming its author when known; one at a time
    // per theme.
    bool score(const QString &themeID, const QString &score, const QString &authorID,
               Answer<PlainResult> answer);

    // Stops every request of this asker; no answer follows.
    void cancelAll();

private:
    bool sendPlain(const QString &action, const QVariantMap &param, const QString &inFlightKey,
                   Answer<PlainResult> answer);
    bool sendPlain(const OutgoingAction &outgoing, Answer<PlainResult> answer);
    QString keyOf(const QString &what) const;
    bool follow(const QString &attUserID, bool follow, Answer<PlainResult> answer);

    SessionClient *m_client = nullptr;
    CoreRequests *m_core = nullptr;
};
