#pragma once

#include "PostedModel.h"

class ViewController;

// Receives the post the composer's "发布" hands over.
class PostedViewControllerDelegate
{
public:
    virtual ~PostedViewControllerDelegate() = default;
    virtual void releaseMessage(const PostedModelPtr &model) = 0;
};

// What a tab that opens the post composer (through ComposerScreens) asks of the screen it was
// given, without building against the screen itself.
namespace PostComposing {
// Sends the composer's finished posts to receiver and, when held is set, fills the composer with
// that post again (one that failed to go out). Nothing happens for a screen that is no composer.
void attach(ViewController *composer, PostedViewControllerDelegate *receiver, const PostedModelPtr &held);
} // namespace PostComposing
