/*
 * Casts the given screen to PostedViewController. A null screen or one of another class is left
 * untouched; otherwise the receiver is set and the held post is put back.
 */
#include "PostComposing.h"

#include "PostedViewController.h"

void PostComposing::attach(ViewController *composer, PostedViewControllerDelegate *receiver,
                           const PostedModelPtr &held)
{
    auto *post = qobject_cast<PostedViewController *>(composer);
    if (!post)
        return;
    post->setDelegate(receiver);
    if (held)
        post->setPostedModel(held);
}
