#include "AppScreens.h"
#include "core/app/AppMain.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    AppScreens::install();
    QCoreApplication::setApplicationVersion(QStringLiteral(TAMOR_VERSION));
    return AppMain::run(argc, argv);
}
