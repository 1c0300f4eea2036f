/*
 * Runs the signed-in user's album screen, with m_photos as the list that the grid count, the
 * cells, the browser and deletion all read by index. The constructor asks for the first page of
 * photos, and viewDidLoad builds the grid and then checks the album right. Uploading goes from
 * startUpload's sheet to sourceChosen, then PersonalPictureSource picks and crops, saveImage
 * writes a JPEG to uploadPath and sends it, and uploadAnswered reloads the list on success. A long
 * press opens a delete sheet; the photo leaves m_photos before the delete request is sent.
 */
#include "PersonalPhotoAlbum.h"

#include "PersonalPhotoCell.h"
#include "PersonalPictureSource.h"

#include "core/common/CommonHelper.h"
#include "kit/form/RoundImageView.h"
#include "kit/ui/QDAlerterView.h"
#include "net/session/AccountRights.h"
#include "net/session/WriteHelper.h"
#include "platform/photos/PhotoBrowser.h"
#include "platform/services/AppPaths.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"
#include "platform/ui/scroll/CollectionView.h"
#include "platform/util/VariantText.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QPointer>

namespace {
// Tags that NavButtonClick uses to tell the back and upload bar buttons apart, and the tag of the
// upload sheet.
constexpr int kAlbumLeftTag = 110;
constexpr int kAlbumRightTag = 112;
constexpr int kAlbumSheetTag = 125;
// Reuse name shared by the cell registration in viewDidLoad and the dequeue in cellForItem; the
// two must match.
const QString kAlbumCell = QStringLiteral("albumPhoto");

QString albumText(const QVariant &value)
{
    return VariantText::text(value);
}
} // namespace

PersonalPhotoAlbum::PersonalPhotoAlbum(QObject *parent)
    : MasterForMyController(parent), m_requests(new PersonalRequests(this))
{
    setTitle(Style::titleText);
    // Asked before the view exists, so the reply can arrive before m_grid is made; the reply
    // handler checks m_grid, and viewDidLoad's grid reads m_photos as filled by then.
    loadPhotos();
}

std::optional<QString> PersonalPhotoAlbum::viewer()
{
    // Empty when no user is signed in; every caller then returns without sending.
    return WriteHelper::getUserIDWithCurrentLoginer(QStringLiteral("0"));
}

QString PersonalPhotoAlbum::uploadPath()
{
    // One fixed file: saveImage removes it before each save, so it only ever holds the latest
    // picture.
    return AppPaths::documents() + QStringLiteral("/xiangpian.jpg");
}

void PersonalPhotoAlbum::viewDidLoad()
{
    MasterForMyController::viewDidLoad();
    SetNavStateTitle(Style::titleText, Style::title, QColor(), QStringLiteral("<"), Style::barButtons,
                     QColor(), Style::upload, Style::barButtons, QColor(), false);
    const QRect bounds = view()->rect();
    // For example, a 350-wide view gives 100-point squares: the grid is 330 wide, 320 inside the
    // 5-point insets, so three fit in a row with 20 points left between them.
    const qreal side = bounds.width() / Style::itemDivisor;
    m_layout = new CollectionViewFlowLayout;
    m_layout->setItemSize(QSizeF(side, side));
    m_layout->setMinimumInteritemSpacing(0);
    m_layout->setMinimumLineSpacing(Style::lineSpacing);
    m_layout->setSectionInset(QMarginsF(Style::inset, Style::inset, Style::inset, Style::inset));
    m_grid = new CollectionView(m_layout, view());
    m_grid->setGeometry(10, 20, bounds.width() - 20, bounds.height() - 133);
    m_grid->setPagingEnabled(false);
    m_grid->setShowsHorizontalScrollIndicator(false);
    View::setBackgroundColor(m_grid, View::backgroundColor(view()));
    m_grid->registerCellClass<PersonalPhotoCell>(kAlbumCell);
    m_grid->setDataSource(this);
    m_grid->setDelegate(this);
    m_grid->show();
    auto *press = new LongPressGesture(m_grid);
    press->setMinimumPressDuration(Style::deletePressSeconds);
    // Only the Began state acts, so one held press opens one sheet rather than one per movement.
    connect(press, &GestureRecognizer::triggered, this, [this](GestureRecognizer *recognizer) {
        if (recognizer->state() == GestureRecognizer::Began)
            pressedAt(recognizer->locationInView(m_grid) + m_grid->contentOffset());
    });
    // Run once the grid exists; when the album is locked, a toast shows and the screen pops
    // itself.
    applyLevelGate();
}

void PersonalPhotoAlbum::applyLevelGate()
{
    // Kept even when locked; startUpload reads its "CanDoCount".
    m_right = AccountRights::AccountPermissions(albumRight());
    const AccountRights::Gate gate = AccountRights::gate(albumRight());
    if (gate.isUnLock)
        return;
    QDAlerterView::alerterTitle(QStringLiteral("提示"), AccountRights::lockedMessage(gate.unLockNeedLevel),
                                Style::shortToastSeconds);
    if (NavigationController *nav = navigationController())
        nav->popViewController(true);
}

void PersonalPhotoAlbum::loadPhotos()
{
    const std::optional<QString> user = viewer();
    if (!user)
        return;
    // Always page 1 with listSize items; the reply is cut to the same listSize.
    const QVariantMap paging{{QStringLiteral("PageIndex"), QStringLiteral("1")},
                             {QStringLiteral("ShowIndexNum"), QString::number(Style::listSize)}};
    m_requests->albumPage(*user, paging, [this](const PersonalRequests::PhotoPageResult &result) {
        // No reply shows the load toast. A failing code or a missing or empty list leaves m_photos
        // as it was, with no message.
        if (!result.replied) {
            CommonHelper::showAlertWithMsg(Style::loadFailed, Style::toastSeconds);
            return;
        }
        if (!result.succeeded() || !result.payload || result.payload->isEmpty())
            return;
        // mid caps the list at 99 even if the server sends more.
        m_photos = result.payload->mid(0, Style::listSize);
        if (m_grid)
            m_grid->reloadData();
    });
}

void PersonalPhotoAlbum::NavButtonClick(Button *sender)
{
    if (!sender)
        return;
    if (sender->tag() == kAlbumLeftTag) {
        if (NavigationController *nav = navigationController())
            nav->popViewController(true);
    } else if (sender->tag() == kAlbumRightTag) {
        startUpload();
    }
}

void PersonalPhotoAlbum::startUpload()
{
    // The count comes from the right that applyLevelGate stored; a missing right reads as 0.
    const int canDo = m_right ? m_right->value(QStringLiteral("CanDoCount")).toInt() : 0;
    // The right's count is compared for equality, as the server's rule has it.
    if (canDo == m_photos.size()) {
        CommonHelper::showAlertWithMsg(Style::full, Style::shortToastSeconds);
        return;
    }
    const bool camera = ImagePicker::isSourceTypeAvailable(ImagePicker::SourceType::Camera);
    // The sheet's button order fixes the index mapping in sourceChosen.
    const QStringList others = camera ? QStringList{"相册", "拍照"} : QStringList{"相册"};
    auto *sheet = new ActionSheet(QStringLiteral("上传图片"), QStringLiteral("取消"), QString(), others);
    sheet->setTag(kAlbumSheetTag);
    connect(sheet, &ActionSheet::clickedButtonAtIndex, this,
            [this, camera](ActionSheet *, int index) { sourceChosen(index, camera); });
    sheet->showInView(view());
}

void PersonalPhotoAlbum::sourceChosen(int index, bool camera)
{
    std::optional<ImagePicker::SourceType> source;
    // With a camera, index 0 is the library and 1 the camera; without one, index 0 is the saved
    // photos album. Any other index, such as cancel, picks nothing.
    if (camera && index == 0)
        source = ImagePicker::SourceType::PhotoLibrary;
    else if (camera && index == 1)
        source = ImagePicker::SourceType::Camera;
    else if (!camera && index == 0)
        source = ImagePicker::SourceType::SavedPhotosAlbum;
    if (!source)
        return;
    // Picking and cropping can outlast this screen; the QPointer drops the cut picture once the
    // screen is gone.
    const QPointer<PersonalPhotoAlbum> self(this);
    PersonalPictureSource::pickAndCrop(this, *source, [self](const QImage &cut) {
        if (self)
            self->saveImage(cut, uploadPath());
    });
}

void PersonalPhotoAlbum::saveImage(const QImage &picture, const QString &path)
{
    const std::optional<QString> user = viewer();
    // The folder is made if missing, and the old file is removed. With no user or a failed save,
    // nothing is sent.
    QDir().mkpath(AppPaths::documents());
    QFile::remove(path);
    if (!user || !picture.save(path, "JPEG", Style::jpegQuality))
        return;
    m_requests->uploadPhoto(*user, path,
                            [this](const PersonalRequests::UploadResult &result) { uploadAnswered(result); });
}

void PersonalPhotoAlbum::uploadAnswered(const PersonalRequests::UploadResult &result)
{
    if (!result.replied) {
        CommonHelper::showAlertWithMsg(Style::requestFailed, Style::failedToastSeconds);
        return;
    }
    // Server codes mapped to toasts; a failing reply with any other code shows nothing.
    static const QHash<QString, QString> refusals{
        {QStringLiteral("11001"), QStringLiteral("该功能未解锁")},
        {QStringLiteral("11005"), QStringLiteral("已达到最大上传数量")},
        {QStringLiteral("10012"), QStringLiteral("上传内容非图片")},
        {QStringLiteral("10008"), Style::replyFailed},
    };
    // Success with a non-empty Value reloads the list so the new photo appears; success with an
    // empty Value shows the reply-failed toast instead.
    if (result.succeeded()) {
        if (result.payload)
            loadPhotos();
        else
            CommonHelper::showAlertWithMsg(Style::replyFailed, Style::toastSeconds);
        return;
    }
    if (refusals.contains(result.code))
        CommonHelper::showAlertWithMsg(refusals.value(result.code), Style::toastSeconds);
}

void PersonalPhotoAlbum::pressedAt(QPointF gridPoint)
{
    const std::optional<IndexPath> item = m_grid->indexPathForItemAtPoint(gridPoint);
    // A press on empty space, or on an item past m_photos, opens nothing.
    if (!item || item->item() >= m_photos.size())
        return;
    auto *sheet = new ActionSheet(QStringLiteral("删除照片"), QStringLiteral("取消"), QString(),
                                  {QStringLiteral("删除")});
    // The photo's ID is captured, not its index, because m_photos can be reloaded before the user
    // answers the sheet.
    const QString photoAlID = albumText(m_photos.at(item->item()).toMap().value(QStringLiteral("PhotoAlID")));
    connect(sheet, &ActionSheet::clickedButtonAtIndex, this, [this, photoAlID](ActionSheet *, int index) {
        // Index 0 is the single delete button; cancel does nothing.
        if (index != 0)
            return;
        // The photo leaves the grid at once; the server's answer is only logged.
        for (int i = 0; i < m_photos.size(); ++i) {
            if (albumText(m_photos.at(i).toMap().value(QStringLiteral("PhotoAlID"))) == photoAlID) {
                m_photos.removeAt(i);
                break;
            }
        }
        m_grid->reloadData();
        deletePhotoWithPhotoAlID(photoAlID);
    });
    sheet->showInView(view());
}

void PersonalPhotoAlbum::deletePhotoWithPhotoAlID(const QString &photoAlID)
{
    const std::optional<QString> user = viewer();
    if (!user)
        return;
    // The reply does not touch the grid, so a refused delete leaves the photo hidden until the
    // next load.
    m_requests->deletePhoto(*user, photoAlID, [](const PersonalRequests::RecordResult &result) {
        if (!result.replied)
            qInfo().noquote() << QStringLiteral("照片删除失败:%1").arg(result.failure);
        else if (result.succeeded())
            qInfo().noquote() << QStringLiteral("照片删除成功");
        else
            qInfo().noquote() << QStringLiteral("照片删除失败");
    });
}

int PersonalPhotoAlbum::numberOfItems(CollectionView *, int)
{
    return int(m_photos.size());
}

CollectionViewCell *PersonalPhotoAlbum::cellForItem(CollectionView *collectionView,
                                                    const IndexPath &indexPath)
{
    // The static_cast holds because kAlbumCell is registered only with PersonalPhotoCell.
    auto *cell = static_cast<PersonalPhotoCell *>(collectionView->dequeueReusableCell(kAlbumCell, indexPath));
    // value() gives an empty variant past the end, so the cell gets an empty address rather than a
    // crash.
    const QVariantMap photo = m_photos.value(indexPath.item()).toMap();
    // The row becomes the picture view's tag.
    cell->setAddress(albumText(photo.value(QStringLiteral("Path"))), indexPath.item());
    return cell;
}

void PersonalPhotoAlbum::didSelectItem(CollectionView *collectionView, const IndexPath &indexPath)
{
    // The lift that ends a long press is the press's, not a tap.
    if (GestureRecognizer::touchRecognizedWithin(m_grid))
        return;
    // The browser shows each photo's "ThumPath" while the grid cells show "Path", and it opens at
    // the tapped item.
    PhotoBrowser::present(
        this, PersonalPhotoCell::browserItems(collectionView, m_photos, QStringLiteral("ThumPath")),
        indexPath.item());
}
