/*
 * A block of the circle introduction page, built as one of two kinds: a description, or a member
 * row over a horizontal strip of heads. Its height follows the bottom of its last child, the
 * description label or the strip, and `heightChanged` tells the page when that moves. Until
 * `jianJieChengYuan` brings a non-empty list, the strip shows seven blank models. The view serves
 * as the strip's data source and delegate, and a head tap pushes the member's home page onto the
 * delegate's navigation stack.
 */
#include "QDBriefIntroductionView.h"

#include "BriefIntroductionCell.h"

#include "core/base/PublicController.h"
#include "core/shell/DrawerScreens.h"
#include "kit/ui/Palette.h"
#include "kit/ui/QDLeftRightStrButton.h"
#include "kit/util/StringFrame.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/scroll/CollectionViewFlowLayout.h"

#include <QPixmap>
#include <QtMath>

namespace {
const QString kBriefCell = QStringLiteral("cell");
}

QDBriefIntroductionView::QDBriefIntroductionView(const QRect &frame, int briefType, QWidget *parent)
    : BoxView(Qt::white, parent), m_type(briefType), m_unit(ScreenMetrics::W() / 12)
{
    setGeometry(frame);
    // The children have to exist before the title and frame calls below, which read them.
    createQDBriefIntroductionViewType(briefType);
    if (m_type == Description) {
        setTitleString(QStringLiteral("本圈简介"));
        setBriefIntroductionString(QString());
    } else {
        setTitleString(QString());
    }
    // For kind 0 the block ends at the bottom of the empty 20-high description label. For kind 1
    // it ends at the strip's bottom.
    changeSelfFrame();
    // One blank model fills all seven slots.
    const auto blank = BriefIntroductionModel::BFDataModelWithDict(
        {{QStringLiteral("Name"), QString()}, {QStringLiteral("imageUrl"), QString()}});
    for (int i = 0; i < placeholderCount; ++i)
        m_members << blank;
    // Only kind 1 has a strip.
    if (m_strip)
        m_strip->reloadData();
}

void QDBriefIntroductionView::createQDBriefIntroductionViewType(int type)
{
    const qreal w = width();
    if (type == Description) {
        m_title = new Label(this);
        m_title->setFont(Fonts::system(15));
        m_title->setTextColor(Palette::barGrey);
        // The title takes the left half of the row, less 15 on each side.
        m_title->setGeometry(QRectF(15, 0, w / 2 - 30, m_unit).toRect());
    } else {
        m_row = new QDLeftRightStrButton(this);
        m_row->setGeometry(QRectF(0, 0, w, m_unit).toRect());
        m_row->setLeftWidthProportion(1.0 / 3, 2.0 / 3, 15, 10);
        // A 2×2 grey pixmap serves as the row's pressed background.
        QPixmap pressed(2, 2);
        pressed.fill(QColor::fromRgbF(0.898f, 0.902f, 0.902f));
        m_row->setBackgroundImage(pressed, Button::Highlighted);
        m_row->rightLable()->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_row->rightLable()->setFont(Fonts::system(15));
        m_row->rightLable()->setText(QStringLiteral(">"));
        connect(m_row, &Button::clicked, this, [this] {
            if (auto *d = m_delegate.get())
                d->memeberClick();
        });
    }
    m_line = new BoxView(Palette::barGrey, this);
    // The separator sits just under the heading row, inset 5 on each side. The adjust adds a pixel
    // of height to the rounded rectangle.
    m_line->setGeometry(QRectF(5, m_unit, w - 10, 0.5).toRect().adjusted(0, 0, 0, 1));
    if (type == Description) {
        m_description = new Label(this);
        m_description->setFont(Fonts::system(15));
        m_description->setTextColor(Palette::textGrey);
        // Zero lines lets the description wrap onto as many lines as its height allows.
        m_description->setNumberOfLines(0);
        m_description->setGeometry(QRectF(15, m_unit + 1, w - 30, 20).toRect());
        return;
    }
    // Four heads fit across the width. The 50 taken off is two 10-point side insets plus three
    // 10-point gaps, so a 375-wide screen gives heads of 81.25.
    const qreal side = (w - 50) / 4;
    auto *layout = new CollectionViewFlowLayout;
    layout->setScrollDirection(Qt::Horizontal);
    layout->setItemSize(QSizeF(side, side));
    layout->setMinimumInteritemSpacing(0);
    layout->setMinimumLineSpacing(10);
    layout->setSectionInset(QMarginsF(10, 0, 10, 0));
    m_strip = new CollectionView(layout, this);
    // The strip starts one point under the separator and leaves 20 points under the heads.
    m_strip->setGeometry(QRectF(0, m_unit + 1, w, side + 20).toRect());
    m_strip->setShowsHorizontalScrollIndicator(false);
    View::setBackgroundColor(m_strip, Qt::white);
    m_strip->registerCellClass<BriefIntroductionCell>(kBriefCell);
    m_strip->setDataSource(this);
    m_strip->setDelegate(this);
}

void QDBriefIntroductionView::changeSelfFrame()
{
    // The child that ends the block depends on the kind.
    const QWidget *last = m_type == Description ? static_cast<QWidget *>(m_description) : m_strip;
    // `bottom()` is y + height − 1, so adding 1 gives the child's lower edge.
    const int bottom = last->geometry().bottom() + 1;
    // The block resizes and signals only when its height really changes.
    if (bottom != height()) {
        resize(width(), bottom);
        emit heightChanged();
    }
}

void QDBriefIntroductionView::setTitleString(const QString &title)
{
    // Kind 0 has only the title label and kind 1 only the row, so just one of these applies.
    if (m_title)
        m_title->setText(title);
    if (m_row)
        m_row->leftLable()->setText(title);
}

void QDBriefIntroductionView::setBriefIntroductionString(const QString &text)
{
    if (m_type != Description)
        return;
    // The 10000 height bound leaves the measured text effectively uncapped. A measured 37.4
    // becomes a 58-high label (38 plus 20 padding).
    const QSizeF measured =
        StringFrame::boundingRectWithSizeOne(text, QSizeF(width() - 30, 10000), Fonts::system(15));
    m_description->setGeometry(QRectF(15, m_unit + 1, width() - 30, qCeil(measured.height()) + 20).toRect());
    m_description->setText(text);
    // A description longer than the block grows it; the page moves the rows below.
    if (m_description->geometry().bottom() + 1 > height())
        changeSelfFrame();
}

void QDBriefIntroductionView::jianJieChengYuan(const QString &description, const QString &title,
                                               const BriefIntroductionModelList &members)
{
    if (m_type == Description)
        setBriefIntroductionString(description);
    else
        setTitleString(title);
    // An empty list keeps the current members, placeholders included.
    if (!members.isEmpty())
        m_members = members;
    if (m_strip)
        m_strip->reloadData();
}

int QDBriefIntroductionView::numberOfItems(CollectionView *, int)
{
    return int(m_members.size());
}

CollectionViewCell *QDBriefIntroductionView::cellForItem(CollectionView *collectionView,
                                                         const IndexPath &indexPath)
{
    // The cast relies on `BriefIntroductionCell` being the class registered for `kBriefCell`.
    auto *cell = static_cast<BriefIntroductionCell *>(collectionView->dequeueReusableCell(kBriefCell, indexPath));
    // An out-of-range row yields a null model, which the cell shows as an empty head and name.
    cell->setBFModel(m_members.value(indexPath.row));
    return cell;
}

void QDBriefIntroductionView::didSelectItem(CollectionView *, const IndexPath &indexPath)
{
    const auto member = m_members.value(indexPath.row);
    // The delegate must also be a `ViewController` with a navigation stack, and a home page maker
    // must exist. Otherwise the tap does nothing.
    auto *screen = dynamic_cast<ViewController *>(m_delegate.get());
    const auto &maker = DrawerScreens::shared().personalHome;
    if (!member || !screen || !maker || !screen->navigationController())
        return;
    screen->navigationController()->pushViewController(maker(member->BF_ID, member->BF_UserName), true);
}
