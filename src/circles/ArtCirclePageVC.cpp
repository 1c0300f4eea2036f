#include "ArtCirclePageVC.h"

ArtCirclePageVC::ArtCirclePageVC(QObject *parent) : TabRootController(parent)
{
    setTitle(QStringLiteral("艺圈"));
}

void ArtCirclePageVC::viewDidLoad()
{
    TabRootController::viewDidLoad();
    setSegmentedNavState(150, {QStringLiteral("主题"), QStringLiteral("问答"), QStringLiteral("大众评分")},
                         QString());
    createSwipe();
}
