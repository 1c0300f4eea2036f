/*
 * Holds a list of child controllers, of which only the selected one is shown, above a TabBar.
 * setViewControllers releases the children it no longer lists, adopts the new ones and selects the
 * first. setSelectedIndex swaps the visible child view inside the container, drives appearance
 * transitions while the shell is on screen, and lays out again. layout() places the bar along the
 * bottom and the selected view above it. It runs on load, on selection, on bar hiding, on
 * container resizes seen by the filter, and on navigation in the selected child.
 */
#include "TabBarController.h"

#include "NavigationController.h"
#include "ScreenMetrics.h"
#include "TabBar.h"
#include "TabBarItem.h"
#include "View.h"

#include <QEvent>

TabBarController::TabBarController(QObject *parent) : ViewController(parent) {}

void TabBarController::loadView()
{
    auto *container = new QWidget;
    View::setBackgroundColor(container, Qt::white);
    setView(container);
    tabBar();
    // Must come after tabBar(), since layout() uses the bar without a null check once the view is
    // loaded.
    layout();
}

TabBar *TabBarController::tabBar()
{
    // Built lazily. Items come from the current children (null for a deleted child), and the
    // selection is copied so that a bar created after setViewControllers is in step.
    if (!m_bar) {
        m_bar = new TabBar(view());
        connect(m_bar, &TabBar::itemTapped, this, &TabBarController::tapped);
        QList<TabBarItem *> items;
        for (const QPointer<ViewController> &child : std::as_const(m_children))
            items.append(child ? child->tabBarItem() : nullptr);
        m_bar->setItems(items);
        m_bar->setSelectedIndex(m_selected);
    }
    return m_bar;
}

QList<ViewController *> TabBarController::viewControllers() const
{
    QList<ViewController *> result;
    for (const QPointer<ViewController> &child : m_children) {
        if (child)
            result.append(child);
    }
    return result;
}

void TabBarController::setViewControllers(const QList<ViewController *> &controllers)
{
    ViewController *old = selectedViewController();
    // Only a fully appeared shell tells its old selection that it disappears.
    const bool live = appearance() == Appearance::Appeared;
    if (old && live)
        old->transitionAppearance(false, false);
    for (const QPointer<ViewController> &child : std::as_const(m_children)) {
        // Children kept in the new list are left alone. The others have their views hidden, are
        // detached and are released later.
        if (child && !controllers.contains(child.data())) {
            if (child->isViewLoaded())
                child->view()->hide();
            child->removeFromParentViewController();
            child->releaseLater();
        }
    }
    m_children.clear();
    QList<TabBarItem *> items;
    for (ViewController *child : controllers) {
        addChildViewController(child);
        m_children.append(child);
        items.append(child->tabBarItem());
        watchNavigation(child);
        // Every adopted child's loaded view is hidden; only the selected one is shown again by
        // setSelectedIndex.
        if (child->isViewLoaded())
            child->view()->hide();
    }
    if (m_bar)
        m_bar->setItems(items);
    // Reset to -1 so that setSelectedIndex(0) is not skipped as a same-index call when index 0 was
    // selected before.
    m_selected = -1;
    if (!m_children.isEmpty())
        setSelectedIndex(0);
}

ViewController *TabBarController::selectedViewController() const
{
    return m_selected >= 0 && m_selected < m_children.size() ? m_children[m_selected].data() : nullptr;
}

void TabBarController::setSelectedViewController(ViewController *controller)
{
    // indexOf gives -1 for a controller not in the list, which setSelectedIndex ignores.
    setSelectedIndex(int(m_children.indexOf(controller)));
}

void TabBarController::setSelectedIndex(int index)
{
    // Reselecting the current index does nothing, and no transitions fire.
    if (index < 0 || index >= m_children.size() || index == m_selected)
        return;
    ViewController *old = selectedViewController();
    ViewController *now = m_children[index];
    m_selected = index;
    if (m_bar)
        m_bar->setSelectedIndex(index);
    // Appearing counts as live, so a switch during the shell's own appearance still sends
    // transitions.
    const bool live = appearance() == Appearance::Appeared || appearance() == Appearance::Appearing;
    if (old && live)
        old->beginAppearanceTransition(false, false);
    // The new view is shown before the old one is hidden, and the bar is raised so that the newly
    // shown view does not cover it.
    if (isViewLoaded()) {
        QWidget *v = now->view();
        v->setParent(view());
        v->show();
        if (m_bar)
            m_bar->raise();
    }
    if (live)
        now->beginAppearanceTransition(true, false);
    if (old && old->isViewLoaded())
        old->view()->hide();
    // Must precede layout(), because the bar's visibility and the child's frame both depend on
    // this flag.
    updateHiddenByPush();
    layout();
    if (old && live)
        old->endAppearanceTransition();
    if (live)
        now->endAppearanceTransition();
}

void TabBarController::tapped(int index)
{
    if (index < 0 || index >= m_children.size())
        return;
    ViewController *target = m_children[index];
    // A veto stops everything. Once allowed, didSelectViewController is emitted even when the
    // target was already selected and setSelectedIndex changed nothing.
    if (shouldSelectViewController && !shouldSelectViewController(this, target))
        return;
    setSelectedIndex(index);
    emit didSelectViewController(target);
}

void TabBarController::setTabBarHidden(bool hidden)
{
    m_barHidden = hidden;
    layout();
}

bool TabBarController::isTabBarShown() const
{
    return !m_barHidden && !m_hiddenByPush;
}

QRect TabBarController::childFrame(ViewController *) const
{
    if (!isViewLoaded())
        return {};
    const QRect all = const_cast<TabBarController *>(this)->view()->rect();
    // While the bar shows, its height is cut from the bottom of the container; otherwise the child
    // gets the whole view.
    return isTabBarShown() ? all.adjusted(0, 0, 0, -int(ScreenMetrics::tabBarHeight)) : all;
}

void TabBarController::layout()
{
    if (!isViewLoaded())
        return;
    QWidget *root = view();
    const int barH = int(ScreenMetrics::tabBarHeight);
    // The bar is placed even when hidden, so showing it again needs only the visibility change.
    m_bar->setGeometry(0, root->height() - barH, root->width(), barH);
    m_bar->setVisible(isTabBarShown());
    if (ViewController *selected = selectedViewController()) {
        QWidget *v = selected->view();
        // A selected view not yet under the container is adopted and shown here.
        if (v->parentWidget() != root) {
            v->setParent(root);
            v->show();
        }
        v->setGeometry(childFrame(selected));
    }
    m_bar->raise();
}

void TabBarController::watchNavigation(ViewController *child)
{
    auto *nav = qobject_cast<NavigationController *>(child);
    if (!nav)
        return;
    // Only navigation in the child that is currently selected changes the bar. The comma runs both
    // calls.
    connect(nav, &NavigationController::willShowViewController, this, [this, nav] {
        if (nav == selectedViewController())
            updateHiddenByPush(), layout();
    });
    connect(nav, &NavigationController::didShowViewController, this, [this, nav] {
        if (nav == selectedViewController())
            updateHiddenByPush(), layout();
    });
}

void TabBarController::updateHiddenByPush()
{
    // Recomputed from scratch: any controller in the selected stack that hides the bottom bar sets
    // the flag, so popping every such screen clears it.
    m_hiddenByPush = false;
    if (auto *nav = qobject_cast<NavigationController *>(selectedViewController())) {
        for (ViewController *vc : nav->viewControllers()) {
            if (vc->hidesBottomBarWhenPushed())
                m_hiddenByPush = true;
        }
    }
}

QList<ViewController *> TabBarController::appearanceChildren() const
{
    ViewController *selected = selectedViewController();
    // Only the selected child receives the shell's forwarded appearance calls.
    return selected ? QList<ViewController *>{selected} : QList<ViewController *>{};
}

bool TabBarController::eventFilter(QObject *watched, QEvent *event)
{
    if (isViewLoaded() && watched == view() && event->type() == QEvent::Resize)
        layout();
    // The base result is returned, so watching a resize never swallows it.
    return ViewController::eventFilter(watched, event);
}
