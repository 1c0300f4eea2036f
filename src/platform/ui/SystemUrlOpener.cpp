/*
 * Opens addresses through QDesktopServices and returns its success flag.
 */
#include "SystemUrlOpener.h"

#include <QDesktopServices>

bool SystemUrlOpener::openUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}
