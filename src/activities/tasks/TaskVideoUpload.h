#pragma once

class NavigationController;
class QWidget;
class VideoUploadChain;

// The record-a-video task's upload: the app's one upload chain with the task's recorder settings
// (up to 300 s), no progress line and no list to reload. It belongs to the window, not to the task
// screen, so an upload under way finishes and shows its toast after the screen has gone.
class TaskVideoUpload
{
public:
    static constexpr double maxSeconds = 300;

    // The window's task chain, made on first use.
    static VideoUploadChain *chain(QWidget *window);
    // Opens the recorder over the stack; refused with the videos tab's toast while any upload runs.
    static bool start(NavigationController *navigation);
};
