#pragma once

#include "platform/photos/PhotoLibrary.h"

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QUrl>

#include <memory>

// A picture picked for a post or a comment, held until the upload: the library's thumbnail (none
// for a camera picture) and the full-screen picture that grids, viewers and the pending files use.
class QDImageModel
{
public:
    // A library picture: its thumbnail and full-screen picture.
    static std::shared_ptr<QDImageModel> MyCommentWithQDImageModel(const PhotoAsset &asset);
    // A camera picture: only the full-screen picture.
    static std::shared_ptr<QDImageModel> MyCommentWithQDImageModelWithImage(const QImage &picture);

    QDImageModel() = default;
    explicit QDImageModel(const PhotoAsset &asset);
    explicit QDImageModel(const QImage &picture);

    QImage QDIM_Thumbnail() const { return m_thumbnail; }
    void setQDIM_Thumbnail(const QImage &picture) { m_thumbnail = picture; }
    QImage QDIM_FullScreenImage() const { return m_fullScreen; }
    void setQDIM_FullScreenImage(const QImage &picture) { m_fullScreen = picture; }

private:
    QImage m_thumbnail;
    QImage m_fullScreen;
};

using QDImageModelPtr = std::shared_ptr<QDImageModel>;
