/*
 * Finds or creates the window's upload chain for the video task and starts it from the given
 * navigation stack. The chain is looked up by object name among the window's direct children, so
 * repeated starts reuse one chain.
 */
#include "TaskVideoUpload.h"

#include "platform/kits/MediaKits.h"
#include "platform/ui/NavigationController.h"
#include "videos/VideoUploadChain.h"

#include <QWidget>

namespace {
const QString kTaskChainName = QStringLiteral("taskVideoUpload");
}

VideoUploadChain *TaskVideoUpload::chain(QWidget *window)
{
    if (!window)
        return nullptr;
    // Later calls find the chain made first, so each window has at most one task chain.
    if (auto *existing = window->findChild<VideoUploadChain *>(kTaskChainName, Qt::FindDirectChildrenOnly))
        return existing;
    auto *made = new VideoUploadChain(window);
    made->setObjectName(kTaskChainName);
    // Recorder settings are set only when the chain is made.
    made->setRecorderSettings(VideoRecordSettings::shortVideo(maxSeconds));
    return made;
}

bool TaskVideoUpload::start(NavigationController *navigation)
{
    // A null navigation controller or window gives false before anything is made.
    VideoUploadChain *upload = navigation ? chain(navigation->view()->window()) : nullptr;
    if (!upload)
        return false;
    // The composer goes on the stack the task was tapped on; while it lives.
    if (!VideoUploadChain::anyRunning())
        upload->setNavigationController(navigation);
    // The result is the chain's own start answer.
    return upload->start();
}
