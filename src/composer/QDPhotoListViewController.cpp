/*
 * Runs one album's photo grid: it loads the album's assets and shows them four to a row above a
 * fixed confirm bar. Ticks are tracked in three pieces kept in step: a flag per asset, the ticked
 * assets in tick order, and their count. Every tap goes through toggle, which enforces the limit
 * read from the album list and refreshes the bar's title. Confirming passes the ticked assets to
 * the album list's delegate and dismisses the whole picker; cancelling only dismisses.
 */
#include "QDPhotoListViewController.h"

#include "FixedGridLayout.h"
#include "QDPhotoCollectionCell.h"
#include "QDPhotoGropViewController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/SystemPalette.h"
#include "platform/ui/View.h"
#include "platform/ui/scroll/CollectionView.h"

#include <QLinearGradient>
#include <QPainter>

namespace {
constexpr int shadowHeight = 3;

// Black at 0.2 fading out upwards, one point above the bar.
class BarShadow : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // The gradient runs from the bottom edge to the top, so the 0.2 black sits against the bar
        // and fades out above it.
        QLinearGradient fade(0, height(), 0, 0);
        fade.setColorAt(0, QColor(0, 0, 0, 51));
        fade.setColorAt(1, QColor(0, 0, 0, 0));
        painter.fillRect(rect(), fade);
    }
};

const QString photoCellIdentifier = QStringLiteral("QDPhotoCollectionCell");
const QColor disabledTitle(0x99, 0x99, 0x99);
} // namespace

QDPhotoListViewController::QDPhotoListViewController(QObject *parent) : ViewController(parent) {}

CollectionView *QDPhotoListViewController::collectionView()
{
    if (!m_collectionView) {
        // Four columns with three 2-point gaps use 6 points, so on a 320-wide view each square is
        // 78.5.
        const qreal side = (view()->width() - 6) / 4.0;
        auto *layout = new FixedGridLayout(4, QSizeF(side, side), gap, QMarginsF());
        m_collectionView = new CollectionView(layout, view());
        View::setBackgroundColor(m_collectionView, Qt::white);
        m_collectionView->registerCellClass<QDPhotoCollectionCell>(photoCellIdentifier);
        m_collectionView->setDataSource(this);
        m_collectionView->setDelegate(this);
        m_collectionView->show();
    }
    return m_collectionView;
}

Button *QDPhotoListViewController::finishButton()
{
    if (!m_finishButton) {
        m_finishButton = new Button(view());
        View::setBackgroundColor(m_finishButton, Qt::white);
        m_finishButton->setTitleFont(Fonts::system(15));
        // The bar's shadow falls upwards over the grid: painted, not a graphics effect, which
        // would render the bar offscreen on every frame.
        m_barShadow = new BarShadow(view());
        m_barShadow->show();
        connect(m_finishButton, &Button::clicked, this, [this] { clickFinish(); });
        m_finishButton->show();
    }
    return m_finishButton;
}

void QDPhotoListViewController::viewDidLoad()
{
    View::setBackgroundColor(view(), Qt::white);
    auto *cancel = new Button;
    cancel->setTitle(QStringLiteral("取消"));
    cancel->setTitleFont(Fonts::system(16));
    cancel->setTitleColor(SystemPalette::systemBlue);
    cancel->resize(50, 30);
    connect(cancel, &Button::clicked, this, [this] { clickCancel(); });
    navigationItem()->setRightBarButtonItem(cancel);
    m_selectedCount = 0;
    m_isChoose = false;
    // Lays out once here, so the grid, bar and shadow exist and have frames before getAllPhoto
    // reloads.
    viewDidLayoutSubviews();
    updateFinishButton();
    getAllPhoto();
}

void QDPhotoListViewController::viewDidLayoutSubviews()
{
    const QRect bounds = view()->rect();
    collectionView()->setGeometry(0, 0, bounds.width(), int(bounds.height() - barHeight));
    // The item side is recomputed from the current width, because the grid may have been built
    // while the view had another size; it is set only when it differs.
    if (auto *layout = dynamic_cast<FixedGridLayout *>(collectionView()->collectionViewLayout())) {
        const qreal side = (bounds.width() - 6) / 4.0;
        if (layout->itemSize() != QSizeF(side, side))
            layout->setItemSize(QSizeF(side, side));
    }
    finishButton()->setGeometry(0, int(bounds.height() - barHeight), bounds.width(), int(barHeight));
    finishButton()->raise();
    m_barShadow->setGeometry(0, int(bounds.height() - barHeight) - shadowHeight, bounds.width(),
                             shadowHeight);
    // The shadow overlaps the bottom 3 points of the grid, so it must let taps through to the
    // photos beneath.
    m_barShadow->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_barShadow->raise();
}

void QDPhotoListViewController::getAllPhoto()
{
    m_assetList = PhotoLibrary::shared().assets(m_group, true);
    // One false flag per asset, indexed the same way as m_assetList.
    m_selectedFalgList = QList<bool>(m_assetList.size(), false);
    collectionView()->reloadData();
    // Scrolls to the last photo; skipped for an empty album, where the index would be -1.
    if (!m_assetList.isEmpty())
        collectionView()->scrollToItem(IndexPath{0, int(m_assetList.size()) - 1}, true);
}

int QDPhotoListViewController::numberOfItems(CollectionView *, int)
{
    return int(m_assetList.size());
}

CollectionViewCell *QDPhotoListViewController::cellForItem(CollectionView *collectionView,
                                                           const IndexPath &indexPath)
{
    auto *cell =
        static_cast<QDPhotoCollectionCell *>(collectionView->dequeueReusableCell(photoCellIdentifier, indexPath));
    cell->setAsset(m_assetList.value(indexPath.item()));
    cell->setChosen(m_selectedFalgList.value(indexPath.item()));
    return cell;
}

void QDPhotoListViewController::didSelectItem(CollectionView *, const IndexPath &indexPath)
{
    toggle(indexPath.item());
}

void QDPhotoListViewController::toggle(int index)
{
    if (index < 0 || index >= m_assetList.size())
        return;
    const PhotoAsset asset = m_assetList.at(index);
    // Null when the item is off screen; the flag still changes, and cellForItem applies it when
    // the item is shown again.
    auto *cell = static_cast<QDPhotoCollectionCell *>(collectionView()->cellForItem(IndexPath{0, index}));
    const bool on = !m_selectedFalgList.at(index);
    m_selectedFalgList[index] = on;
    if (cell)
        cell->setChosen(on);
    if (on) {
        m_selectedAssets.append(asset);
        ++m_selectedCount;
    } else {
        m_selectedAssets.removeOne(asset);
        --m_selectedCount;
    }
    // Without the album list the limit is 0, so every tick is undone.
    const int limit = m_gropVC ? m_gropVC->maxSelectionCount() : 0;
    // The tick is applied first and undone here. Example with a limit of 9: the tenth tick raises
    // the count to 10 and is rolled back to 9, and the alert prints the count after the undo, so
    // it names 9.
    if (on && m_selectedCount > limit) {
        if (cell)
            cell->setChosen(false);
        --m_selectedCount;
        m_selectedAssets.removeOne(asset);
        m_selectedFalgList[index] = false;
        (new AlertView(QString(), QStringLiteral("最多选择%1张图片").arg(m_selectedCount),
                       QStringLiteral("确定")))
            ->show();
        // Returns before updateFinishButton because the state is back to what the bar already
        // shows.
        return;
    }
    updateFinishButton();
}

void QDPhotoListViewController::updateFinishButton()
{
    Button *button = finishButton();
    // With nothing ticked the bar is greyed and disabled, so a tap cannot confirm an empty
    // selection.
    if (m_selectedCount > 0) {
        button->setTitle(QStringLiteral("确定选择(%1张)").arg(m_selectedCount));
        button->setTitleColor(Qt::black);
        button->setEnabled(true);
    } else {
        button->setTitle(QStringLiteral("确定选择"));
        button->setTitleColor(disabledTitle);
        button->setEnabled(false);
    }
}

void QDPhotoListViewController::dismissPicker()
{
    // When there is a navigation controller, dismisses it, closing the whole picker including the
    // album list.
    if (NavigationController *navigation = navigationController())
        navigation->dismissViewController(true);
    else
        dismissViewController(true);
}

void QDPhotoListViewController::clickChoose()
{
    dismissPicker();
}

void QDPhotoListViewController::clickCancel()
{
    dismissPicker();
}

void QDPhotoListViewController::clickFinish()
{
    // The album list is held through a QPointer, so if it has been destroyed the selection is
    // dropped and the picker still closes.
    if (m_gropVC) {
        if (QDPhotoGropViewControllerDelegate *receiver = m_gropVC->delegate())
            receiver->didSelectPhotos(m_selectedAssets);
    }
    dismissPicker();
}
