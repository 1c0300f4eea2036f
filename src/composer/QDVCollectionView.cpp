/*
 * Shows the picked pictures as a square grid on a CollectionView, with a floating "+" label placed
 * on the cell after the last picture while there are fewer than maxPictures. m_collectionArr is
 * the one list. Each change to it clears the cached viewer views, refits the height, reloads the
 * grid and is reported to the delegate. Adding starts from an action sheet: the library choice
 * presents the photo group controller, and the camera choice presents an ImagePicker, both through
 * the presenting view controller in m_delegate. A long press carries a floating copy to swap two
 * pictures. A tap opens the photo viewer, and backSelectBoolArray later drops the pictures
 * unticked there.
 */
#include "QDVCollectionView.h"

#include "FixedGridLayout.h"
#include "PZPhotoManeger.h"
#include "QDVCollectionCell.h"
#include "kit/image/ImageXuanzhuan.h"
#include "platform/photos/ImagePicker.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/scroll/CollectionView.h"

#include <cmath>

namespace {
const QString videoCellIdentifier = QStringLiteral("QDVCollectionCell");
const QPointF outOfSight(-100, -100);
} // namespace

QDVCollectionView::QDVCollectionView(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    setGeometry(frame);
    View::setBackgroundColor(this, Qt::white);
}

qreal QDVCollectionView::itemSide() const
{
    // n is floored at 1, so an unset count of 0 cannot divide by zero. Example: width 375 with n 4
    // gives (375 - 20 - 6) / 4 = 87.25.
    const int n = std::max(1, m_maxCountInLine);
    return (width() - 2 * inset - gap * (n - 1)) / n;
}

qreal QDVCollectionView::fittingHeight(int pictures) const
{
    const int n = std::max(1, m_maxCountInLine);
    // The add cell counts until nine pictures fill the grid. Example: 4 pictures with n 4 is 5
    // cells and 2 rows, so 2 × 87.25 + 20 + 2 = 196.5.
    const int cells = pictures < maxPictures ? pictures + 1 : maxPictures;
    const int rows = (cells + n - 1) / n;
    return rows * itemSide() + 2 * inset + gap * (rows - 1);
}

void QDVCollectionView::setQDmaxCountInLine(int perRow)
{
    m_maxCountInLine = perRow;
    createQDCollectionView();
}

void QDVCollectionView::createQDCollectionView()
{
    const qreal s = itemSide();
    auto *layout =
        new FixedGridLayout(m_maxCountInLine, QSizeF(s, s), gap, QMarginsF(inset, inset, inset, inset));
    // Any earlier collection is deleted, so setting the row count again replaces the grid instead
    // of stacking a second one.
    delete m_qdCollection;
    m_qdCollection = new CollectionView(layout, this);
    m_qdCollection->setGeometry(rect());
    m_qdCollection->setShowsScrollIndicators(false);
    m_qdCollection->registerCellClass<QDVCollectionCell>(videoCellIdentifier);
    m_qdCollection->setDataSource(this);
    m_qdCollection->setDelegate(this);
    m_qdCollection->show();
    auto *press = new LongPressGesture(m_qdCollection);
    connect(press, &GestureRecognizer::triggered, this, [this, press] { qdCollectionlongGesture(press); });

    // The floating view is made once and only resized to the new side on later rebuilds.
    if (!m_chooseView)
        m_chooseView = new ImageView(this);
    m_chooseView->setContentMode(ImageView::ContentMode::AspectFill);
    m_chooseView->resize(qRound(s), qRound(s));
    m_chooseView->hide();
    reload();
}

void QDVCollectionView::setCollectionArr(const QList<QDImageModelPtr> &pictures)
{
    m_collectionArr = pictures;
    m_imageArr.clear();
    fitHeight();
    reload();
}

void QDVCollectionView::setIsShowSheet(bool show)
{
    m_isShowSheet = show;
    if (show)
        showSheet();
}

void QDVCollectionView::fitHeight()
{
    // Height follows the contents only when isCalculationFrame is set and a row count has been
    // given.
    if (!m_isCalculationFrame || m_maxCountInLine <= 0)
        return;
    resize(width(), qRound(fittingHeight(int(m_collectionArr.size()))));
    if (m_qdCollection)
        m_qdCollection->setGeometry(rect());
}

void QDVCollectionView::reload()
{
    if (!m_qdCollection)
        return;
    // With no pictures the grid ignores touches. The "+" label is a separate widget, so it still
    // works.
    View::setUserInteractionEnabled(m_qdCollection, !m_collectionArr.isEmpty());
    m_qdCollection->reloadData();
    createPlusButton();
}

void QDVCollectionView::createPlusButton()
{
    // Built on the first call only; later calls just place it or hide it.
    if (!m_plusLbl) {
        m_plusLbl = new Label(this);
        m_plusLbl->setText(QStringLiteral("+"));
        m_plusLbl->setFont(Fonts::icon(plusFontSize));
        m_plusLbl->setTextColor(plusGrey);
        m_plusLbl->setTextAlignment(Qt::AlignHCenter);
        m_plusLbl->setBackgroundColor(Qt::white);
        m_plusLbl->setBorder(1, plusGrey);
        View::setUserInteractionEnabled(m_plusLbl, true);
        auto *tap = new TapGesture(m_plusLbl);
        connect(tap, &GestureRecognizer::triggered, this, [this] { PlusAddLable(); });
    }
    const int count = int(m_collectionArr.size());
    // Hidden once nine pictures are present or no row count is set.
    if (count >= maxPictures || m_maxCountInLine <= 0) {
        m_plusLbl->hide();
        return;
    }
    const qreal s = itemSide();
    // Example: 5 pictures with n 4 and side 87.25 gives column 1 and row 1, so the label sits at x
    // = y = 10 + 89.25 = 99.25, less the scroll offset.
    const int column = count % m_maxCountInLine;
    const int row = count / m_maxCountInLine;
    const QPointF offset = m_qdCollection ? m_qdCollection->contentOffset() : QPointF();
    const QRectF cell(inset + column * (s + gap) - offset.x(), inset + row * (s + gap) - offset.y(), s, s);
    // toAlignedRect grows outward over fractional edges. Intersecting with the rounded origin and
    // side trims it back to at most the cell's rounded size.
    m_plusLbl->setGeometry(
        cell.toAlignedRect().intersected(QRect(qRound(cell.x()), qRound(cell.y()), qRound(s), qRound(s))));
    m_plusLbl->show();
    // Raised so it stays above the collection after each reload.
    m_plusLbl->raise();
}

void QDVCollectionView::PlusAddLable()
{
    // When the grid does not handle adding itself, the tap only tells the host.
    if (!m_isClickMyAdd) {
        if (QDVCollectionViewDelegate *receiver = m_qdvDelegate.get())
            receiver->clickAddButton();
        return;
    }
    showSheet();
}

void QDVCollectionView::showSheet()
{
    auto *sheet = new ActionSheet(QString(), QStringLiteral("取消"), QString(),
                                  {QStringLiteral("本地图片"), QStringLiteral("相机")});
    connect(sheet, &ActionSheet::clickedButtonAtIndex, this, [this](ActionSheet *shown, int index) {
        const QString title = shown->buttonTitleAtIndex(index);
        // Without a presenting controller, either choice does nothing.
        if (!m_delegate)
            return;
        if (title == QStringLiteral("本地图片")) {
            auto *albums = new QDPhotoGropViewController;
            albums->setDelegate(this);
            // Limits the picker to the free slots, for example 6 when 3 pictures are already
            // picked.
            albums->setMaxSelectionCount(maxPictures - int(m_collectionArr.size()));
            m_qdPhotoGrop = albums;
            m_delegate->presentViewController(new NavigationController(albums), true);
        } else if (title == QStringLiteral("相机")) {
            auto *picker = new ImagePicker;
            // Falls back to the saved photos album when no camera is available.
            picker->setSourceType(ImagePicker::isSourceTypeAvailable(ImagePicker::SourceType::Camera)
                                      ? ImagePicker::SourceType::Camera
                                      : ImagePicker::SourceType::SavedPhotosAlbum);
            picker->setAllowsEditing(false);
            connect(picker, &ImagePicker::didFinishPicking, this, &QDVCollectionView::imagePickerDidFinish);
            connect(picker, &ImagePicker::didCancel, this,
                    &QDVCollectionView::imagePickerControllerDidCancel);
            m_imagePicker = picker;
            m_delegate->presentViewController(picker, true);
        }
    });
    // Shown over the presenter's view when it is loaded, otherwise over this grid.
    sheet->showInView(m_delegate && m_delegate->isViewLoaded() ? m_delegate->view() : this);
}

void QDVCollectionView::imagePickerDidFinish(const QImage &bitmap,
                                             QImageIOHandler::Transformations orientation)
{
    // The picker is dismissed before the grid changes.
    if (m_delegate)
        m_delegate->dismissViewController(true);
    // The picker's orientation is applied so the stored bitmap is upright.
    const OrientedImage upright = ImageXuanzhuan::fixOrientation(
        OrientedImage{bitmap, OrientedImage::fromTransformations(orientation)});
    // A copy is extended and passed through setCollectionArr, so the height, grid and "+" label
    // all update before the report.
    QList<QDImageModelPtr> pictures = m_collectionArr;
    pictures.append(QDImageModel::MyCommentWithQDImageModelWithImage(upright.bitmap));
    setCollectionArr(pictures);
    report(pictures);
}

void QDVCollectionView::imagePickerControllerDidCancel()
{
    if (m_delegate)
        m_delegate->dismissViewController(true);
}

void QDVCollectionView::didSelectPhotos(const QList<PhotoAsset> &assets)
{
    QList<QDImageModelPtr> pictures = m_collectionArr;
    for (const PhotoAsset &asset : assets)
        pictures.append(QDImageModel::MyCommentWithQDImageModel(asset));
    setCollectionArr(pictures);
    report(pictures);
}

void QDVCollectionView::report(const QList<QDImageModelPtr> &pictures)
{
    if (QDVCollectionViewDelegate *receiver = m_qdvDelegate.get())
        receiver->pictureDidSelect(pictures);
}

// Takes a point in content coordinates and returns the picture index under it, or -1. Example:
// side 87.25 with n 4 and point (100, 50) gives column 2 and row 1 with left edge 99.25, so index
// 1. At x = 98 the point falls between 97.25 and 99.25, a gap.
int QDVCollectionView::collectionIndex(QPointF point) const
{
    const qreal s = itemSide();
    const int n = m_maxCountInLine;
    if (n <= 0 || point.x() < inset || point.y() < inset)
        return -1;
    const int column = int((point.x() - inset) / (s + gap)) + 1;
    const int row = int((point.y() - inset) / (s + gap)) + 1;
    const qreal left = inset + (column - 1) * (s + gap);
    const qreal top = inset + (row - 1) * (s + gap);
    if (!(point.x() > left && point.x() < left + s && point.y() > top && point.y() < top + s))
        return -1; // in a gap
    // A column past n means the point is in the right-hand inset.
    if (column > n)
        return -1;
    const int index = (row - 1) * n + column - 1;
    // Cells after the last picture, the "+" cell among them, give -1.
    return index < m_collectionArr.size() ? index : -1;
}

QPointF QDVCollectionView::collectionCenter(int column, int row) const
{
    const qreal s = itemSide();
    return QPointF(inset + column * (s + gap) + s / 2 - 5, inset + row * (s + gap) + s / 2 - 5);
}

void QDVCollectionView::qdCollectionlongGesture(LongPressGesture *gesture)
{
    const QPointF offset = m_qdCollection->contentOffset();
    // The touch is shifted by the scroll offset into content coordinates, which collectionIndex
    // expects.
    const QPointF finger = gesture->locationInView(m_qdCollection) + offset;
    const int index = collectionIndex(finger);
    const auto floatOver = [this, offset](int at, const QImage &picture) {
        const int n = m_maxCountInLine;
        const QPointF centre = collectionCenter(at % n, at / n) - offset;
        m_chooseView->setImage(QPixmap::fromImage(picture));
        m_chooseView->move((centre - QPointF(m_chooseView->width(), m_chooseView->height()) / 2).toPoint());
        m_chooseView->show();
        m_chooseView->raise();
    };
    // The picture carried is the one stored when the press began, not the one under the finger
    // now.
    const QImage picked = m_selectIndex >= 0 && m_selectIndex < m_collectionArr.size()
                              ? m_collectionArr.at(m_selectIndex)->QDIM_Thumbnail()
                              : QImage();
    switch (gesture->state()) {
    case GestureRecognizer::Began:
        // An index of -1 is stored as well, so a press that began off the pictures never swaps.
        m_selectIndex = index;
        if (index >= 0)
            floatOver(index, m_collectionArr.at(index)->QDIM_Thumbnail());
        break;
    case GestureRecognizer::Changed:
        if (index < 0)
            m_chooseView->hide();
        else
            floatOver(index, picked);
        break;
    case GestureRecognizer::Ended: {
        m_chooseView->hide();
        // Moved out of sight and emptied, so a stale picture cannot reappear.
        m_chooseView->move(
            (outOfSight - QPointF(m_chooseView->width(), m_chooseView->height()) / 2).toPoint());
        m_chooseView->setImage(QPixmap());
        // The swap needs two distinct pictures. The cached viewer views are dropped because they
        // follow the old order.
        if (m_selectIndex >= 0 && index >= 0 && m_selectIndex != index) {
            m_collectionArr.swapItemsAt(m_selectIndex, index);
            m_imageArr.clear();
            reload();
        }
        // Reported on every release, whether or not anything moved.
        report(QList<QDImageModelPtr>(m_collectionArr));
        break;
    }
    case GestureRecognizer::Failed:
        m_chooseView->hide();
        break;
    default:
        break;
    }
}

int QDVCollectionView::numberOfItems(CollectionView *, int)
{
    return int(m_collectionArr.size());
}

CollectionViewCell *QDVCollectionView::cellForItem(CollectionView *collectionView, const IndexPath &indexPath)
{
    auto *cell =
        static_cast<QDVCollectionCell *>(collectionView->dequeueReusableCell(videoCellIdentifier, indexPath));
    // value() gives a null model for an index out of range, which the cell shows as empty.
    cell->setModel(m_collectionArr.value(indexPath.item()));
    return cell;
}

void QDVCollectionView::didSelectItem(CollectionView *, const IndexPath &indexPath)
{
    openViewer(indexPath.item());
}

void QDVCollectionView::openViewer(int index)
{
    if (QDVCollectionViewDelegate *receiver = m_qdvDelegate.get())
        receiver->selectCollectionCell(index);
    // Built once per list and reused until the list changes. Visible cells lend their hidden
    // full-screen view, and other pictures get a hidden stand-alone view.
    if (m_imageArr.isEmpty()) {
        for (int i = 0; i < m_collectionArr.size(); ++i) {
            auto *cell = static_cast<QDVCollectionCell *>(m_qdCollection->cellForItem(IndexPath{0, i}));
            ImageView *view = cell ? cell->QDV_fullScreenImage() : nullptr;
            if (!view) {
                // A cell scrolled out of the view: a stand-alone view carries its picture.
                view = new ImageView(this);
                view->hide();
                view->setImage(QPixmap::fromImage(m_collectionArr.at(i)->QDIM_FullScreenImage()));
            }
            m_imageArr.append(view);
        }
    }
    QList<ImageView *> views;
    // A cached view deleted since it was stored comes through as null.
    for (const QPointer<ImageView> &view : m_imageArr)
        views.append(view.data());
    // The previous viewer manager is scheduled for deletion before a new one takes its place.
    if (m_photoManeger)
        m_photoManeger->deleteLater();
    m_photoManeger = PZPhotoManeger::maneger();
    m_photoManeger->setParent(this);
    m_photoManeger->setDelegate(this);
    m_photoManeger->setMydelegate(this);
    // value() gives null when the index is past the last view.
    m_photoManeger->showLocalPhotoViewer(views, views.value(index));
    m_photoManeger->changePhotoScroll(index);
}

void QDVCollectionView::backSelectBoolArray(const QVariantList &flags, int)
{
    // Missing flags count as true, so the picture is kept. Example: 3 pictures with flags [true,
    // false] keeps pictures 0 and 2.
    QList<QDImageModelPtr> kept;
    for (int i = 0; i < m_collectionArr.size(); ++i) {
        if (flags.value(i, true).toBool())
            kept.append(m_collectionArr.at(i));
    }
    m_collectionArr = kept;
    m_imageArr.clear();
    fitHeight();
    reload();
    report(kept);
}
