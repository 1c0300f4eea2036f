/*
 * Both overloads hand the button to the shared remote image loader; the first does so only for a
 * non-empty address in the normal state, the second for any address and state with retry and low
 * priority.
 */
#include "ButtonNet.h"

#include "platform/ui/Button.h"

void ButtonNet::imageWithUrlStr(Button *button, const QString &address, const QPixmap &placeholder)
{
    if (!button || address.isEmpty())
        return;
    RemoteImageLoader::shared().setImage(button, address, placeholder, Button::Normal);
}

void ButtonNet::imageWithUrlStr(Button *button, const QString &address, const QPixmap &placeholder, int state,
                                RemoteImageLoader::Completion completed)
{
    // Unlike the first overload, an empty address still goes to the loader, so completed can run.
    if (!button)
        return;
    RemoteImageLoader::shared().setImage(button, address, placeholder, state,
                                         RemoteImageLoader::RetryFailed | RemoteImageLoader::LowPriority,
                                         std::move(completed));
}
