/*
 * Provides the delegate share panel as a full-frame view that moves as a whole. Its top part,
 * m_viewBlack, is a tappable dim area, and its bottom part, m_viewShare, holds the title, the
 * platform row, an action row when there are action titles, and the close button. The model
 * supplies lists, colours and texts; fillMissingLists puts defaults in any list that was absent,
 * and the constructor writes the computed cell size back into the model. Cell taps report the
 * index and the ShareCodes code to the delegate without hiding the panel. The close button and dim
 * area call hiddenself, while setVisible slides the view between y = 0 and y = height().
 */
#include "VKShareView.h"

#include "ShareCodes.h"
#include "ShareRow.h"
#include "VKShareCell.h"
#include "platform/kits/Kits.h"
#include "platform/ui/Animations.h"
#include "platform/ui/BoxView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "platform/ui/scroll/CollectionView.h"
#include "platform/ui/scroll/CollectionViewCell.h"

#include <QPropertyAnimation>

VKShareView::VKShareView(const QRect &frame, const VKShareModel &model, QWidget *parent)
    : QWidget(parent), m_vksm(model)
{
    using S = VKShareStyle;
    // This must run before hasActions, so that an absent action list counts as the four default
    // actions.
    fillMissingLists();
    const float W = float(frame.width());
    const float H = float(frame.height());
    const float c = (W - 20) / 4;
    const bool hasActions = m_vksm.arrVKTitles && !m_vksm.arrVKTitles->isEmpty();
    // Example with W = 375: c = 88.75, so P = 377.5 with actions or 248.75 without; the dim area
    // fills the remaining H - P.
    const float P = hasActions ? 2 * c + 200 : c + 160;
    const float t = H - P;

    setGeometry(frame);
    m_viewBlack = new BoxView(QColor::fromRgbF(0, 0, 0, S::dimAlpha), this);
    m_viewBlack->setGeometry(QRectF(0, 0, W, t).toRect());
    // The dim area stays hidden until a show slide finishes, as set in setVisible.
    m_viewBlack->hide();
    auto *dimTap = new TapGesture(m_viewBlack);
    connect(dimTap, &GestureRecognizer::triggered, this, [this] { shareViewClick(); });

    m_vksm.cellWidth = c;
    // makeRow and the cells read these fields, so they are set before any row is made.
    m_vksm.cellHeght = c + 40;

    m_viewShare = new BoxView(m_vksm.backViewColor, this);
    m_viewShare->setGeometry(QRectF(0, t, W, P).toRect());

    m_lblTitle = new Label(m_vksm.title, m_viewShare);
    m_lblTitle->setGeometry(QRectF(15, 20, W - 30, 20).toRect());
    m_lblTitle->setTextColor(m_vksm.titleColor);
    m_lblTitle->setFont(Fonts::system(S::titleFontSize));

    m_collectionViewShare = makeRow(S::platformRowTag, S::rowTop, m_vksm.cellHeght);
    // An action list that is present but empty, as SharePanelHost passes, leaves m_separator and
    // m_collectionViewVK null.
    if (hasActions) {
        m_separator = new BoxView(S::separatorColor(), m_viewShare);
        m_separator->setGeometry(QRectF(0, S::rowTop + m_vksm.cellHeght, W, S::separatorHeight).toRect());
        // The action row starts one point lower and is one point shorter than the platform row.
        m_collectionViewVK = makeRow(S::actionRowTag, S::rowTop + m_vksm.cellHeght + 1, m_vksm.cellHeght - 1);
    }

    m_closeButton = new Button(m_viewShare);
    m_closeButton->setGeometry(QRectF(W / 4, P - S::closeFromBottom, W / 2, S::closeHeight).toRect());
    m_closeButton->setTitle(m_vksm.titleClose);
    m_closeButton->setTitleColor(m_vksm.titleColorBtnClose);
    m_closeButton->setTitleFont(Fonts::system(15));
    m_closeButton->setBackgroundColor(m_vksm.backCloseBtnColor);
    m_closeButton->setCornerRadius(3);
    connect(m_closeButton, &Button::clicked, this, [this] { cancelClick(); });
}

void VKShareView::fillMissingLists()
{
    if (!m_vksm.arrShareTitles) {
        const QList<ShareEntry> platforms = ShareCodes::defaultPlatforms(Kits::share());
        m_vksm.arrShareTitles = ShareCodes::titles(platforms);
        m_vksm.arrShareImages = ShareCodes::images(platforms);
    }
    if (!m_vksm.arrVKTitles) {
        const QList<ShareEntry> actions = ShareCodes::defaultActions(false);
        m_vksm.arrVKTitles = ShareCodes::titles(actions);
        m_vksm.arrVKImages = ShareCodes::images(actions);
    }
}

CollectionView *VKShareView::makeRow(int tag, qreal y, qreal height)
{
    ShareRow::Spec spec;
    spec.tag = tag;
    spec.frame = QRectF(0, y, width(), height);
    // The data source also supplies sizeForItem and insetForSection for these rows.
    spec.itemSize = QSizeF(m_vksm.cellWidth + 1, m_vksm.cellHeght + 1);
    spec.identifier = VKShareStyle::cellIdentifier();
    spec.factory = [] {
        auto *cell = new CollectionViewCell(VKShareStyle::cellIdentifier());
        cell->setHighlightsOnPress(false);
        return cell;
    };
    CollectionView *row = ShareRow::make(m_viewShare, spec, this, this);
    View::setBackgroundColor(row, m_vksm.backViewColor);
    return row;
}

quint64 VKShareView::sdkTypeWithIndex(int index) const
{
    // A missing list or an index out of range gives an empty title, which maps to SMS.
    return ShareCodes::platformCode(m_vksm.arrShareTitles.value_or(QStringList()).value(index));
}

int VKShareView::ssTypeWithIndex(int index) const
{
    return ShareCodes::actionCode(m_vksm.arrVKTitles.value_or(QStringList()).value(index));
}

void VKShareView::moveSelf(qreal y, double seconds, std::function<void()> done, bool seen)
{
    if (m_moveAnimation)
        m_moveAnimation->stop(); // the newest move wins
    // Only y changes; the current x is kept.
    QAbstractAnimation *slide =
        Animations::property(this, "pos", QPoint(x(), int(y)), seconds, QEasingCurve::OutCubic);
    m_moveAnimation =
        seen ? Animations::runTransition(slide, std::move(done)) : Animations::run(slide, std::move(done));
}

void VKShareView::setVisible(bool visible)
{
    // During construction the panel does not exist yet, so the view is just shown or hidden with
    // no slide.
    if (!m_viewShare) { // still being built
        QWidget::setVisible(visible);
        return;
    }
    const bool hidden = !visible;
    if (visible)
        m_leaving = false;
    // The completion may run after close() has deleteLater'd the view, so it checks self before
    // touching the dim area.
    QPointer<VKShareView> self(this);
    moveSelf(
        hidden ? height() : 0, VKShareStyle::showDuration,
        [self, hidden] {
            if (self)
                self->m_viewBlack->setHidden(hidden);
        },
        !hidden);
    QWidget::setVisible(visible);
}

void VKShareView::hiddenself()
{
    m_leaving = true;
    m_viewBlack->hide();
    // The dim area goes at once, then the view slides down and hides itself when the slide ends,
    // which leads back into setVisible(false).
    moveSelf(height(), VKShareStyle::dismissDuration, [this] { setHidden(true); });
}

void VKShareView::cancelClick()
{
    hiddenself();
}

void VKShareView::shareViewClick()
{
    hiddenself();
}

void VKShareView::didRotateFromInterfaceOrientation()
{
    m_currentCellSize = m_collectionViewShare->size();
    // Invalidating the flow layout makes it lay the cells out again.
    m_collectionViewShare->collectionViewLayout()->invalidateLayout();
}

int VKShareView::numberOfItems(CollectionView *collectionView, int)
{
    if (collectionView == m_collectionViewShare)
        return int(m_vksm.arrShareTitles.value_or(QStringList()).size());
    // The null check keeps a panel without an action row from matching a null collectionView.
    if (collectionView && collectionView == m_collectionViewVK)
        return int(m_vksm.arrVKTitles.value_or(QStringList()).size());
    return 0;
}

CollectionViewCell *VKShareView::cellForItem(CollectionView *collectionView, const IndexPath &indexPath)
{
    CollectionViewCell *cell = collectionView->dequeueReusableCell(VKShareStyle::cellIdentifier(), indexPath);
    // Every showing rebuilds the cell's content from the model.
    qDeleteAll(cell->contentView()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
    const bool platform = collectionView == m_collectionViewShare;
    const int i = indexPath.item();
    const QStringList titles =
        (platform ? m_vksm.arrShareTitles : m_vksm.arrVKTitles).value_or(QStringList());
    const QStringList images =
        (platform ? m_vksm.arrShareImages : m_vksm.arrVKImages).value_or(QStringList());
    auto *content = new VKShareCell(cell->contentView());
    // The glyph path is used for the action row; the frame starts at the cell origin at the
    // model's cell size.
    content->modelRefresh(m_vksm, titles.value(i), images.value(i), !platform,
                          QRect(0, 0, int(m_vksm.cellWidth), int(m_vksm.cellHeght)));
    content->show();
    return cell;
}

void VKShareView::didSelectItem(CollectionView *collectionView, const IndexPath &indexPath)
{
    VKShareViewDelegate *receiver = m_delegate.get();
    // Taps are dropped when there is no delegate, or once hiddenself has begun the slide-out,
    // until the panel is shown again.
    if (!receiver || m_leaving)
        return;
    const int i = indexPath.item();
    if (collectionView == m_collectionViewShare)
        receiver->shareClickWithIndex(i, sdkTypeWithIndex(i));
    else if (collectionView && collectionView == m_collectionViewVK)
        receiver->shareClickWithSelfDefiniton(i, ssTypeWithIndex(i));
}

std::optional<QSizeF> VKShareView::sizeForItem(CollectionView *, CollectionViewFlowLayout *,
                                               const IndexPath &)
{
    return QSizeF(m_vksm.cellWidth, m_vksm.cellHeght);
}

std::optional<QMarginsF> VKShareView::insetForSection(CollectionView *, CollectionViewFlowLayout *, int)
{
    return QMarginsF(VKShareStyle::sectionSideInset, 0, VKShareStyle::sectionSideInset, 0);
}
