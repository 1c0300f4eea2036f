/*
 * Presents one picker screen with a title bar and a cancel button, then either a four-column grid
 * of library photos or a live camera preview with a shutter. viewDidLoad builds the widgets for
 * the source type, viewDidLayoutSubviews places them, and the grid's data source and delegate read
 * m_photos. A pick from the grid emits the stored bitmap with its file's turn; a camera shot emits
 * with no turn. The camera runs from buildCamera until the view disappears or the picker is
 * destroyed.
 */
#include "ImagePicker.h"

#include "CameraCapture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/SystemPalette.h"
#include "platform/ui/View.h"
#include "platform/ui/scroll/CollectionView.h"
#include "platform/ui/scroll/CollectionViewCell.h"

#include <QImageReader>
#include <QPointer>

namespace {
const QString cellIdentifier = QStringLiteral("ImagePickerCell");
// gap spaces both the grid's rows and its columns, and perRow cells share the width left after the
// gaps.
constexpr qreal gap = 2;
constexpr int perRow = 4;

class PhotoCell : public CollectionViewCell
{
public:
    explicit PhotoCell(const QString &identifier)
        : CollectionViewCell(identifier), m_view(new ImageView(contentView()))
    {
        setHighlightsOnPress(false);
        m_view->setContentMode(ImageView::ContentMode::AspectFill);
        View::setBackgroundColor(m_view, QColor(0xee, 0xee, 0xee));
        m_view->show();
    }
    void setAsset(const PhotoAsset &asset)
    {
        // m_path is set before loading so a reused cell ignores a thumbnail that arrives for its
        // earlier asset; the image is cleared so the old picture is not shown meanwhile.
        m_path = asset.path;
        m_view->setImage(QPixmap());
        PhotoLibrary::shared().loadThumbnail(asset, this, [this, path = asset.path](const QImage &image) {
            if (m_path == path)
                m_view->setImage(QPixmap::fromImage(image));
        });
    }

protected:
    void layoutContentView() override
    {
        CollectionViewCell::layoutContentView();
        m_view->setGeometry(contentView()->rect());
    }

private:
    ImageView *m_view;
    QString m_path;
};
} // namespace

ImagePicker::ImagePicker(QObject *parent) : ViewController(parent) {}

ImagePicker::~ImagePicker()
{
    // Stops the camera when the picker goes before its view disappeared.
    if (m_cameraRunning)
        CameraCapture::instance().stop();
}

bool ImagePicker::isSourceTypeAvailable(SourceType type)
{
    // Asking about the camera goes through CameraCapture::instance(), which may load the
    // multimedia module.
    return type != SourceType::Camera || CameraCapture::instance().hasCamera();
}

void ImagePicker::viewDidLoad()
{
    QWidget *root = view();
    View::setBackgroundColor(root,
                             m_sourceType == SourceType::Camera ? QColor(Qt::black) : QColor(Qt::white));
    m_bar = new QWidget(root);
    View::setBackgroundColor(m_bar, SystemPalette::barBackground);
    m_title = new Label(m_bar);
    m_title->setFont(Fonts::boldSystem(17));
    m_title->setTextAlignment(Qt::AlignHCenter);
    m_title->setText(m_sourceType == SourceType::Camera         ? QStringLiteral("相机")
                     : m_sourceType == SourceType::PhotoLibrary ? QStringLiteral("照片")
                                                                : QStringLiteral("相机胶卷"));
    m_cancel = new Button(m_bar);
    m_cancel->setTitle(QStringLiteral("取消"));
    m_cancel->setTitleFont(Fonts::system(16));
    m_cancel->setTitleColor(SystemPalette::systemBlue);
    connect(m_cancel, &Button::clicked, this, [this] { emit didCancel(); });
    m_bar->show();
    m_title->show();
    m_cancel->show();
    if (m_sourceType == SourceType::Camera)
        buildCamera();
    else
        buildLibrary();
    // Laid out right away so the widgets have geometry before the first resize.
    viewDidLayoutSubviews();
}

void ImagePicker::buildLibrary()
{
    PhotoLibrary &library = PhotoLibrary::shared();
    auto *layout = new CollectionViewFlowLayout;
    layout->setMinimumLineSpacing(gap);
    layout->setMinimumInteritemSpacing(gap);
    m_grid = new CollectionView(layout, view());
    View::setBackgroundColor(m_grid, Qt::white);
    m_grid->registerCellClass<PhotoCell>(cellIdentifier);
    m_grid->setDataSource(this);
    m_grid->setDelegate(this);
    m_grid->show();
    const bool savedOnly = m_sourceType == SourceType::SavedPhotosAlbum;
    // The groups callback replaces m_photos and reloads the grid; for the saved-photos source only
    // camera-roll groups count. Failures are ignored, leaving the grid as it was.
    library.enumerateGroups(
        this,
        [this, savedOnly](const QList<PhotoGroup> &groups) {
            m_photos.clear();
            for (const PhotoGroup &group : groups) {
                if (!savedOnly || group.isCameraRoll)
                    m_photos += PhotoLibrary::shared().assets(group, true);
            }
            m_grid->reloadData();
        },
        [](int) {});
}

void ImagePicker::buildCamera()
{
    CameraCapture &camera = CameraCapture::instance();
    // With no camera only the message label is made; m_preview and m_shutter stay null, which
    // layout checks.
    if (!camera.hasCamera()) {
        m_noCamera = new Label(view());
        m_noCamera->setText(noCameraText);
        m_noCamera->setTextColor(Qt::white);
        m_noCamera->setFont(Fonts::system(17));
        m_noCamera->setTextAlignment(Qt::AlignHCenter);
        m_noCamera->show();
        return;
    }
    m_preview = new ImageView(view());
    m_preview->setContentMode(ImageView::ContentMode::AspectFit);
    m_preview->show();
    m_shutter = new Button(view());
    m_shutter->setBackgroundColor(Qt::white);
    m_shutter->setCornerRadius(shutterSide / 2.0);
    m_shutter->setBorder(4, QColor(0x99, 0x99, 0x99));
    m_shutter->show();
    // Camera callbacks go through a QPointer, so a frame or picture arriving after the picker is
    // destroyed is ignored.
    QPointer<ImagePicker> self(this);
    camera.start([self](const QImage &frame) {
        if (self && self->m_preview)
            self->m_preview->setImage(QPixmap::fromImage(frame));
    });
    // Marked running so viewDidDisappear and the destructor stop it once.
    m_cameraRunning = true;
    connect(m_shutter, &Button::clicked, this, [self] {
        CameraCapture::instance().capture([self](const QImage &picture) {
            // A failed shot (null picture) emits nothing and the picker stays open.
            if (self && !picture.isNull())
                emit self->didFinishPicking(picture, QImageIOHandler::TransformationNone);
        });
    });
}

void ImagePicker::viewDidLayoutSubviews()
{
    // Nothing is built before viewDidLoad, so there is nothing to place.
    if (!m_bar)
        return;
    const QRect bounds = view()->rect();
    m_bar->setGeometry(0, 0, bounds.width(), barHeight);
    m_title->setGeometry(70, 20, bounds.width() - 140, barHeight - 20);
    m_cancel->setGeometry(bounds.width() - 60, 20, 60, barHeight - 20);
    const QRect content(0, barHeight, bounds.width(), bounds.height() - barHeight);
    if (m_grid) {
        m_grid->setGeometry(content);
        // For a 320-wide view: (320 - 2 × 3) / 4 = 78.5 per square cell.
        const qreal side = (bounds.width() - gap * (perRow - 1)) / perRow;
        static_cast<CollectionViewFlowLayout *>(m_grid->collectionViewLayout())
            ->setItemSize(QSizeF(side, side));
    }
    if (m_noCamera)
        m_noCamera->setGeometry(content);
    // The preview leaves shutterSide + 40 = 106 at the bottom for the shutter, which sits 20 above
    // the bottom edge, centred: at width 320 its x is (320 - 66) / 2 = 127.
    if (m_preview)
        m_preview->setGeometry(content.adjusted(0, 0, 0, -(shutterSide + 40)));
    if (m_shutter)
        m_shutter->setGeometry((bounds.width() - shutterSide) / 2, bounds.height() - shutterSide - 20,
                               shutterSide, shutterSide);
}

void ImagePicker::viewDidDisappear(bool)
{
    // Stopped here so the camera does not keep feeding a hidden preview; the flag keeps the
    // destructor from stopping it again.
    if (m_cameraRunning) {
        CameraCapture::instance().stop();
        m_cameraRunning = false;
    }
}

int ImagePicker::numberOfItems(CollectionView *, int)
{
    return int(m_photos.size());
}

CollectionViewCell *ImagePicker::cellForItem(CollectionView *collectionView, const IndexPath &indexPath)
{
    auto *cell = static_cast<PhotoCell *>(collectionView->dequeueReusableCell(cellIdentifier, indexPath));
    // value() gives a default asset for an index past the list instead of failing.
    cell->setAsset(m_photos.value(indexPath.item()));
    return cell;
}

void ImagePicker::didSelectItem(CollectionView *, const IndexPath &indexPath)
{
    pick(m_photos.value(indexPath.item()));
}

void ImagePicker::pick(const PhotoAsset &asset)
{
    // The picture as stored, with the turn its file asks for: the receiver sets it upright.
    QImageReader reader(asset.path);
    reader.setAutoTransform(false);
    const QImage bitmap = reader.read();
    // An unreadable file emits nothing and the picker stays open.
    if (bitmap.isNull())
        return;
    emit didFinishPicking(bitmap, reader.transformation());
}
