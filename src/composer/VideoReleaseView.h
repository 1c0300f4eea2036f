#pragma once

#include "platform/ui/scroll/WeakDelegate.h"

#include <QImage>
#include <QWidget>

class Button;

class VideoReleaseViewDelegate
{
public:
    virtual ~VideoReleaseViewDelegate() = default;
    virtual void videoImageClick(const QString &videoPath) = 0;
    virtual void videoBackCLick() = 0;
};

// The composer's video box: the attached video's thumbnail with an optional delete badge. It
// keeps the two paths; playing and removing are the composer's.
class VideoReleaseView : public QWidget
{
    Q_OBJECT
public:
    explicit VideoReleaseView(const QRect &frame, QWidget *parent = nullptr);

    void setVideoPath(const QString &videoPath, const QString &imagePath);
    QString getViodePath() const { return m_videoPath; }
    QString getViodeImagePath() const { return m_imagePath; }
    bool isShowDelete() const { return m_isShowDelete; }
    // True hides the delete badge.
    void setIsShowDelete(bool hide);
    // Both paths become empty text and the thumbnail goes.
    void clearData();
    void setDelegate(VideoReleaseViewDelegate *delegate) { m_delegate.set(delegate); }

    Button *pictureBtn() const { return m_pictureBtn; }
    Button *lbl_forkLbl() const { return m_fork; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutViews();

    Button *m_pictureBtn = nullptr;
    Button *m_fork = nullptr;
    QString m_videoPath;
    QString m_imagePath;
    QImage m_thumbnail;
    bool m_isShowDelete = false;
    WeakDelegate<VideoReleaseViewDelegate> m_delegate;
};
