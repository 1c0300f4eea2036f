#pragma once

#include <QImage>
#include <QRectF>
#include <QString>
#include <QVariantMap>

#include <functional>

class ViewController;

// Makers of the composer's screens for the screens of other subsystems that open them (the circles
// tab's compose button, the videos tab and the task screen after a recording, the circle form's
// pictures). Set once at start-up; while one is unset nothing opens.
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
    // The crop preview over a picture, to be presented: "确定" gives done the part inside
    // cropFrame (in points of the screen), "返回" leaves without calling it.
    std::function<ViewController *(const QImage &picture, const QRectF &cropFrame,
                                   std::function<void(const QImage &)> done)>
        pictureCrop;

    static ComposerScreens &shared();
};
