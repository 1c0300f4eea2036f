#pragma once

#include <QByteArray>
#include <QImage>

// Pictures this app drew itself (vector pictures at a size, fixed text strips), kept in the
// home's Library (not Caches, whose size the settings show and clear) as raw premultiplied pixels by a key
// naming everything that changes them. A later start reads them back without parsing, shaping or rasterising
// anything again, and without decoding: the file is the pixels. Writes go to a worker thread and land whole
// (temporary file, rename).
namespace RenderedStore {
// The picture stored under key, or a null image.
QImage read(const QByteArray &key);
// Stores image under key soon; a read before then misses it.
void write(const QByteArray &key, const QImage &image);
} // namespace RenderedStore
