#include "VideoPageVC.h"

VideoPageVC::VideoPageVC(QObject *parent) : TabRootController(parent)
{
    setTitle(QStringLiteral("视频"));
}

void VideoPageVC::viewDidLoad()
{
    TabRootController::viewDidLoad();
    setSegmentedNavState(150, {QStringLiteral("娱乐视频"), QStringLiteral("教学视频")}, QString());
}
