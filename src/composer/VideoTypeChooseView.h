#pragma once

#include "ComposerParts.h"

#include <QVariantList>
#include <QWidget>

#include <functional>
#include <memory>

class PostStepBar;

// The video-type step of a video post: "视频类型" over the video-type grid; "发布" hands the
// chosen types to the action and hides the step, "<" only hides it.
class VideoTypeChooseView : public QWidget
{
    Q_OBJECT
public:
    explicit VideoTypeChooseView(const QRect &frame, QWidget *parent = nullptr);
    ~VideoTypeChooseView() override;

    void setPubButtonClickSelectData(std::function<void(const QVariantList &)> action)
    {
        m_action = std::move(action);
    }
    PostStepBar *bar() const { return m_bar; }
    VideoTypeGrid *videoTypeView() const { return m_grid.get(); }

private:
    PostStepBar *m_bar = nullptr;
    std::unique_ptr<VideoTypeGrid> m_grid;
    std::function<void(const QVariantList &)> m_action;
};
