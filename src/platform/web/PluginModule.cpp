/*
 * Finds plugin libraries by module name in a list of directories, loads them through QPluginLoader
 * and reports their errors. One mutex guards a table that caches each name's loader, a null one
 * for a name not found included, so the search runs once per name. The table also keeps the first
 * error noted for each name, which lastError returns.
 */
#include "PluginModule.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QPluginLoader>

namespace {
// The loaders and errors by module name; a library may be loaded on one thread while another asks
// about a different module.
struct PluginModuleTable
{
    QMutex mutex;
    // Never unloaded: the module's objects live until the app ends. Null for a module not found.
    QHash<QString, QPluginLoader *> loaders;
    QHash<QString, QString> errors;
};

PluginModuleTable &moduleTable()
{
    static PluginModuleTable table;
    return table;
}

QString findModule(const QString &name)
{
    // Each directory is tried with all four file names before the next directory, so an earlier
    // directory wins; a module named foo tries libfoo.so, foo.so, libfoo.dylib and foo.dll.
    const QStringList fileNames{QStringLiteral("lib%1.so").arg(name), QStringLiteral("%1.so").arg(name),
                                QStringLiteral("lib%1.dylib").arg(name), QStringLiteral("%1.dll").arg(name)};
    for (const QString &dir : PluginModule::searchPaths()) {
        for (const QString &file : fileNames) {
            const QFileInfo info(dir + QLatin1Char('/') + file);
            if (info.isFile())
                return info.absoluteFilePath();
        }
    }
    return {};
}

void noteModuleError(const QString &name, const QString &error)
{
    PluginModuleTable &table = moduleTable();
    {
        const QMutexLocker lock(&table.mutex);
        // Only a name's first error is kept and logged, so repeated failing calls neither repeat
        // the warning nor replace what lastError reports.
        if (table.errors.contains(name))
            return;
        table.errors.insert(name, error);
    }
    qWarning("plugin module: %s", qPrintable(error));
}

// The module's loader, made on the first call; null when the module is not found.
QPluginLoader *moduleLoader(const QString &name)
{
    PluginModuleTable &table = moduleTable();
    const QMutexLocker lock(&table.mutex);
    if (const auto found = table.loaders.constFind(name); found != table.loaders.cend())
        return *found;
    const QString path = findModule(name);
    // A module not found is cached as null too, so it is not searched for again in this process.
    QPluginLoader *loader = path.isEmpty() ? nullptr : new QPluginLoader(path);
    table.loaders.insert(name, loader);
    return loader;
}

QString notFound(const QString &name)
{
    return QStringLiteral("module %1 not found in %2").arg(name, PluginModule::searchPaths().join(u", "));
}
} // namespace

QStringList PluginModule::searchPaths()
{
    QStringList paths;
#ifdef TAMOR_PLUGIN_DIR
    // A build-time plugin directory, when defined, is searched first, then plugins beside the
    // executable, then the executable's own directory; the last two need an application object for
    // its path.
    paths << QStringLiteral(TAMOR_PLUGIN_DIR);
#endif
    if (QCoreApplication::instance()) {
        const QString appDir = QCoreApplication::applicationDirPath();
        paths << appDir + QStringLiteral("/plugins") << appDir;
    }
    return paths;
}

bool PluginModule::loadLibrary(const QString &name)
{
    QPluginLoader *loader = moduleLoader(name);
    if (loader && loader->load())
        return true;
    // A failure records the loader's own error, or, when no file was found, a message listing the
    // directories searched.
    noteModuleError(name, loader ? loader->errorString() : notFound(name));
    return false;
}

QObject *PluginModule::instance(const QString &name)
{
    QPluginLoader *loader = moduleLoader(name);
    // instance() loads the library when needed and returns its root object, or null when that
    // fails.
    QObject *root = loader ? loader->instance() : nullptr;
    if (!root)
        noteModuleError(name, loader ? loader->errorString() : notFound(name));
    return root;
}

QString PluginModule::lastError(const QString &name)
{
    PluginModuleTable &table = moduleTable();
    const QMutexLocker lock(&table.mutex);
    return table.errors.value(name);
}
