/*
 * Builds a bottom share sheet over a dimmed backdrop: paintEvent dims the whole view, while
 * m_showBackView holds the title, the platform row, the optional action row and the cancel button,
 * and slides between the view's bottom edge and height() - m_backHeight. Both rows are
 * CollectionViews made by ShareRow with this object as data source and delegate, filled from four
 * index-aligned string lists (defaults from ShareCodes, or the caller's through the setters). A
 * cell tap maps its index to a code through ShareCodes, runs the matching block, then slides the
 * panel out. m_leaving ignores further taps from then until setVisible(true). All cell titles of
 * both rows share one font from ShareTitleFit, so changing one row's titles can require reloading
 * the other.
 */
#include "QDShareView.h"

#include "QDShareCell.h"
#include "ShareCodes.h"
#include "ShareRow.h"
#include "ShareTitleFit.h"
#include "platform/kits/Kits.h"
#include "platform/ui/Animations.h"
#include "platform/ui/BoxView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/View.h"
#include "platform/ui/scroll/CollectionView.h"

#include <QPainter>
#include <QPropertyAnimation>

namespace {
const QString shareCellId = QStringLiteral("shareCell");
const QString functionCellId = QStringLiteral("functionCell");
} // namespace

QDShareView::QDShareView(const QRect &frame, bool showTitle, bool showFunction, QWidget *parent)
    : QWidget(parent), m_isShowTitle(showTitle), m_isShowFunction(showFunction)
{
    setGeometry(frame);
    initListData();
    createShareView();
}

void QDShareView::initListData()
{
    // Asks the share kit which clients are installed now, so the platform row reflects the state
    // at construction time.
    const QList<ShareEntry> platforms = ShareCodes::defaultPlatforms(Kits::share());
    m_shareListArrImage = ShareCodes::images(platforms);
    m_shareListArrTitle = ShareCodes::titles(platforms);
    // Passing true makes the last action title end with a line feed like the others.
    const QList<ShareEntry> actions = ShareCodes::defaultActions(true);
    m_functionListArrImage = ShareCodes::images(actions);
    m_functionListArrTitle = ShareCodes::titles(actions);
}

CollectionView *QDShareView::makeRow(int tag, const QString &identifier, qreal y, qreal side, qreal height)
{
    ShareRow::Spec spec;
    spec.tag = tag;
    // Rows span the full view width; only their y and height differ.
    spec.frame = QRectF(0, y, width(), height);
    spec.itemSize = QSizeF(side, height);
    spec.itemGap = QDShareStyle::lineSpacing;
    spec.sideInset = QDShareStyle::rowInset;
    spec.identifier = identifier;
    // The identifier is captured by value so that each row's factory builds cells tagged for that
    // row.
    spec.factory = [identifier] { return new QDShareCell(identifier); };
    // The row is parented to the sliding panel, so it moves with it.
    return ShareRow::make(m_showBackView, spec, this, this);
}

void QDShareView::createShareView()
{
    using S = QDShareStyle;
    const qreal W = width();
    const qreal H = height();
    // Worked example for W = 375 with title and actions: side = 65, T = 105, top = 50,
    // m_backHeight = 50 + 105 + (105 + 20) + 80 = 360. With neither title nor actions it is 20 +
    // 105 + 80 = 205.
    const qreal side = S::cellSide(W);
    const qreal T = side + S::titleUnderCell;
    const qreal top = m_isShowTitle ? S::titleHeight : S::topWithoutTitle;
    m_backHeight = top + T + (m_isShowFunction ? T + S::rowGap : 0) + S::bottomPart;

    m_showBackView = new BoxView(S::panelColor(), this);
    // The panel starts at y = H, just below the visible area, and the slide at the end of this
    // method brings it in.
    m_showBackView->setGeometry(QRectF(0, H, W, m_backHeight).toRect());

    m_titleView = new Label(QStringLiteral("分享到"), m_showBackView);
    m_titleView->setGeometry(QRectF(5, 0, W, S::titleHeight).toRect());
    m_titleView->setFont(Fonts::system(S::titleFontSize));
    m_titleView->setTextColor(S::greyText());
    // The label is always created and only hidden, so the title frame exists even when top uses
    // topWithoutTitle.
    m_titleView->setHidden(!m_isShowTitle);

    m_collectionViewShare = makeRow(S::platformRowTag, shareCellId, top, side, T);
    const qreal shareBottom = top + T;

    m_separator = new BoxView(S::separatorColor(), m_showBackView);
    // The separator sits 5 points below the platform row, inside the rowGap that separates the two
    // rows.
    m_separator->setGeometry(QRectF(0, shareBottom + 5, W, 1).toRect());
    m_separator->setHidden(!m_isShowFunction);

    // The action row is always built, even when hidden, so numberOfItems and didSelectItem can
    // compare against a non-null pointer.
    m_collectionViewFunction = makeRow(S::functionRowTag, functionCellId, shareBottom + S::rowGap, side, T);
    m_collectionViewFunction->setHidden(!m_isShowFunction);
    // The cancel button follows the lowest visible row; its 20-point top gap, 40-point height and
    // 20 points below add up to bottomPart.
    const qreal rowsBottom = m_isShowFunction ? shareBottom + S::rowGap + T : shareBottom;

    m_cancelButton = new Button(m_showBackView);
    m_cancelButton->setGeometry(QRectF(W / 4, rowsBottom + 20, W / 2, S::cancelHeight).toRect());
    m_cancelButton->setTitle(QStringLiteral("取消"));
    m_cancelButton->setTitleColor(Qt::white);
    m_cancelButton->setTitleFont(Fonts::system(15));
    m_cancelButton->setBackgroundColor(S::cancelColor());
    m_cancelButton->setCornerRadius(S::cornerRadius);
    connect(m_cancelButton, &Button::clicked, this, [this] { cancelClick(); });

    m_tap = new TapGesture(this);
    // Refuses touches that land on a visible row so its cells get the tap; any other touch on the
    // view triggers shareViewClick and dismisses the sheet. Positions are compared in window
    // coordinates because the rows are nested inside the panel.
    m_tap->shouldReceiveTouch = [this](GestureRecognizer *, QPointF pos) {
        for (const CollectionView *row : {m_collectionViewShare, m_collectionViewFunction}) {
            if (row->isVisible() && QRectF(View::frameInWindow(row)).contains(mapTo(window(), pos)))
                return false;
        }
        return true;
    };
    connect(m_tap, &GestureRecognizer::triggered, this, [this] { shareViewClick(); });

    m_showBackView->show();
    // Slides the panel from its start at y = H up to its resting place, so its bottom edge lines
    // up with the view's bottom.
    movePanel(H - m_backHeight, S::slideInDuration);
}

void QDShareView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Paints the dim backdrop over the full view; the panel is a child widget, so it draws on top.
    painter.fillRect(rect(), QColor::fromRgbF(0, 0, 0, QDShareStyle::backdropAlpha));
}

void QDShareView::movePanel(qreal y, double seconds, std::function<void()> done, bool seen)
{
    // Returns early when called before createShareView has made the panel, for example through
    // setVisible during construction.
    if (!m_showBackView)
        return;
    if (m_panelAnimation)
        m_panelAnimation->stop(); // the newest move wins
    QAbstractAnimation *slide =
        Animations::property(m_showBackView, "pos", QPoint(0, int(y)), seconds, QEasingCurve::OutCubic);
    // The animation is held in a QPointer so the next move can stop it if it is still running.
    m_panelAnimation =
        seen ? Animations::runTransition(slide, std::move(done)) : Animations::run(slide, std::move(done));
}

void QDShareView::setVisible(bool visible)
{
    // Showing again re-enables cell taps that viewHiddenAnimation had blocked.
    if (visible)
        m_leaving = false;
    QWidget::setVisible(visible);
    if (m_showBackView)
        movePanel(visible ? height() - m_backHeight : height(), QDShareStyle::hiddenDuration, {}, visible);
}

void QDShareView::viewHiddenAnimation()
{
    m_leaving = true;
    // The completion hides the view only after the slide ends; that setHidden call comes back
    // through setVisible(false).
    movePanel(height(), QDShareStyle::slideInDuration, [this] { setHidden(true); });
}

void QDShareView::cancelClick()
{
    viewHiddenAnimation();
}

void QDShareView::shareViewClick()
{
    viewHiddenAnimation();
}

void QDShareView::setShareImageListArr(const QStringList &images, const QStringList &titles)
{
    // The shared title font depends on the titles of both rows, so the font is captured before the
    // lists change. If the new titles shift it, the other row is reloaded as well so both rows
    // stay in one font.
    const QFont before = titleFont();
    m_shareListArrImage = images;
    m_shareListArrTitle = titles;
    m_collectionViewShare->reloadData();
    if (titleFont() != before)
        m_collectionViewFunction->reloadData();
}

void QDShareView::setFunctionImageListArr(const QStringList &glyphs, const QStringList &titles)
{
    const QFont before = titleFont();
    m_functionListArrImage = glyphs;
    m_functionListArrTitle = titles;
    m_collectionViewFunction->reloadData();
    if (titleFont() != before)
        m_collectionViewShare->reloadData();
}

QFont QDShareView::titleFont() const
{
    // The cells are sized by the screen (see QDShareCell), and every title of both rows counts.
    return ShareTitleFit::font(m_shareListArrTitle + m_functionListArrTitle,
                               QDShareStyle::cellSide(ScreenMetrics::W()), QDShareStyle::cellTitleFontSize);
}

quint64 QDShareView::sdkTypeWithIndex(int index) const
{
    // An index out of range gives an empty title, which matches no platform name, so the code
    // falls back to SMS.
    return ShareCodes::platformCode(m_shareListArrTitle.value(index));
}

int QDShareView::ssTypeWithIndex(int index) const
{
    // An out-of-range index likewise gives an empty title and the fallback ReportError.
    return ShareCodes::actionCode(m_functionListArrTitle.value(index));
}

int QDShareView::numberOfItems(CollectionView *collectionView, int)
{
    // Counts come from the image lists. A shorter title list leaves the extra cells with empty
    // titles, because cellForItem reads with value(i).
    if (collectionView == m_collectionViewShare)
        return int(m_shareListArrImage.size());
    if (collectionView == m_collectionViewFunction)
        return int(m_functionListArrImage.size());
    return 0;
}

CollectionViewCell *QDShareView::cellForItem(CollectionView *collectionView, const IndexPath &indexPath)
{
    const bool platform = collectionView == m_collectionViewShare;
    auto *cell = static_cast<QDShareCell *>(
        collectionView->dequeueReusableCell(platform ? shareCellId : functionCellId, indexPath));
    cell->createShareCellView();
    const int i = indexPath.item();
    // Computed once per cell from both title lists, so every cell in both rows gets the same font.
    const QFont font = titleFont();
    if (platform) {
        cell->share_iconImage()->setImageName(m_shareListArrImage.value(i));
        cell->setShareTitle(m_shareListArrTitle.value(i), font);
    } else {
        cell->share_iconLable()->setText(m_functionListArrImage.value(i));
        cell->setShareTitle(m_functionListArrTitle.value(i), font);
    }
    // Action cells show their glyph label; platform cells show the picture.
    cell->setIsShowiconLable(!platform);
    return cell;
}

void QDShareView::didSelectItem(CollectionView *collectionView, const IndexPath &indexPath)
{
    // Once a tap has started the slide-out, later taps neither run a block nor restart the slide.
    if (m_leaving)
        return; // the panel is on its way out after an earlier tap
    if (collectionView == m_collectionViewShare) {
        if (m_shareCellClick)
            m_shareCellClick(sdkTypeWithIndex(indexPath.item()));
    } else if (collectionView == m_collectionViewFunction) {
        if (m_functionCellClick)
            m_functionCellClick(ssTypeWithIndex(indexPath.item()));
    }
    // The block runs first, then the panel slides out; any cell in either row dismisses the sheet.
    viewHiddenAnimation();
}
