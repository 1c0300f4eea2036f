/*
 * Builds picked-picture models: a library asset supplies both its thumbnail and its full-screen
 * picture, while a camera picture supplies only the full-screen one and leaves the thumbnail a
 * null QImage.
 */
#include "QDImageModel.h"

std::shared_ptr<QDImageModel> QDImageModel::MyCommentWithQDImageModel(const PhotoAsset &asset)
{
    return std::make_shared<QDImageModel>(asset);
}

std::shared_ptr<QDImageModel> QDImageModel::MyCommentWithQDImageModelWithImage(const QImage &picture)
{
    return std::make_shared<QDImageModel>(picture);
}

QDImageModel::QDImageModel(const PhotoAsset &asset)
    : m_thumbnail(asset.thumbnail()), m_fullScreen(asset.fullScreenImage())
{
}

QDImageModel::QDImageModel(const QImage &picture) : m_fullScreen(picture) {}
