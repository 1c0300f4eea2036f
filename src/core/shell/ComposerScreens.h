#pragma once

#include <QString>
#include <QVariantMap>

#include <functional>

class ViewController;

// Makers of the post composer for the screens of other subsystems that open it (the circles tab's
// compose button, the videos tab and the task screen after a recording). Set once at start-up;
// while one is unset nothing opens.
struct ComposerScreens
{
    // The circles tab's composer: made once, kept by the tab and reused for every post.
    std::function<ViewController *()> postComposer;
    // Readies a composer that postComposer made for the next post: it is reset, then set to kind 0
    // (a theme; isShowFriend shows the friends row) or 1 (a question when isWenDa, else a rating
    // request). The tab pushes it afterwards.
    std::function<void(ViewController *composer, int kind, bool isWenDa, bool isShowFriend)> preparePost;
    // A new composer for a video just recorded; on "发布" done receives {"text": the title,
    // "selectData": the chosen video types} and the composer leaves the stack.
    std::function<ViewController *(const QString &videoPath, const QString &thumbnailPath,
                                   std::function<void(const QVariantMap &)> done)>
        videoComposer;

    static ComposerScreens &shared();
};
