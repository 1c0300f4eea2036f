/*
 * Thin wrappers that pass picture files to PendingPictureStore, which owns the paths and the
 * storage.
 */
#include "pictureOperate.h"

#include "kit/image/PendingPictureStore.h"

void pictureOperate::writeImageArr(const QList<QDImageModelPtr> &pictures)
{
    for (int i = 0; i < pictures.size(); ++i) {
        pictureOperate writer;
        // A null record is written as an empty QImage, so file indexes still match list positions.
        writer.saveImage(pictures.at(i) ? pictures.at(i)->QDIM_FullScreenImage() : QImage(),
                         QStringLiteral("currentImage%1.jpg").arg(i));
    }
}

void pictureOperate::writeImageArr(const QList<QDImageModelPtr> &pictures, QObject *context,
                                   std::function<void(int)> done)
{
    // The images are taken on the calling thread before the store writes them.
    QList<QImage> images;
    for (const QDImageModelPtr &picture : pictures)
        images.append(picture ? picture->QDIM_FullScreenImage() : QImage());
    PendingPictureStore::shared().writeAll(images, context, std::move(done));
}

void pictureOperate::deteleImages(int count)
{
    PendingPictureStore::remove(count);
}

QString pictureOperate::getPictureCount(int index)
{
    return PendingPictureStore::pathFor(index);
}

void pictureOperate::saveImage(const QImage &picture, const QString &name)
{
    PendingPictureStore::write(picture, name);
}
