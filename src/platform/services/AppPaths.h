#pragma once

#include <QString>

// The application's home folder and the folders a phone sandbox has under it.
// Everything the app stores lives below home(); tests and the demo point it anywhere with --home.
class AppPaths
{
public:
    static void setHome(const QString &dir);
    static QString home();
    static QString documents();   // home/Documents
    static QString library();     // home/Library
    static QString caches();      // home/Library/Caches
    static QString preferences(); // home/Library/Preferences
    static QString tmp();         // home/tmp

    // A path in the documents folder; a leading "/" on name is accepted, as stored names carry one.
    static QString documentFile(const QString &name);

    // Creates the standard folders when they are missing; each is owner-only (0700).
    static void ensureFolders();
};
