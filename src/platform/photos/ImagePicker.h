#pragma once

#include "PhotoLibrary.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/scroll/CollectionViewFlowLayout.h"

#include <QImage>
#include <QImageIOHandler>
#include <QList>

class Button;
class CollectionView;
class ImageView;
class Label;

// The system picker of one picture: from the photo library (every album), from the saved photos
// (the camera roll) or from the camera. It is presented modally; the picked picture comes as the
// bitmap as stored plus the turn that shows it upright, and the presenter dismisses the picker.
class ImagePicker : public ViewController,
                    public CollectionViewDataSource,
                    public CollectionViewDelegateFlowLayout
{
    Q_OBJECT
public:
    enum class SourceType
    {
        PhotoLibrary,
        SavedPhotosAlbum,
        Camera
    };
    static constexpr int barHeight = 64;
    static constexpr int shutterSide = 66;
    static inline const QString noCameraText = QStringLiteral("no camera");

    explicit ImagePicker(QObject *parent = nullptr);
    ~ImagePicker() override;

    // The camera only when the device lists one; the library sources always.
    static bool isSourceTypeAvailable(SourceType type);

    SourceType sourceType() const { return m_sourceType; }
    void setSourceType(SourceType type) { m_sourceType = type; }
    bool allowsEditing() const { return m_allowsEditing; }
    void setAllowsEditing(bool allows) { m_allowsEditing = allows; }

    QList<PhotoAsset> photos() const { return m_photos; }
    CollectionView *photoGrid() const { return m_grid; }
    Button *cancelButton() const { return m_cancel; }
    Button *shutterButton() const { return m_shutter; }
    Label *noCameraLabel() const { return m_noCamera; }
    ImageView *preview() const { return m_preview; }

    int numberOfItems(CollectionView *collectionView, int section) override;
    CollectionViewCell *cellForItem(CollectionView *collectionView, const IndexPath &indexPath) override;
    void didSelectItem(CollectionView *collectionView, const IndexPath &indexPath) override;

signals:
    void didFinishPicking(const QImage &bitmap, QImageIOHandler::Transformations orientation);
    void didCancel();

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void viewDidDisappear(bool animated) override;

private:
    void buildLibrary();
    void buildCamera();
    void pick(const PhotoAsset &asset);

    SourceType m_sourceType = SourceType::PhotoLibrary;
    bool m_allowsEditing = false;
    bool m_cameraRunning = false;
    QList<PhotoAsset> m_photos;
    QWidget *m_bar = nullptr;
    Label *m_title = nullptr;
    Button *m_cancel = nullptr;
    CollectionView *m_grid = nullptr;
    ImageView *m_preview = nullptr;
    Button *m_shutter = nullptr;
    Label *m_noCamera = nullptr;
};
