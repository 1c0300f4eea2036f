#include "Shots.h"

#include "platform/images/RemoteImageLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QTest>
#include <QWidget>

namespace {
// The file for one picture, its folder made; empty when pictures are off.
QString pathFor(const QString &group, const QString &name)
{
    const QString root = Shots::folder();
    if (root.isEmpty())
        return QString();
    const QString dir = QDir(root).filePath(group);
    if (!QDir().mkpath(dir))
        return QString();
    return dir + QLatin1Char('/') + name + QStringLiteral(".png");
}
} // namespace

QString Shots::folder()
{
    return qEnvironmentVariable("TAMOR_SHOTS");
}

void Shots::save(QWidget *widget, const QString &group, const QString &name)
{
    const QString path = pathFor(group, name);
    if (path.isEmpty() || !widget)
        return;
    // The pictures asked for so far fetched and decoded: what a person looking at the screen a
    // moment later sees. A screen shown while its reply is held is pictured as it waits.
    (void)QTest::qWaitFor([] { return RemoteImageLoader::shared().isIdle(); }, 5000);
    QCoreApplication::processEvents();
    widget->grab().save(path);
}

void Shots::save(const QImage &picture, const QString &group, const QString &name)
{
    const QString path = pathFor(group, name);
    if (!path.isEmpty())
        picture.save(path);
}
