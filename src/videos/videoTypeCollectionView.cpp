/*
 * Shows a grid of video labels from which the user picks at most three. Labels come from
 * VideoLabelCache when it holds a fresh, non-empty list; otherwise they are requested and the
 * reply passes through the cache. Each entry is a map with an IsSelect flag of "0" or "1". A tap
 * toggles the flag through changeCollectionData, which refuses a fourth pick with an alert.
 * getSelectListData returns the picked entries in list order, and the view serves as the
 * collection's data source and delegate.
 */
#include "videoTypeCollectionView.h"

#include "VideoLabelCache.h"

#include "core/common/CommonHelper.h"
#include "kit/ui/Palette.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/scroll/CollectionViewFlowLayout.h"
#include "platform/util/VariantText.h"

#include <QPalette>
#include <QtDebug>

namespace {
const QString kIsSelect = QStringLiteral("IsSelect");
constexpr int kMostChosen = 3;

bool isSelected(const QVariant &entry)
{
    return VariantText::intValue(entry.toMap().value(kIsSelect)) != 0;
}

void paintWhite(QWidget *widget)
{
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, Qt::white);
    widget->setPalette(palette);
}
} // namespace

videoTypeCollectionCell::videoTypeCollectionCell(const QString &identifier, QWidget *parent)
    : CollectionViewCell(identifier, parent)
{
    m_title = new Label(contentView());
    m_title->setFont(Fonts::system(15));
    m_title->setTextAlignment(Qt::AlignHCenter);
    m_title->setBorder(1, QColor::fromRgbF(0.898f, 0.902f, 0.902f));
    // Cells start in the unselected look until cellForItem sets them.
    changeTitleColor(false);
}

void videoTypeCollectionCell::layoutContentView()
{
    CollectionViewCell::layoutContentView();
    // The bordered label is the cell, as the grid sizes and places it: a third of the width is no
    // whole number of points, and a label rounded up past its cell loses its right border.
    m_title->setGeometry(contentView()->rect());
}

void videoTypeCollectionCell::changeTitleColor(bool selected)
{
    // Selected cells show white text on accent red; the others show grey text on white.
    m_title->setTextColor(selected ? Qt::white : Palette::textGrey);
    m_title->setBackgroundColor(selected ? Palette::accentRed : QColor(Qt::white));
}

videoTypeCollectionView::videoTypeCollectionView(const QRect &frame, QWidget *parent)
    : QWidget(parent), m_requests(new VideoRequests(this))
{
    setGeometry(frame);
    paintWhite(this);
    createVideoCollectionView();
    getListData();
}

videoTypeCollectionView::~videoTypeCollectionView()
{
    delete m_requests; // no label reply reaches a view on its way out
}

void videoTypeCollectionView::createVideoCollectionView()
{
    m_promptLable = new Label(QStringLiteral("最多三项"), this);
    // The prompt takes the top 50 points, and the collection fills the rest below it.
    m_promptLable->setGeometry(0, 0, width(), 50);
    m_promptLable->setTextColor(Palette::barGrey);
    m_promptLable->setFont(Fonts::system(15));
    m_promptLable->setTextAlignment(Qt::AlignHCenter);

    auto *layout = new CollectionViewFlowLayout;
    // Three items fit in a row: the 30 is two 5-point insets plus two 10-point gaps. At a width of
    // 375, each item is 115 wide.
    layout->setItemSize(QSizeF((width() - 20 - 10) / 3.0, 30));
    layout->setMinimumLineSpacing(5);
    layout->setMinimumInteritemSpacing(10);
    layout->setSectionInset(QMarginsF(5, 10, 5, 10));
    m_videoTypeCollection = new CollectionView(layout, this);
    m_videoTypeCollection->setGeometry(0, 50, width(), height() - 50);
    paintWhite(m_videoTypeCollection);
    m_videoTypeCollection->registerCellClass<videoTypeCollectionCell>(
        videoTypeCollectionCell::reuseIdentifier());
    m_videoTypeCollection->setDataSource(this);
    m_videoTypeCollection->setDelegate(this);
}

void videoTypeCollectionView::getListData()
{
    // A cached list is used only when it exists and is not empty; otherwise the labels are
    // requested.
    if (const std::optional<QVariantList> labels = VideoLabelCache::freshLabels();
        labels && !labels->isEmpty()) {
        changeTypeListArr(*labels);
        return;
    }
    m_requests->labels([this](const VideoRequests::LabelsResult &result) {
        // Without a reply, the failure is only logged and the list stays as it was.
        if (!result.replied) {
            qDebug().noquote() << QStringLiteral("请求失败");
            return;
        }
        // A reply that does not count as success is ignored without an alert.
        if (!result.succeeded())
            return;
        // When the cache cannot take the payload, the user gets a retry alert.
        const std::optional<QVariantList> labels = VideoLabelCache::takeReply(result.payload);
        if (!labels) {
            CommonHelper::showAlertWithMsg(QStringLiteral("加载失败，请在好网络环境下重试"), 1);
            return;
        }
        changeTypeListArr(*labels);
    });
}

void videoTypeCollectionView::changeTypeListArr(const QVariantList &labels)
{
    // The whole list is replaced, and every entry starts unselected, so earlier picks are lost on
    // reload.
    m_typeListArr.clear();
    for (const QVariant &label : labels) {
        QVariantMap entry = VariantText::normalised(label).toMap();
        entry.insert(kIsSelect, QStringLiteral("0"));
        m_typeListArr.append(entry);
    }
    m_videoTypeCollection->reloadData();
}

QVariantList videoTypeCollectionView::getSelectListData() const
{
    QVariantList chosen;
    // Even if more than three entries are flagged, only the first three in list order are
    // returned.
    for (const QVariant &entry : m_typeListArr)
        if (isSelected(entry) && chosen.size() < kMostChosen)
            chosen.append(entry);
    return chosen;
}

void videoTypeCollectionView::changeCollectionData(int row)
{
    // A row outside the list is ignored.
    if (row < 0 || row >= m_typeListArr.size())
        return;
    const bool wasSelected = isSelected(m_typeListArr.at(row));
    if (!wasSelected) {
        // Picks are counted only when adding one, so unselecting always works. With three picked,
        // tapping a fourth shows the alert and changes nothing.
        const auto chosen = std::count_if(m_typeListArr.cbegin(), m_typeListArr.cend(), isSelected);
        if (chosen >= kMostChosen) {
            CommonHelper::showAlertWithMsg(QStringLiteral("最多选择三项"), 1);
            return;
        }
    }
    QVariantMap entry = m_typeListArr.at(row).toMap();
    entry.insert(kIsSelect, wasSelected ? QStringLiteral("0") : QStringLiteral("1"));
    m_typeListArr[row] = entry;
    // Only the tapped item reloads, in section 0.
    m_videoTypeCollection->reloadItems({IndexPath{0, row}});
}

int videoTypeCollectionView::numberOfItems(CollectionView *, int)
{
    return int(m_typeListArr.size());
}

CollectionViewCell *videoTypeCollectionView::cellForItem(CollectionView *collectionView,
                                                         const IndexPath &indexPath)
{
    auto *cell = static_cast<videoTypeCollectionCell *>(
        collectionView->dequeueReusableCell(videoTypeCollectionCell::reuseIdentifier(), indexPath));
    // value() gives an empty variant for a missing row, so such a cell gets an empty, unselected
    // title.
    const QVariant entry = m_typeListArr.value(indexPath.row);
    cell->title()->setText(VariantText::text(entry.toMap().value(QStringLiteral("Name"))));
    cell->changeTitleColor(isSelected(entry));
    return cell;
}

void videoTypeCollectionView::didSelectItem(CollectionView *, const IndexPath &indexPath)
{
    changeCollectionData(indexPath.row);
}
