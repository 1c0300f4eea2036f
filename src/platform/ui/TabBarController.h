#pragma once

#include "ViewController.h"

#include <functional>

class TabBar;
class NavigationController;

// The tab shell: child screens of which one is shown above a tab bar. A tap on an item asks
// shouldSelectViewController (when set) before selecting; setSelectedIndex selects without asking.
// While the selected child is a navigation stack holding a screen that hides the bottom bar when
// pushed, the bar is hidden and the child fills the shell.
class TabBarController : public ViewController
{
    Q_OBJECT
public:
    explicit TabBarController(QObject *parent = nullptr);

    QList<ViewController *> viewControllers() const;
    void setViewControllers(const QList<ViewController *> &controllers);
    int selectedIndex() const { return m_selected; }
    void setSelectedIndex(int index);
    ViewController *selectedViewController() const;
    void setSelectedViewController(ViewController *controller);

    TabBar *tabBar();
    bool isTabBarHidden() const { return m_barHidden; }
    void setTabBarHidden(bool hidden);
    // Hidden by the choice above or by a pushed screen.
    bool isTabBarShown() const;

    // Asked before a tap on an item selects it.
    std::function<bool(TabBarController *, ViewController *)> shouldSelectViewController;

signals:
    void didSelectViewController(ViewController *controller);

protected:
    void loadView() override;
    QList<ViewController *> appearanceChildren() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Where a child's view lies in the shell (above the bar while it shows).
    virtual QRect childFrame(ViewController *child) const;

private:
    void tapped(int index);
    void layout();
    void watchNavigation(ViewController *child);
    void updateHiddenByPush();

    QList<QPointer<ViewController>> m_children;
    int m_selected = -1;
    bool m_barHidden = false;
    bool m_hiddenByPush = false;
    TabBar *m_bar = nullptr;
};
