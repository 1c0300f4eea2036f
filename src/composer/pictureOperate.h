#pragma once

#include "QDImageModel.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

// Writes, names and deletes the pending picture files that uploads read by index. The folder is
// PendingPictureStore's: a sender borrows it for the whole write-upload-delete run.
class pictureOperate
{
public:
    // Writes each record's full-screen picture as "currentImage<i>.jpg", i from 0, replacing files
    // of the same name.
    static void writeImageArr(const QList<QDImageModelPtr> &pictures);
    // The same off the main thread; done(written) runs on the main thread unless context is gone.
    static void writeImageArr(const QList<QDImageModelPtr> &pictures, QObject *context,
                              std::function<void(int written)> done);
    // Deletes the files of indexes 0 to count - 1 where they exist; nothing for count <= 0.
    static void deteleImages(int count);
    // The path of index's file, whether or not it exists.
    static QString getPictureCount(int index);

    // JPEG of quality 0.5 into the folder (made when missing); a failed write is ignored.
    void saveImage(const QImage &picture, const QString &name);
};
