#pragma once

#include "platform/images/RemoteImageLoader.h"

#include <QPixmap>
#include <QString>

class Button;

// A button's image from a picture address, with a placeholder until it arrives.
class ButtonNet
{
public:
    // For the normal state; an empty address does nothing.
    static void imageWithUrlStr(Button *button, const QString &address, const QPixmap &placeholder);
    // For the given state (Button::State values), retrying addresses that failed before, at low
    // priority; completed runs when loading ends (a null image when it failed).
    static void imageWithUrlStr(Button *button, const QString &address, const QPixmap &placeholder, int state,
                                RemoteImageLoader::Completion completed);
};
