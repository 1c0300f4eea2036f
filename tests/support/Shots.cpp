#include "Shots.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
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
    QCoreApplication::processEvents();
    widget->grab().save(path);
}

void Shots::save(const QImage &picture, const QString &group, const QString &name)
{
    const QString path = pathFor(group, name);
    if (!path.isEmpty())
        picture.save(path);
}
