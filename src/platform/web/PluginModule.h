#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// Finds and loads one of the app's own plugin modules (heavy Qt parts kept out of the executable)
// and hands out its entry object. A module is loaded once and stays loaded for the run.
class PluginModule
{
public:
    // The folders searched in order: the build's plugin folder, "plugins" beside the executable,
    // the executable's folder.
    static QStringList searchPaths();
    // Maps the module and every library it links, without making its entry object. Callable from
    // any thread, so the dynamic loader's work on a large module can be kept off the main thread;
    // false when the module cannot be found or loaded (the reason is kept for lastError()).
    static bool loadLibrary(const QString &name);
    // The module's root object, made on the first call (on the main thread: it lives there), or
    // null (the reason is kept for lastError()).
    static QObject *instance(const QString &name);
    static QString lastError(const QString &name);

    template <typename Interface> static Interface *load(const QString &name)
    {
        return qobject_cast<Interface *>(instance(name));
    }
};
