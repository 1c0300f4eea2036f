#include "PluginModule.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QPluginLoader>

namespace {
QHash<QString, QString> &errors()
{
    static QHash<QString, QString> map;
    return map;
}

QString findModule(const QString &name)
{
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
} // namespace

QStringList PluginModule::searchPaths()
{
    QStringList paths;
#ifdef TAMOR_PLUGIN_DIR
    paths << QStringLiteral(TAMOR_PLUGIN_DIR);
#endif
    if (QCoreApplication::instance()) {
        const QString appDir = QCoreApplication::applicationDirPath();
        paths << appDir + QStringLiteral("/plugins") << appDir;
    }
    return paths;
}

QObject *PluginModule::instance(const QString &name)
{
    static QHash<QString, QObject *> loaded;
    if (loaded.contains(name))
        return loaded.value(name);
    QObject *root = nullptr;
    const QString path = findModule(name);
    if (path.isEmpty()) {
        errors().insert(name,
                        QStringLiteral("module %1 not found in %2").arg(name, searchPaths().join(u", ")));
    } else {
        // The loader is never unloaded: the module's objects live until the app ends.
        auto *loader = new QPluginLoader(path);
        root = loader->instance();
        if (!root)
            errors().insert(name, loader->errorString());
    }
    if (!root)
        qWarning("plugin module: %s", qPrintable(errors().value(name)));
    loaded.insert(name, root);
    return root;
}

QString PluginModule::lastError(const QString &name)
{
    return errors().value(name);
}
