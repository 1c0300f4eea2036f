/*
 * Stacks the channel bar above a horizontally paging scroll view of content pages, plus a hidden
 * edit panel that slides down over both. The delegate supplies the pages for the bar list in
 * m_param; page i sits at x = i·W with tag i+1. A bar tap jumps the pager, and pager scroll
 * callbacks drive the bar's begin, change and end blend calls in that order. The edit panel lays
 * out the bar list (style 1) and the later list (style 2) as grids. Taps, badges and long-press
 * drags move items within or between the lists by animation. Completion callbacks then update the
 * item arrays, the centre arrays and m_param's lists, with flags blocking overlapping moves.
 */
#include "RDN_ContainerView.h"

#include "RDN_ContainerBarParam.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/View.h"
#include "platform/ui/scroll/ScrollView.h"

#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>
#include <QTimer>

#include <cmath>

namespace {

// Turns a centre into a rounded top-left: a width of 80 and a centre x of 100 give x 60.
QPoint topLeftForCentre(const QWidget *view, QPointF centre)
{
    return QPoint(int(std::lround(centre.x() - view->width() / 2.0)),
                  int(std::lround(centre.y() - view->height() / 2.0)));
}

QPointF centreOf(const QWidget *view)
{
    const QRect frame = view->geometry();
    return QPointF(frame.x() + frame.width() / 2.0, frame.y() + frame.height() / 2.0);
}

// Animates pos so callers can think in centres; it uses the widget's size at the time of the call.
QAbstractAnimation *moveTo(QWidget *view, QPointF centre, double seconds)
{
    return Animations::property(view, "pos", topLeftForCentre(view, centre), seconds, QEasingCurve::Linear);
}

} // namespace

RDN_ContainerView::RDN_ContainerView(const QRect &frame, std::shared_ptr<RDN_ContainerBarParam> param,
                                     RDN_ContainerViewOwner *owner, QWidget *parent)
    : QWidget(parent), m_param(std::move(param)), m_owner(owner)
{
    setGeometry(frame);
    // The column count is fixed once here, and all grid arithmetic below depends on it.
    m_columns = ScreenMetrics::W() > Style::wideWindow ? 4 : 3;

    m_containerBar = new RDN_ContainerBar(QRect(0, 0, width(), Style::barHeight), m_param, this);
    m_containerBar->setDelegate(this);

    m_containerView = new ScrollView(this);
    m_containerView->setGeometry(0, Style::barHeight, width(), height() - Style::barHeight);
    m_containerView->setPagingEnabled(true);
    m_containerView->setShowsScrollIndicators(false);
    m_containerView->setDirectionalLockEnabled(true);
    connect(m_containerView, &ScrollView::willBeginDragging, this, [this] { pagingWillBeginDragging(); });
    connect(m_containerView, &ScrollView::didScroll, this,
            [this](QPointF offset) { pagingDidScroll(offset); });
    // Without deceleration the page has already settled; otherwise didEndDecelerating calls
    // pagingDidEnd, so it runs once per drag.
    connect(m_containerView, &ScrollView::didEndDragging, this, [this](bool decelerate) {
        if (!decelerate)
            pagingDidEnd();
    });
    connect(m_containerView, &ScrollView::didEndDecelerating, this, [this] { pagingDidEnd(); });
    // Only animated offset changes arrive here, and barChoiceDidEnd acts only after a bar tap.
    connect(m_containerView, &ScrollView::didEndScrollingAnimation, this, [this] { barChoiceDidEnd(); });

    createEditView();
    addContentViewToContainerView();
    // The bar is raised last so it sits above the pager and the hidden panel; updateViews raises
    // the panel over it when opening.
    m_containerBar->raise();
}

// ---- Pages

void RDN_ContainerView::setDelegate(RDN_ContainerViewDelegate *delegate)
{
    m_delegate = delegate;
    // Pages are requested from the new delegate at once.
    addContentViewToContainerView();
}

void RDN_ContainerView::addContentViewToContainerView()
{
    const int W = width();
    // Without a delegate, the existing viewArr is just laid out again.
    if (m_delegate) {
        const QList<QWidget *> pages =
            m_delegate->rdn_ContainerView_updateContainerViewLayoutWithTitlesArr(this, m_param->titlesArr);
        // Pages not returned again are hidden, not deleted; pages returned again stay shown.
        for (const QPointer<QWidget> &old : std::as_const(m_param->viewArr)) {
            if (old && !pages.contains(old.data()))
                old->hide();
        }
        m_param->viewArr.clear();
        for (QWidget *page : pages)
            m_param->viewArr.append(page);
    }
    qint64 i = 0;
    // Each live page gets tag i+1 and x = i·W: with W 375, the third page sits at x 750 with tag
    // 3.
    for (const QPointer<QWidget> &page : std::as_const(m_param->viewArr)) {
        if (!page)
            continue;
        View::setTag(page, int(i + 1));
        page->setParent(m_containerView->contentView());
        page->setGeometry(int(i * W), 0, W, m_containerView->height());
        page->show();
        ++i;
    }
    const qint64 n = m_param->viewArr.size();
    m_containerView->setContentSize(QSizeF(double(n) * W, m_containerView->height()));
    // The current index is clamped to the last page, or to 0 with no pages, and the offset is
    // restored so the same page stays in view after relayout.
    if (m_currentPageIndex > n - 1)
        m_currentPageIndex = std::max<qint64>(0, n - 1);
    m_containerView->setContentOffset(QPointF(double(m_currentPageIndex) * W, 0));
}

// Returns the first page with the tag, or null.
QWidget *RDN_ContainerView::pageWithTag(int tag) const
{
    for (const QPointer<QWidget> &page : m_param->viewArr) {
        if (page && View::tag(page) == tag)
            return page;
    }
    return nullptr;
}

void RDN_ContainerView::rdn_ContainerBar_clickIndex(RDN_ContainerBar *bar, qint64 index, bool animated)
{
    Q_UNUSED(bar)
    // A title without a page shows nothing.
    if (index < 0 || index >= m_param->viewArr.size())
        return;
    // m_isClickSwitch stops pagingDidScroll from blending the bar during this jump; m_isBigSwitch
    // asks for a relayout when it ends.
    m_isClickSwitch = true;
    m_isBigSwitch = true;
    const qint64 current = m_currentPageIndex;
    const double W = width();
    QPointF target;
    // For a jump of more than one page, the neighbour page swaps position and tag with the target
    // page, and only one page is scrolled. For example, from page 1 to page 4, page 2 (tag 3) and
    // page 4 (tag 5) swap places and the pager scrolls to 2·W, where page 4 now sits.
    if (index > current + 1 || index < current - 1) {
        const qint64 direction = index > current + 1 ? 1 : -1;
        QWidget *neighbour = pageWithTag(int(current + direction + 1));
        QWidget *far = pageWithTag(int(index + 1));
        if (neighbour && far) {
            const int neighbourX = neighbour->x();
            neighbour->move(far->x(), neighbour->y());
            far->move(neighbourX, far->y());
            View::setTag(neighbour, int(index + 1));
            View::setTag(far, int(current + direction + 1));
        }
        target = QPointF(double(current + direction) * W, 0);
    } else {
        m_isBigSwitch = false;
        target = QPointF(double(index) * W, 0);
    }
    // The stored index is the chosen page, not the scroll target, so barChoiceDidEnd reads the
    // right entry of viewArr.
    m_currentPageIndex = index;
    // When the call is not animated, or the offset is already there, no end-of-animation signal
    // will come, so the switch finishes now.
    const bool waits = animated && target != m_containerView->contentOffset();
    m_containerView->setContentOffset(target, animated);
    if (!waits)
        barChoiceDidEnd();
}

void RDN_ContainerView::barChoiceDidEnd()
{
    if (!m_isClickSwitch)
        return;
    m_isClickSwitch = false;
    // Hiding everything and relaying out restores every page's own position and tag after a swap.
    if (m_isBigSwitch) {
        for (const QPointer<QWidget> &page : std::as_const(m_param->viewArr)) {
            if (page)
                page->hide();
        }
        addContentViewToContainerView();
    }
    if (m_currentPageIndex < 0 || m_currentPageIndex >= m_param->viewArr.size())
        return;
    QWidget *page = m_param->viewArr.at(m_currentPageIndex);
    if (!page)
        return;
    page->raise();
    if (m_delegate)
        m_delegate->rdn_ContainerView_loadContentForCurrentView(this, page, m_currentPageIndex);
}

void RDN_ContainerView::pagingWillBeginDragging()
{
    // A drag cancels a pending bar jump, so a later didEndScrollingAnimation does nothing.
    m_isClickSwitch = false;
    const double W = width();
    const double offset = m_containerView->contentOffset().x();
    // This rounds to the nearest page: with W 400, offset 650 gives floor(450/400)+1 = 2 and
    // offset 550 gives 1.
    m_currentPageIndex = qint64(std::floor((offset - W / 2) / W)) + 1;
    m_lastOffsetX = offset;
    // The pan's direction shows with its first step.
    m_dragBeginPending = true;
}

void RDN_ContainerView::pagingDidScroll(QPointF offset)
{
    if (m_isClickSwitch)
        return;
    // The velocity is the negated step: an offset going from 400 to 410 gives -10.
    const double velocity = -(offset.x() - m_lastOffsetX);
    m_lastOffsetX = offset.x();
    if (m_dragBeginPending && velocity != 0) {
        m_dragBeginPending = false;
        m_containerBar->beginDynamicChangeStateOffsetX(offset.x(), m_currentPageIndex, velocity);
    }
    m_containerBar->dynamicChangeStateOffsetX(offset.x(), velocity);
}

void RDN_ContainerView::pagingDidEnd()
{
    m_dragBeginPending = false;
    const double W = width();
    const double offset = m_containerView->contentOffset().x();
    // Uses the same nearest-page rounding as pagingWillBeginDragging.
    const qint64 c = qint64(std::floor((offset - W / 2) / W)) + 1;
    // Content loads only when the settled page differs from the one at drag start and exists; the
    // bar's end call always runs.
    if (c != m_currentPageIndex && c >= 0 && c < m_param->viewArr.size()) {
        if (QWidget *page = m_param->viewArr.at(c)) {
            page->raise();
            if (m_delegate)
                m_delegate->rdn_ContainerView_loadContentForCurrentView(this, page, c);
        }
    }
    m_currentPageIndex = c;
    m_containerBar->endDynamicChangeStateOffsetX(offset, c);
}

// ---- The edit panel

double RDN_ContainerView::itemWidth() const
{
    // Columns plus one gaps are taken off the width, so 3 columns leave 4 gaps, and the rest is
    // shared equally.
    return double(width() - Style::gap * (m_columns + 1)) / double(m_columns);
}

qint64 RDN_ContainerView::calcRowCount() const
{
    const qint64 count = m_param->titlesArr.size();
    // Ceiling division: 7 titles in 3 columns give 3 rows.
    return count / m_columns + (count % m_columns ? 1 : 0);
}

Label *RDN_ContainerView::createLable(const QString &text, QWidget *parent)
{
    auto *label = new Label(text, parent);
    // The label is 16 points wide per character plus 2.
    label->setGeometry(15, 0, int(16 * text.size() + 2), Style::headingHeight);
    label->setTextColor(Qt::black);
    label->setFont(Fonts::boldSystem(Style::headingFontSize));
    return label;
}

Button *RDN_ContainerView::createButton(const QRect &frame, const QString &title, int tag, QWidget *parent)
{
    auto *button = new Button(parent);
    button->setGeometry(frame);
    button->setCornerRadius(Style::buttonCorner);
    button->setBorder(Style::buttonBorder, Style::accent);
    button->setTitle(title);
    button->setTitleColor(Style::accent);
    button->setTitleFont(Fonts::boldSystem(Style::buttonFontSize));
    button->setTag(tag);
    connect(button, &Button::clicked, this, [this](Button *sender) { clickEditViewButton(sender); });
    return button;
}

void RDN_ContainerView::createEditView()
{
    const int W = width();
    const qint64 total = m_param->titlesArr.size() + m_param->laterTitlesArr.size();
    // The height counts full rows of all titles times the row height plus a footer that depends on
    // whether a row is partly filled, and it is never less than this view's height.
    const qint64 rows = total / m_columns;
    const int wanted = int(rows * Style::panelRowHeight) +
                       (total % m_columns ? Style::panelFootLoose : Style::panelFootFull);
    m_panelHeight = std::max(height(), wanted);

    m_editView = new ScrollView(this);
    m_editView->setGeometry(0, 0, W, m_panelHeight);
    m_editView->setShowsHorizontalScrollIndicator(false);
    m_editView->setShowsVerticalScrollIndicator(true);
    View::setBackgroundColor(m_editView, Qt::white);
    // The content is one point taller than the panel.
    m_editView->setContentSize(QSizeF(W, m_panelHeight + 1));
    m_editView->hide();
    QWidget *panel = m_editView->contentView();

    createLable(Style::customHeading, panel);
    m_lblTiShi = new Label(Style::tip, panel);
    m_lblTiShi->setGeometry(70, 0, 100, 40);
    m_lblTiShi->setTextColor(Style::grey);
    m_lblTiShi->setFont(Fonts::boldSystem(Style::headingFontSize));
    m_lblTiShi->hide();

    m_editButton = createButton(QRect(W - 130, 5, 50, 28), Style::editTitle, EditTag, panel);
    // The edit button's selected state is edit mode, shown by the done title.
    m_editButton->setTitle(Style::doneTitle, Button::Selected);
    m_editButton->setTitleFont(Fonts::system(Style::editFontSize, 1.0));
    m_dropBtn = createButton(QRect(W - 65, 5, 50, 28), Style::closeTitle, CloseTag, panel);

    // The later area: placed by a first layout of the later list, then emptied again.
    QList<RDN_ContainerBarItem *> firstItems;
    QList<QPointF> firstPoints;
    // Items laid out on this stack widget are destroyed with it on return; only the measured
    // height is kept.
    QWidget scratch;
    const double laterHeight = layoutBarItemToView(&scratch, m_param->laterTitlesArr, firstItems, firstPoints,
                                                   Style::laterYOffset, 2);
    const int areaHeight = int(std::lround(laterHeight)) + Style::laterAreaExtra;
    m_addItemView = new QWidget(panel);
    // The later area starts one row step below the bar list's last row.
    m_addItemView->setGeometry(0, int((calcRowCount() + 1) * Style::rowStep + Style::barListYOffset), W,
                               areaHeight);
    View::setBackgroundColor(m_addItemView, Qt::white);
    m_labView = new QWidget(m_addItemView);
    m_labView->setGeometry(0, 0, W, Style::headingHeight);
    createLable(Style::laterHeading, m_labView);
    m_addScrollView = new ScrollView(m_addItemView);
    m_addScrollView->setGeometry(0, Style::headingHeight, W, areaHeight - Style::headingHeight);
    m_addScrollView->setShowsVerticalScrollIndicator(true);
    m_addScrollView->setShowsHorizontalScrollIndicator(false);
    // The later grid cannot be scrolled by the user; updateViews and the move animations resize
    // its content.
    m_addScrollView->setScrollEnabled(false);
    m_addScrollView->setContentSize(QSizeF(W, areaHeight - Style::headingHeight));

    auto *moreRow = new QWidget(panel);
    // The more and create rows are pinned 110 and 60 points above the panel's bottom.
    moreRow->setGeometry(0, m_panelHeight - 110, W - 30, 50);
    m_btnMore = new Button(moreRow);
    m_btnMore->setGeometry(15, 0, W - 30, 40);
    m_btnMore->setTitle(Style::moreTitle);
    m_btnMore->setTitleFont(Fonts::icon(Style::moreFontSize));
    m_btnMore->setTitleColor(Style::accent);
    m_btnMore->setTag(MoreTag);
    connect(m_btnMore, &Button::clicked, this, [this](Button *sender) { toNewPage(sender); });

    auto *createRow = new QWidget(panel);
    createRow->setGeometry(0, m_panelHeight - 60, W - 30, 50);
    m_btnCreate = new Button(createRow);
    m_btnCreate->setGeometry(W / 4, 0, W / 2, 40);
    m_btnCreate->setBackgroundColor(Style::createBackground);
    m_btnCreate->setCornerRadius(Style::createCorner);
    m_btnCreate->setTitle(Style::createTitle);
    m_btnCreate->setTitleColor(Qt::white);
    m_btnCreate->setTitleFont(Fonts::system(Style::createFontSize));
    m_btnCreate->setTag(CreateTag);
    connect(m_btnCreate, &Button::clicked, this, [this](Button *sender) { toNewPage(sender); });

    // The long press drives drag sorting and is ignored outside edit mode.
    auto *press = new LongPressGesture(m_editView);
    connect(press, &GestureRecognizer::triggered, this,
            [this](GestureRecognizer *recognizer) { handleLongPressGesture(recognizer); });
}

double RDN_ContainerView::layoutBarItemToView(QWidget *view, const QStringList &titles,
                                              QList<RDN_ContainerBarItem *> &items, QList<QPointF> &points,
                                              int yConst, int style)
{
    const double w = itemWidth();
    // The owner's selected tab title is tinted with the accent colour in both grids.
    const QString selected = m_owner ? m_owner->selectedTabTitle() : QString();
    for (qint64 l = 0; l < titles.size(); ++l) {
        const qint64 row = l / m_columns;
        const qint64 column = l % m_columns;
        const QString &title = titles.at(l);
        // A missing type counts as "0". Type 0 titles are grey and get no badge; any other type is
        // black and deletable.
        const int type = getClubTypeWithClubName(title).value_or(QStringLiteral("0")).toInt();
        // x = column·w + gap·(column+1) and y = rowStep·(row+1) + yConst, so the first row lies
        // one row step below yConst. The width comes from rounded edges, so neighbours never
        // overlap by rounding.
        const double x = column * w + Style::gap * (column + 1);
        const double y = double(Style::rowStep * (row + 1) + yConst);
        const QRect frame(int(std::lround(x)), int(std::lround(y)),
                          int(std::lround(x + w)) - int(std::lround(x)), Style::itemHeight);
        auto *item = new RDN_ContainerBarItem(frame, style, type != 0, view);
        item->setDelegate(this);
        item->setTitle(title);
        QColor colour = type != 0 ? QColor(Qt::black) : Style::grey;
        if (title == selected)
            colour = Style::accent;
        item->setNormalTitleColor(colour);
        item->setNormalFontSize(m_param->fontSize);
        // Index l and tag l+1 stay in step, as renumber keeps them.
        item->setIndex(l);
        View::setTag(item, int(l + 1));
        item->show();
        items.append(item);
        points.append(centreOf(item));
    }
    // Returns the last centre's y plus 30, or 30 for an empty list.
    return points.isEmpty() ? 30.0 : float(points.last().y()) + 30.0;
}

void RDN_ContainerView::clearMemoryArr(QList<RDN_ContainerBarItem *> &items)
{
    // Only detaches the items; the caller clears the lists.
    for (RDN_ContainerBarItem *item : std::as_const(items))
        View::removeFromSuperview(item);
}

bool RDN_ContainerView::isEditViewOpen() const
{
    return m_editView->isVisible();
}

void RDN_ContainerView::rdn_ContainerBar_clickDrop(RDN_ContainerBar *bar, Button *dropButton)
{
    Q_UNUSED(bar)
    if (m_owner) {
        // Opening tells the owner and hides the tab bar, and the panel's close button mirrors the
        // drop button's selected state.
        m_owner->setShowEditView(true);
        m_owner->hiddenTabbar(true);
    }
    m_dropBtn->setSelected(dropButton->isSelected());
    updateViews();
}

void RDN_ContainerView::updateViews()
{
    // Each opening rebuilds both grids from m_param's lists.
    clearMemoryArr(m_barItemArr);
    clearMemoryArr(m_addBarItemArr);
    m_barItemArr.clear();
    m_pointArr.clear();
    m_addBarItemArr.clear();
    m_addPointArr.clear();
    layoutBarItemToView(m_editView->contentView(), m_param->titlesArr, m_barItemArr, m_pointArr,
                        Style::barListYOffset, 1);
    const double laterHeight = layoutBarItemToView(m_addScrollView->contentView(), m_param->laterTitlesArr,
                                                   m_addBarItemArr, m_addPointArr, Style::laterYOffset, 2);
    // The later content only grows here, never shrinks.
    if (laterHeight > m_addScrollView->contentSize().height())
        m_addScrollView->setContentSize(QSizeF(width(), laterHeight));
    m_addItemView->lower();
    // The panel starts at zero height and grows to the full view height.
    m_editView->setGeometry(0, 0, width(), 0);
    m_editView->show();
    m_editView->raise();
    Animations::run(Animations::property(m_editView, "geometry", QRect(0, 0, width(), height()),
                                         Style::openSeconds, QEasingCurve::OutQuad));
}

void RDN_ContainerView::clickEditViewButton(Button *button)
{
    m_lblTiShi->hide();
    m_btnMore->show();
    m_btnCreate->show();
    // The tapped button's selected state is toggled first, and its tag then decides what the tap
    // means.
    button->setSelected(!button->isSelected());
    if (button->tag() == EditTag) {
        m_isSelectedEditBtn = button->isSelected();
        // Edit on shows the tip, hides more and create, and shows the badges. Edit off saves both
        // lists and hides the badges.
        if (m_isSelectedEditBtn) {
            m_lblTiShi->show();
            m_btnMore->hide();
            m_btnCreate->hide();
            for (RDN_ContainerBarItem *item : std::as_const(m_barItemArr))
                item->startEdit();
        } else {
            m_lblTiShi->hide();
            m_btnMore->show();
            m_btnCreate->show();
            saveBothLists();
            for (RDN_ContainerBarItem *item : std::as_const(m_barItemArr))
                item->stopEdit();
        }
        // Makes close ask the owner to recreate its view.
        m_needReCreate = true;
    } else if (button->tag() == CloseTag && !button->isSelected()) {
        close();
    }
}

void RDN_ContainerView::saveBothLists()
{
    saveContainerBarTitlesArr(m_param->titlesArr, m_param->laterTitlesArr);
}

void RDN_ContainerView::close()
{
    // Leaving edit mode runs the edit-off path, which saves and hides the badges.
    if (m_isSelectedEditBtn)
        clickEditViewButton(m_editButton);
    saveBothLists();
    // Pages are rebuilt for the possibly changed bar list before the panel closes.
    addContentViewToContainerView();

    // The guard keeps the completion callback from touching a destroyed view.
    QPointer<RDN_ContainerView> self = this;
    m_editView->hide();
    Animations::run(Animations::property(m_editView, "geometry", QRect(0, 0, width(), 0), Style::openSeconds,
                                         QEasingCurve::InQuad),
                    [self] {
                        if (!self)
                            return;
                        if (self->m_owner)
                            self->m_owner->setShowEditView(false);
                        self->m_editView->setGeometry(self->rect());
                        // After a tap on a bar-list item the bar selects that index; otherwise it
                        // rebuilds with its current choice. The flag is reset to true afterwards.
                        if (!self->m_isClickDrop)
                            self->m_containerBar->updateContainerClickIndex(self->m_clickItemBarIndex);
                        else
                            self->m_containerBar->updateContainer();
                        self->m_containerBar->rotateDropBtnDuring(Style::openSeconds);
                        self->m_isClickDrop = true;
                    });
    // createView runs right away, not after the closing animation.
    if (m_needReCreate && m_owner)
        m_owner->createView();
}

void RDN_ContainerView::toNewPage(Button *button)
{
    // The panel closes before the new page opens.
    close();
    if (!m_owner)
        return;
    if (button->tag() == MoreTag)
        m_owner->openCircleSearch();
    else if (button->tag() == CreateTag)
        m_owner->openCircleCreation();
}

// ---- Moves between the lists

void RDN_ContainerView::renumber(QList<RDN_ContainerBarItem *> &items)
{
    // Index i and tag i+1 are kept in step after every list change.
    for (qint64 i = 0; i < items.size(); ++i) {
        items.at(i)->setIndex(i);
        View::setTag(items.at(i), int(i + 1));
    }
}

int RDN_ContainerView::laterTop() const
{
    return m_addItemView->y();
}

void RDN_ContainerView::setLaterAreaShift(int dy)
{
    // Down by dy, and shorter by the same amount (up and taller for a negative dy).
    m_addItemView->setGeometry(m_addItemView->x(), m_addItemView->y() + dy, m_addItemView->width(),
                               m_addItemView->height() - dy);
    // The later scroll view shrinks or grows along with its area.
    m_addScrollView->resize(m_addScrollView->width(), m_addScrollView->height() - dy);
}

void RDN_ContainerView::rdnContainerBarItem_clickIndex(RDN_ContainerBarItem *item, qint64 index,
                                                       bool animated)
{
    Q_UNUSED(animated)
    // The finger that dragged an item lifts on it: that is no tap.
    if (m_isAddAnimation || m_dragEnding)
        return;
    // In edit mode, a tap on a bar-list item acts like its badge. Otherwise it remembers the
    // index, refreshes the pages and runs the close button's path, so close selects that index on
    // the bar.
    if (m_barItemArr.contains(item)) {
        m_isClickDrop = false;
        m_clickItemBarIndex = index;
        if (m_isSelectedEditBtn) {
            rdnContainerBarItem_clickDeleteBtn(item, item->deleteBadge(), index);
        } else {
            addContentViewToContainerView();
            clickEditViewButton(m_dropBtn);
        }
    } else if (m_addBarItemArr.contains(item)) {
        // A tap on a later-list item moves it to the bar list.
        deleteToMy(item, index, true);
    }
}

void RDN_ContainerView::rdnContainerBarItem_clickDeleteBtn(RDN_ContainerBarItem *item, Button *badge,
                                                           qint64 index)
{
    Q_UNUSED(badge)
    if (m_isDeleteAnimation || index < 0 || index >= m_barItemArr.size() || m_barItemArr.at(index) != item)
        return;
    m_isDeleteAnimation = true;
    item->raise();
    const double w = itemWidth();
    const int h = Style::itemHeight;
    const qint64 barCount = m_barItemArr.size();
    const qint64 laterCount = m_addBarItemArr.size();
    // losesRow: the item left alone in the last row, as 7 items in 3 columns (7 % 3 == 1).
    // gainsRow: the later list's rows are full, as 6 in 3, so one more item needs a new row.
    const bool losesRow = barCount % m_columns == 1;
    const bool gainsRow = laterCount != 0 && laterCount % m_columns == 0;

    // One more slot centre is added so each later item can shift to the next slot: beside the last
    // one, at the start of a new row, or at the first slot of an empty list.
    if (laterCount % m_columns != 0)
        m_addPointArr.append(m_addPointArr.last() + QPointF(w + Style::gap, 0));
    else if (laterCount > 0)
        m_addPointArr.append(QPointF(w / 2 + Style::gap, m_addPointArr.last().y() + h + 10));
    else
        m_addPointArr.append(QPointF(w / 2 + Style::gap, (h + 20) / 2.0));

    if (losesRow)
        setLaterAreaShift(-(h + 10));
    auto *group = new QParallelAnimationGroup;
    // The removed item flies to the later area's first slot in panel coordinates, each later item
    // moves to slot i+1, and the bar items after index close the gap.
    group->addAnimation(moveTo(item, QPointF(w / 2 + Style::gap, laterTop() + 65), Style::moveSeconds));
    for (qint64 i = 0; i < laterCount; ++i)
        group->addAnimation(moveTo(m_addBarItemArr.at(i), m_addPointArr.at(i + 1), Style::moveSeconds));
    for (qint64 j = index + 1; j < barCount; ++j)
        group->addAnimation(moveTo(m_barItemArr.at(j), m_pointArr.at(j - 1), Style::moveSeconds));

    QPointer<RDN_ContainerView> self = this;
    QPointer<RDN_ContainerBarItem> moved = item;
    Animations::run(group, [self, moved, index, gainsRow, w] {
        if (!self || !moved)
            return;
        // On completion the item is reparented into the later grid at its first slot and
        // prepended. Both lists are renumbered, the bar centres are read back from final
        // positions, and the title moves from the bar list to the front of the later list.
        RDN_ContainerView &c = *self;
        if (gainsRow) {
            const QSizeF size = c.m_addScrollView->contentSize();
            c.m_addScrollView->setContentSize(QSizeF(size.width(), size.height() + Style::itemHeight + 10));
        }
        moved->stopEdit();
        moved->setItemStyle(2);
        moved->setParent(c.m_addScrollView->contentView());
        moved->move(topLeftForCentre(moved, QPointF(w / 2 + Style::gap, Style::laterFirstCentreY)));
        moved->show();
        c.m_addBarItemArr.prepend(moved);
        c.renumber(c.m_addBarItemArr);
        c.m_barItemArr.removeAt(index);
        c.renumber(c.m_barItemArr);
        c.m_pointArr.clear();
        for (RDN_ContainerBarItem *each : std::as_const(c.m_barItemArr))
            c.m_pointArr.append(centreOf(each));
        c.m_param->laterTitlesArr.prepend(c.m_param->titlesArr.takeAt(index));
        c.m_isDeleteAnimation = false;
    });
}

void RDN_ContainerView::deleteToMy(RDN_ContainerBarItem *item, qint64 index, bool animated)
{
    Q_UNUSED(animated)
    if (index < 0 || index >= m_addBarItemArr.size() || m_addBarItemArr.at(index) != item)
        return;
    m_isAddAnimation = true;
    const double w = itemWidth();
    const int h = Style::itemHeight;
    QWidget *panel = m_editView->contentView();
    // The item is moved into panel coordinates at the spot where it shows, allowing for the later
    // grid's scroll offset, so the animation starts where the finger tapped.
    const QPointF centre = centreOf(item);
    item->setParent(panel);
    item->move(topLeftForCentre(
        item, QPointF(centre.x(), centre.y() + laterTop() + 50 - m_addScrollView->contentOffset().y())));
    item->show();
    item->raise();

    const qint64 laterCount = m_addBarItemArr.size();
    const qint64 rem = laterCount % m_columns;
    m_editRowCount = calcRowCount();
    const qint64 barCount = m_barItemArr.size();
    QPointF target;
    bool newRow = true;
    // The target is next to the last bar item if the last row has room. Otherwise it is one row
    // below the item a full row back, or the first slot if the bar is empty. For example, 6 items
    // in 3 columns give a new row under item 3.
    if (barCount < m_editRowCount * m_columns) {
        target = m_pointArr.last() + QPointF(w + Style::gap, 0);
        newRow = false;
    } else if (barCount > 0) {
        target = QPointF(m_pointArr.at(barCount - m_columns).x(),
                         m_pointArr.at(barCount - m_columns).y() + h + 10);
    } else {
        target = QPointF(w / 2 + Style::gap, h / 2.0 + 45);
    }

    QPointer<RDN_ContainerView> self = this;
    QPointer<RDN_ContainerBarItem> moved = item;
    Animations::run(moveTo(item, target, Style::moveSeconds), [self, moved, index, target, newRow, rem] {
        if (!self || !moved)
            return;
        RDN_ContainerView &c = *self;
        moved->setItemStyle(1);
        if (c.m_isSelectedEditBtn)
            moved->startEdit();
        moved->setIndex(c.m_barItemArr.size());
        c.m_barItemArr.append(moved);
        c.m_pointArr.append(target);

        auto *group = new QParallelAnimationGroup;
        // A new bar row pushes the later area down one row.
        if (newRow)
            c.setLaterAreaShift(Style::itemHeight + 10);
        // Later items after the moved one slide back one slot each.
        for (qint64 i = index + 1; i < c.m_addBarItemArr.size(); ++i)
            group->addAnimation(
                moveTo(c.m_addBarItemArr.at(i), c.m_addPointArr.at(i - 1), Style::moveSeconds));
        Animations::run(group, [self, moved, index, rem] {
            if (!self)
                return;
            RDN_ContainerView &c = *self;
            // rem == 1 means the moved item left its row empty, so the later content shrinks by
            // one row.
            if (rem == 1) {
                const QSizeF size = c.m_addScrollView->contentSize();
                c.m_addScrollView->setContentSize(
                    QSizeF(size.width(), size.height() - Style::itemHeight - 10));
            }
            // m_param's lists change only after both animations, matching the final arrays.
            c.m_param->titlesArr.append(c.m_param->laterTitlesArr.takeAt(index));
            c.m_addBarItemArr.removeAt(index);
            c.renumber(c.m_addBarItemArr);
            c.m_addPointArr.clear();
            for (RDN_ContainerBarItem *each : std::as_const(c.m_addBarItemArr))
                c.m_addPointArr.append(centreOf(each));
            c.m_isAddAnimation = false;
        });
    });
}

// ---- Drag sorting

qint64 RDN_ContainerView::longPressBarItemIndex(QPointF point) const
{
    // Hit-tests only items of the bar list by frame, returning the item's index or -1.
    for (QWidget *child : View::subviews(m_editView->contentView())) {
        auto *item = qobject_cast<RDN_ContainerBarItem *>(child);
        if (item && m_barItemArr.contains(item) && item->geometry().contains(point.toPoint()))
            return item->index();
    }
    return -1;
}

void RDN_ContainerView::saveTitlesArrWithBarItemArr()
{
    m_param->titlesArr.clear();
    for (RDN_ContainerBarItem *item : std::as_const(m_barItemArr))
        m_param->titlesArr.append(item->title());
}

void RDN_ContainerView::handleLongPressGesture(GestureRecognizer *recognizer)
{
    if (!m_isSelectedEditBtn)
        return;
    const QPointF point = recognizer->locationInView(m_editView->contentView());
    switch (recognizer->state()) {
    case GestureRecognizer::Began: {
        m_isTouchEnd = false;
        // Began records the dragged item and its home centre, freezes panel scrolling and hides
        // the later area.
        m_canMoveBarItem = false;
        const qint64 found = longPressBarItemIndex(point);
        if (found >= 0) {
            m_canMoveBarItem = true;
            m_moveBarItem = m_barItemArr.at(found);
            m_moveBarItemIndex = found;
            m_startPoint = m_pointArr.at(found);
            m_moveBarItem->raise();
            m_editView->setScrollEnabled(false);
        }
        m_addItemView->hide();
        break;
    }
    case GestureRecognizer::Changed: {
        if (!m_canMoveBarItem || !m_moveBarItem)
            break;
        // The item always follows the finger, but reordering waits until no shift is running and
        // the finger is over another item.
        m_moveBarItem->move(topLeftForCentre(m_moveBarItem, point));
        if (m_isAnimationMoving)
            break;
        const qint64 c = longPressBarItemIndex(point);
        if (c < 0 || c == m_moveBarItemIndex)
            break;
        m_isAnimationMoving = true;
        const qint64 m = m_moveBarItemIndex;
        auto *group = new QParallelAnimationGroup;
        // The items in between move one slot toward the vacated one. With m 1 and c 3, items 2 and
        // 3 go to slots 1 and 2; with m 3 and c 1, items 1 and 2 go to slots 2 and 3.
        if (m < c) {
            for (qint64 i = m + 1; i <= c; ++i)
                group->addAnimation(moveTo(m_barItemArr.at(i), m_pointArr.at(i - 1), Style::shiftSeconds));
        } else {
            for (qint64 i = c; i <= m - 1; ++i)
                group->addAnimation(moveTo(m_barItemArr.at(i), m_pointArr.at(i + 1), Style::shiftSeconds));
        }
        QPointer<RDN_ContainerView> self = this;
        Animations::run(group, [self, m, c] {
            if (!self)
                return;
            RDN_ContainerView &v = *self;
            // After the shift the array is reordered and the home slot becomes c. If the finger
            // lifted meanwhile, Ended used the old home, so the item snaps to the new home and the
            // titles are saved again.
            v.m_barItemArr.move(m, c);
            v.renumber(v.m_barItemArr);
            v.m_startPoint = v.m_pointArr.at(c);
            if (v.m_isTouchEnd && v.m_moveBarItem && centreOf(v.m_moveBarItem) != v.m_startPoint) {
                v.m_moveBarItem->move(topLeftForCentre(v.m_moveBarItem, v.m_startPoint));
                v.saveTitlesArrWithBarItemArr();
            }
            v.m_moveBarItemIndex = c;
            v.m_isAnimationMoving = false;
        });
        break;
    }
    case GestureRecognizer::Ended:
    case GestureRecognizer::Cancelled:
        m_isTouchEnd = true;
        // The flag clears on the next pass of the event loop, so the click fired by lifting the
        // finger on the item is ignored.
        m_dragEnding = true;
        QTimer::singleShot(0, this, [this] { m_dragEnding = false; });
        if (m_moveBarItem && m_canMoveBarItem)
            m_moveBarItem->move(topLeftForCentre(m_moveBarItem, m_startPoint));
        m_addItemView->show();
        m_editView->setScrollEnabled(true);
        // The bar list's order is saved from the item order on every drag end.
        saveTitlesArrWithBarItemArr();
        break;
    default:
        break;
    }
}
