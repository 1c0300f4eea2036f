#pragma once

#include "platform/services/UrlOpener.h"

// The system's opener: the desktop's handler for the address's scheme.
class SystemUrlOpener : public UrlOpener
{
public:
    bool openUrl(const QUrl &url) override;
};
