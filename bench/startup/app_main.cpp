// tamor started exactly as the executable starts it (AppMain), reporting the first painted frame
// of the five-tab shell.
#include "AppScreens.h"
#include "FirstFrame.h"
#include "FrameReport.h"
#include "core/app/AppMain.h"

#include <QApplication>

namespace {
// Watches every paint; the first one inside the tab shell's view is the frame we wait for.
class Probe : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (FirstFrame::paintsTabShell(watched, event))
            FrameReport::reportAfterThisPaint();
        return false;
    }
};

void installProbe()
{
    qApp->installEventFilter(new Probe);
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(installProbe)

int main(int argc, char *argv[])
{
    AppScreens::install();
    return AppMain::run(argc, argv);
}
