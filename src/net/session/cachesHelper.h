#pragma once

#include <QString>

// File and folder sizes for the settings page's cache figure. Read-only, so safe off the main thread.
class cachesHelper
{
public:
    // The item's size in bytes; 0 when nothing is there.
    static qint64 fileSizeAtPath(const QString &path);
    // Megabytes (2^20 bytes) taken by every item below the folder at any depth, files and folders
    // alike; 0 when the folder is not there.
    static double folderSizeAtPath(const QString &path);
};
