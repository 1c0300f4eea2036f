#pragma once

#include "core/shell/TabRootController.h"

// The videos tab's root ("视频"): the entertainment and teaching pages under a two-segment
// control; the left bar button opens the side drawer (no swipe does).
class VideoPageVC : public TabRootController
{
    Q_OBJECT
public:
    explicit VideoPageVC(QObject *parent = nullptr);

protected:
    void viewDidLoad() override;
};
