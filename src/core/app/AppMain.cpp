#include "AppMain.h"

#include "platform/services/AppConfig.h"

#include <QApplication>
#include <QLabel>

int AppMain::run(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tamor"));
    QApplication::setOrganizationName(QStringLiteral("tamor"));
    const LaunchOptions options = LaunchOptions::parse(QApplication::arguments());
    options.apply();

    QLabel window(QStringLiteral("tamor"));
    window.setAlignment(Qt::AlignCenter);
    window.resize(375, 667);
    window.show();
    return QApplication::exec();
}
