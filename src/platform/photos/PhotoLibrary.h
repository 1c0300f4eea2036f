#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <QThreadPool>

#include <functional>

// One picture or clip of the photo library: a file of an album folder.
struct PhotoAsset
{
    QString path;
    bool isPhoto = true;

    bool operator==(const PhotoAsset &other) const { return path == other.path; }
    bool isNull() const { return path.isEmpty(); }
    // The square thumbnail (thumbnailSide pixels), cropped from the picture's middle.
    QImage thumbnail() const;
    // The picture fitted within the screen's pixels.
    QImage fullScreenImage() const;
};

// One album: a folder of the library folder; the photo album's folder is the camera roll.
struct PhotoGroup
{
    QString name;
    QString folder;
    bool isCameraRoll = false;
};

// The phone's photo library on this platform: the folders under "Media" of the home folder are
// its albums (the photo album's folder, "PhotoAlbum", being the camera roll), their JPEG and PNG
// files its photos and their MP4 and MOV files its clips, in file-name order. A refusal can be set
// (tests, or a user who said no): every enumeration then fails with that code.
class PhotoLibrary : public QObject
{
    Q_OBJECT
public:
    static constexpr int thumbnailSide = 150;
    static constexpr int deniedByUser = -3311;
    static constexpr int deniedByRestrictions = -3312;
    static inline const QString cameraRollName = QStringLiteral("Camera Roll");

    // The one library of the run, made on first use.
    static PhotoLibrary &shared();
    static QString folder();

    // 0 lets the library answer; any other code refuses every enumeration with it.
    void setRefusal(int code) { m_refusal = code; }
    int refusal() const { return m_refusal; }

    // Every album, the camera roll first and the others by name; done runs on a later turn of the
    // event loop on the main thread (not at all when context is gone), or failure with the code.
    void enumerateGroups(QObject *context, std::function<void(const QList<PhotoGroup> &)> done,
                         std::function<void(int code)> failure);
    // The album's assets in library order; photosOnly leaves the clips out.
    QList<PhotoAsset> assets(const PhotoGroup &group, bool photosOnly) const;

    // Decodes the asset's thumbnail off the main thread (once; later asks answer from memory) and
    // hands it to done on the main thread, unless context is gone. Answers at once when cached.
    void loadThumbnail(const PhotoAsset &asset, QObject *context, std::function<void(const QImage &)> done);
    // The cached thumbnail, or a null picture.
    QImage cachedThumbnail(const PhotoAsset &asset) const { return m_thumbnails.value(asset.path); }
    void clearCache() { m_thumbnails.clear(); }

private:
    PhotoLibrary();

    int m_refusal = 0;
    // Thumbnails decode here, on one core fewer than the machine has, so a grid that asks for a
    // screenful at once leaves the main thread a core to paint with.
    QThreadPool m_decoders;
    QHash<QString, QImage> m_thumbnails;
};
