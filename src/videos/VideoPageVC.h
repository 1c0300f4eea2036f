#pragma once

#include "core/shell/TabRootController.h"

#include <QPointer>

#include "EntertainmentVideoView.h"
#include "InstructionalVideoView.h"

class VideoUploadChain;

// The videos tab's root ("视频"): the entertainment list and the teaching page stacked under a
// two-segment control, switched without reloading either. The left bar button opens the side
// drawer (no swipe does); the right one ("¯", only on "娱乐视频") starts a new video for a
// signed-in student whose level unlocks right "40".
class VideoPageVC : public TabRootController
{
    Q_OBJECT
public:
    explicit VideoPageVC(QObject *parent = nullptr);

    EntertainmentVideoView *entertainmentVideView() const { return m_entertainment; }
    InstructionalVideoView *instructionalVideoView() const { return m_instructional; }

    // Shows the entertainment list (true) or the teaching page (false).
    void hiddenEntertainmentVideo(bool entertainmentShown);
    // "¯" and enabled, or "" and disabled.
    void changeVideoNavgationRightButton(bool enabled);
    void NavButtonClick(Button *sender) override;

    // Opens the recorder of a new video (the upload chain; refused with a toast while one runs).
    void addVideo();
    VideoUploadChain *uploadChain() const { return m_upload; }

signals:
    void addVideoRequested();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void segClick(int index);

    QPointer<EntertainmentVideoView> m_entertainment;
    QPointer<InstructionalVideoView> m_instructional;
    VideoUploadChain *m_upload = nullptr;
};
