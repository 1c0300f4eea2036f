#include "FindPageVC.h"

#include "platform/services/AppConfig.h"

FindPageVC::FindPageVC(QObject *parent) : TabRootController(parent)
{
    setTitle(QStringLiteral("发现"));
}

void FindPageVC::viewDidLoad()
{
    TabRootController::viewDidLoad();
    setSegmentedNavState(
        160,
        {QStringLiteral("新闻"), QStringLiteral("院校"), QStringLiteral("资料"), QStringLiteral("图文教程")},
        QString());
}

QString FindPageVC::levelRightsBase() const
{
    return AppConfig::instance().serverBase();
}
