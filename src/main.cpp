/*
 * Registers the app's screens and checks their makers before handing control to AppMain; a failed
 * check exits with EXIT_FAILURE before the app starts.
 */
#include "AppScreens.h"
#include "core/app/AppMain.h"

#include <QCoreApplication>

#include <cstdlib>

int main(int argc, char *argv[])
{
    AppScreens::install();
    if (!AppScreens::checkMakers())
        return EXIT_FAILURE;
    QCoreApplication::setApplicationVersion(QStringLiteral(TAMOR_VERSION));
    return AppMain::run(argc, argv);
}
