/*
 * Implements a container controller that shows one child page at a time above its own bar of
 * picture buttons. The constructor adopts the children and records the first as selected. loadView
 * builds the black page container and the bar, and viewDidLoad shows the selection and starts
 * listening for "changeVC". Taps and swipes both go through setSelectedViewController, which swaps
 * the visible page, and markButton, which highlights one button. m_selected is the chosen tab;
 * m_shown is the page actually on screen, which can lag behind until the view loads.
 */
#include "MytabBarViewController.h"

#include "TabBarViewButton.h"
#include "kit/ui/MyTapGesture.h"
#include "platform/services/NotificationCenter.h"
#include "platform/ui/BoxView.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/View.h"

MytabBarViewController::MytabBarViewController(const QList<ViewController *> &viewControllers,
                                               QObject *parent)
    : ViewController(parent)
{
    // Children are held through QPointer, so a destroyed child drops out of viewControllers() and
    // later indexes shift down by one.
    for (ViewController *child : viewControllers) {
        addChildViewController(child);
        m_viewControllers.append(child);
    }
    // No transition yet: the view is not loaded.
    if (!m_viewControllers.isEmpty())
        m_selected = m_viewControllers.first();
}

QList<ViewController *> MytabBarViewController::viewControllers() const
{
    QList<ViewController *> result;
    for (const QPointer<ViewController> &child : m_viewControllers) {
        if (child)
            result.append(child);
    }
    return result;
}

int MytabBarViewController::selectedIndex() const
{
    // Gives -1 when nothing is selected or the selected child has been destroyed.
    return int(viewControllers().indexOf(m_selected.data()));
}

void MytabBarViewController::loadView()
{
    auto *root = new QWidget;
    View::setBackgroundColor(root, Qt::black);
    setView(root);
    m_showContainerView = new QWidget(root);
    View::setBackgroundColor(m_showContainerView, Qt::black);
    m_showContainerView->setGeometry(root->rect());
    const qreal W = ScreenMetrics::W();
    const qreal H = ScreenMetrics::H();
    m_showButtonView = new BoxView(Style::bar, root);
    // Centred on the container, lying over the bottom of the child's page.
    m_showButtonView->setGeometry(
        QRectF((root->width() - W) / 2, H - Style::barHeight, W, Style::barHeight).toRect());
    // The buttons are children of the bar, so the bar must exist first.
    addChildViewControllerButtons();
}

void MytabBarViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    const QList<ViewController *> children = viewControllers();
    // A selection made before the view loaded was recorded but not shown; showing it has to wait
    // until now.
    if (ViewController *child = m_selected ? m_selected.data() : children.value(0))
        setSelectedViewController(child);
    NotificationCenter::defaultCenter().addObserver(
        this, QStringLiteral("changeVC"),
        [this](const Notification &note) { changeVc(note.object.toString()); });
}

void MytabBarViewController::addChildViewControllerButtons()
{
    m_tabbarArr.clear();
    const QList<ViewController *> children = viewControllers();
    const int n = int(children.size());
    const qreal W = ScreenMetrics::W();
    for (int i = 0; i < n; ++i) {
        ViewController *child = children.at(i);
        auto *nav = qobject_cast<NavigationController *>(child);
        ViewController *page =
            nav && !nav->viewControllers().isEmpty() ? nav->viewControllers().first() : child;
        // A stack shows its first page's tab item.
        TabBarItem *item = page->tabBarItem();
        auto *button = new TabBarViewButton(m_showButtonView);
        button->imgview()->setImage(item->image());
        button->selectImgview()->setImage(item->selectedImage());
        button->lable()->setText(item->title());
        // The first button starts in the marked state, matching the first child that the
        // constructor selects.
        if (i == 0)
            button->selfHidden(true);
        View::setTag(button, i);
        auto *tap = new MyTapGesture(button);
        tap->setTag(i);
        connect(tap, &GestureRecognizer::triggered, this, &MytabBarViewController::buttonClick);
        // Edges are rounded rather than widths, so the buttons fill W exactly: for W 375 and four
        // tabs the edges are 0, 94, 188, 281, 375, giving widths 94, 94, 93, 94.
        const int left = int(std::lround(i * W / n));
        button->setGeometry(left, 0, int(std::lround((i + 1) * W / n)) - left, m_showButtonView->height());
        // The page's own bar shows no tab title.
        page->setTitle(QString());
        m_tabbarArr.append(button);
    }
    auto *separator = new Label(m_showButtonView);
    separator->setBackgroundColor(Style::separator);
    separator->setGeometry(0, 0, m_showButtonView->width(), 1);
    // The separator is made after the buttons and raised, so its one-pixel line lies over their
    // top edge.
    separator->raise();
}

void MytabBarViewController::setSelectedViewController(ViewController *controller)
{
    // The transition compares against m_shown, so recording m_selected afterwards still works when
    // the view is not loaded and the transition returns early.
    transitionToChildViewController(controller);
    m_selected = controller;
}

void MytabBarViewController::transitionToChildViewController(ViewController *child)
{
    if (!child || child == m_shown || !isViewLoaded())
        return;
    ViewController *old = m_shown;
    // Appearance callbacks are sent only while the shell itself is on screen or coming on;
    // otherwise pages are just swapped.
    const bool live = appearance() == Appearance::Appeared || appearance() == Appearance::Appearing;
    QWidget *page = child->view();
    page->setParent(m_showContainerView);
    page->setGeometry(m_showContainerView->rect());
    // Both begin calls come before the swap and both end calls after it, so each child sees a
    // complete disappear or appear transition.
    if (live) {
        if (old)
            old->beginAppearanceTransition(false, false);
        child->beginAppearanceTransition(true, false);
    }
    page->show();
    if (old && old->isViewLoaded())
        old->view()->hide();
    m_shown = child;
    if (live) {
        if (old)
            old->endAppearanceTransition();
        child->endAppearanceTransition();
    }
}

QList<ViewController *> MytabBarViewController::appearanceChildren() const
{
    // The base class forwards appearance events only to this list, so a hidden tab receives none.
    return m_shown ? QList<ViewController *>{m_shown.data()} : QList<ViewController *>{};
}

void MytabBarViewController::buttonClick(GestureRecognizer *tap)
{
    if (tap)
        changeController(tap->tag());
}

void MytabBarViewController::markButton(int index)
{
    // Every button is cleared first, so an out-of-range index leaves no button marked.
    for (TabBarViewButton *button : std::as_const(m_tabbarArr))
        button->selfHidden(false);
    if (index >= 0 && index < m_tabbarArr.size())
        m_tabbarArr.at(index)->selfHidden(true);
}

void MytabBarViewController::changeController(int index)
{
    const QList<ViewController *> children = viewControllers();
    if (index < 0 || index >= children.size())
        return;
    setSelectedViewController(children.at(index));
    markButton(index);
}

void MytabBarViewController::changeVc(const QString &direction)
{
    const QList<ViewController *> children = viewControllers();
    int index = selectedIndex();
    // With four tabs at index 3, "left" changes nothing and button 3 is re-marked. With no valid
    // selection (-1), "left" selects tab 0; any other direction string only re-marks.
    if (direction == QStringLiteral("left") && index < children.size() - 1)
        setSelectedViewController(children.at(++index));
    else if (direction == QStringLiteral("right") && index > 0)
        setSelectedViewController(children.at(--index));
    markButton(index);
}
