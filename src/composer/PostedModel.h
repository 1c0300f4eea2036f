#pragma once

#include "QDImageModel.h"

#include <QList>
#include <QString>
#include <QVariantList>

// The finished post the composer hands to the background poster, and that the poster may hand
// back to refill the composer. A plain value; only setVideoPath() derives anything.
class PostedModel
{
public:
    // 0 text only, 1 pictures, 2 voice clip, 3 video.
    int mediuType = 0;
    // The composer kind that built it: 0 theme, 1 question or rating.
    int typeShow = 0;
    // 0 theme, 1 question, 2 public rating.
    int msgType = 0;
    QString themeText;
    QList<QDImageModelPtr> pictureArr;
    QString soundRecordingPathWAV;
    QString soundRecordingPathAMR;
    double times = 0;
    QString videoImagePath;
    // Question or rating: one {"ID", "ParentType", "LabelItem"} map.
    QVariantList labeleArr;
    // Theme: the place row's text as shown ("地点", "不显示" or a place name).
    QString cityStirng;
    bool isFriend = true;

    QString videoPath() const { return m_videoPath; }
    // Stores the path and reads the clip's length (milliseconds) and stored frame size from the
    // file; a file that cannot be read leaves the three empty.
    void setVideoPath(const QString &path);
    QString videoDuration() const { return m_videoDuration; }
    QString videoWidth() const { return m_videoWidth; }
    QString videoHeight() const { return m_videoHeight; }

private:
    QString m_videoPath;
    QString m_videoDuration;
    QString m_videoWidth;
    QString m_videoHeight;
};

using PostedModelPtr = std::shared_ptr<PostedModel>;
