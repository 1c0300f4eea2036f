#pragma once

#include <QString>

class QImage;
class QWidget;

// Pictures of screens for people to look at, never part of an assertion. They are written only
// when the environment variable TAMOR_SHOTS names a folder: <folder>/<group>/<name>.png.
namespace Shots {

// The folder TAMOR_SHOTS names; empty when no pictures are wanted.
QString folder();
inline bool enabled()
{
    return !folder().isEmpty();
}

// Grabs the widget once the pictures asked for are fetched and decoded and pending events
// (layouts, repaints) have run.
void save(QWidget *widget, const QString &group, const QString &name);
void save(const QImage &picture, const QString &group, const QString &name);

} // namespace Shots
