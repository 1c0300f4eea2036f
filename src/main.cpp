#include "AppScreens.h"
#include "core/app/AppMain.h"

int main(int argc, char *argv[])
{
    AppScreens::install();
    return AppMain::run(argc, argv);
}
