#pragma once

#include "PostedModel.h"

#include "ComposerRequests.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

// Uploads a finished post in the background while the app stays in use: the voice clip (as AMR)
// or the video first, then the theme ("2015"), the position report ("7801") and the pictures one
// by one ("4205"). Every step starts from the previous step's reply and nothing waits on the main
// thread; a failure keeps the post for the next try.
class ThemePoster : public QObject
{
    Q_OBJECT
public:
    // Where the post goes: the tab's segment (0 a circle theme, 1 a question, 2 a rating) and, for
    // segment 0, the shown circle.
    struct Target
    {
        int msgType = 0;
        QString clubID;
    };
    // The user's first position of the run and its place text.
    struct Place
    {
        bool hasFix = false;
        double latitude = 0;
        double longitude = 0;
        QString address;
    };

    explicit ThemePoster(QObject *parent = nullptr);
    ~ThemePoster() override;

    void setPlaceSource(std::function<Place()> source) { m_placeSource = std::move(source); }

    // Starts the chain for model.
    void releaseMessage(const PostedModelPtr &model, const Target &target);
    // Sends "2015" for the held post with mediaID as "MediaIDItem".
    void themeRequest(const QString &mediaID);
    // Resets the upload state; drop also forgets the post and deletes its pending picture files.
    void clearMyRequestData(bool drop);

    // The post kept after a failure (handed back to the composer), or none.
    PostedModelPtr heldPost() const { return m_post; }
    int pictureCounter() const { return m_counter; }
    QString themeID() const { return m_themeID; }
    bool barShown() const { return m_barShown; }
    double progress() const { return m_progress; }

    static QString amrPathFor(const QString &wavPath);

signals:
    // The bar's visibility or value changed.
    void barChanged(bool shown, double progress);
    // Whether a new post may be composed.
    void composeEnabledChanged(bool enabled);
    // The post is on the server: the shown lists reload.
    void posted();

private:
    void setBar(bool shown, double progress);
    // False, after ending the chain, unless the step was accepted.
    bool accepted(const ComposerRequests::StoredResult &result);
    void themePosted(const ComposerRequests::StoredResult &result);
    void picturePosted(const ComposerRequests::StoredResult &result);
    void mediaPosted(const ComposerRequests::StoredResult &result, const QString &idKey);
    // The bar after an upload told its size: done of uploads finished, of in all.
    void showUploadSize(qint64 bytes, const QString &path, int done, int of);
    void convertVoice();
    void voiceConverted(bool converted);
    void sendVideo();
    void sendPicture();
    void picturesWritten();
    void finishWithSuccess();
    void failStep(const QString &message, double seconds);
    void loadData();
    void releasePictureFolder();
    QString currentUser() const;

    PostedModelPtr m_post;
    Target m_target;
    QString m_themeID;
    int m_counter = 1;
    bool m_barShown = false;
    double m_progress = 0;
    bool m_holdsPictureFolder = false;
    int m_writtenPictures = 0;
    ComposerRequests *m_requests = nullptr;
    std::function<Place()> m_placeSource;
};
