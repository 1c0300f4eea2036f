#pragma once

#include <QString>

// Paths of the documents and caches folders and a folder maker.
class StringFile
{
public:
    static QString documentFolder();
    static QString cachesFolder();

    // "<folder>/<name>"; the folder is created with any missing parents unless it exists.
    // Creation errors are ignored: the path is returned either way.
    static QString createSubFolder(const QString &folder, const QString &name);
};
