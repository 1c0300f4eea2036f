/*
 * Runs a tab shell that hides the platform tab bar and draws its own bar of buttons along the
 * bottom of its view. The bar is made when the view loads. On the first appearance the shell
 * subscribes to each navigation child's show signals, creates one button per child tagged with its
 * index, and selects the current tab. Button presses go through changeViewController, which gates
 * the last tab on sign-in, disables and colours the chosen button, and restores the previous one.
 * While a stack shows a pushed screen, its child gets the full frame and the bar rides in the
 * stack's root view. When the root shows again, the bar returns to the shell's bottom.
 */
#include "QDTabBarController.h"

#include "LoginGate.h"
#include "QDBarButton.h"
#include "kit/ui/Palette.h"
#include "net/session/WriteHelper.h"
#include "platform/ui/BoxView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"

#include <QEvent>

QDTabBarController::QDTabBarController(const QStringList &titles, const QStringList &images,
                                       const QStringList &selectImages, QObject *parent)
    : TabBarController(parent)
{
    // userInfo clears the three lists and resets m_firstLoad, so it must run before the
    // assignments below; run after them, it would empty the lists the buttons are made from.
    userInfo();
    m_titles = titles;
    m_images = images;
    m_selectImages = selectImages;
}

void QDTabBarController::userInfo()
{
    m_titles.clear();
    m_images.clear();
    m_selectImages.clear();
    m_firstLoad = true;
}

void QDTabBarController::viewDidLoad()
{
    TabBarController::viewDidLoad();
    // The BoxView below takes the hidden bar's place, flush with the bottom: a 667-high view puts
    // its 49-point bar at y 618.
    setTabBarHidden(true);
    const QRect bounds = view()->rect();
    m_tabBarView = new BoxView(Qt::white, view());
    m_tabBarView->setBorder(Style::borderWidth, Palette::barGrey);
    m_tabBarView->setGeometry(0, int(bounds.height() - Style::barHeight), bounds.width(),
                              int(Style::barHeight));
    // The filter lays the buttons out again whenever the bar is resized, see eventFilter.
    m_tabBarView->installEventFilter(this);
    m_tabBarView->show();
    m_tabBarView->raise();
}

void QDTabBarController::viewDidAppear(bool animated)
{
    TabBarController::viewDidAppear(animated);
    // Runs only on the first appearance; repeating it would connect the signals twice and make a
    // second set of buttons.
    if (!m_firstLoad)
        return;
    for (ViewController *child : viewControllers()) {
        // Only navigation children are watched; other children never move the bar.
        if (auto *nav = qobject_cast<NavigationController *>(child)) {
            connect(nav, &NavigationController::willShowViewController, this,
                    [this, nav](ViewController *vc) { willShowViewController(nav, vc); });
            connect(nav, &NavigationController::didShowViewController, this,
                    [this, nav](ViewController *vc) { didShowViewController(nav, vc); });
        }
    }
    m_firstLoad = false;
    // Buttons are made only here, once the children are known, since there is one per child.
    createTabbarButton();
}

QList<QDBarButton *> QDTabBarController::barButtons() const
{
    QList<QDBarButton *> buttons;
    if (!m_tabBarView)
        return buttons;
    for (QWidget *child : View::subviews(m_tabBarView)) {
        if (auto *button = qobject_cast<QDBarButton *>(child))
            buttons.append(button);
    }
    return buttons;
}

void QDTabBarController::createTabbarButton()
{
    const int n = int(viewControllers().size());
    for (int i = 0; i < n; ++i)
        creatButtonWithNormalName(m_images.value(i), m_selectImages.value(i), m_titles.value(i), i);
    // Sends the controller's current tab through changeViewController, including its sign-in check
    // for the last tab.
    changeController(selectedIndex());
}

void QDTabBarController::creatButtonWithNormalName(const QString &normal, const QString &select,
                                                   const QString &title, int index)
{
    auto *button = new QDBarButton(normal, select, title, m_tabBarView);
    button->setTag(index);
    connect(button, &Button::touchDown, this,
            [this](Button *pressed) { changeViewController(qobject_cast<QDBarButton *>(pressed)); });
    button->show();
    // Each new button is placed at once; slots come from the child count, so earlier buttons keep
    // their place.
    layoutButtons();
}

void QDTabBarController::layoutButtons()
{
    const QList<QDBarButton *> buttons = barButtons();
    const int n = int(viewControllers().size());
    // With no children there is no slot width, and returning here avoids dividing by zero.
    if (n == 0)
        return;
    const qreal w = qreal(m_tabBarView->width()) / n;
    for (QDBarButton *button : buttons) {
        // The slot comes from the tag, not from the button's place among the bar's children.
        const int i = button->tag();
        // Edges rounded from the shared boundaries, so the buttons tile the bar without gaps.
        const int left = int(std::lround(w * i));
        // A 320-wide bar with 3 tabs gives w 106.67 and edges 0, 107, 213, 320, so the widths are
        // 107, 106 and 107.
        const int right = int(std::lround(w * (i + 1)));
        button->setGeometry(left, 0, right - left, int(Style::barHeight));
    }
}

bool QDTabBarController::eventFilter(QObject *watched, QEvent *event)
{
    // Only resizes of the bar itself matter; every event is still handed on to the base filter.
    if (watched == m_tabBarView && event->type() == QEvent::Resize)
        layoutButtons();
    return TabBarController::eventFilter(watched, event);
}

void QDTabBarController::changeController(int index)
{
    const QList<QDBarButton *> buttons = barButtons();
    // An out-of-range index, such as one given before the buttons exist, does nothing.
    if (index >= 0 && index < buttons.size())
        changeViewController(buttons.at(index));
}

void QDTabBarController::changeViewController(QDBarButton *button)
{
    if (!button)
        return;
    // The last tab's tag is the child count minus one, so tag 4 of 5 children.
    const bool lastTab = button->tag() + 1 == viewControllers().size();
    // Without a signed-in user, the sign-in screen is presented and nothing else changes: the
    // selected tab and button states stay as they were.
    if (lastTab && !WriteHelper::getUserIDWithCurrentLoginer()) {
        LoginGate::presentLogin(this);
        return;
    }
    setSelectedIndex(button->tag());
    // Raised only while the bar sits in the shell's own view; while it rides in a root page, it is
    // left there.
    if (m_tabBarView->parentWidget() == view())
        m_tabBarView->raise();
    // The selected button is disabled so that more presses on it do nothing; the previous one, if
    // any and different, is enabled and uncoloured again.
    button->setEnabled(false);
    button->changeColor(true);
    if (m_previousBtn && m_previousBtn != button) {
        m_previousBtn->setEnabled(true);
        m_previousBtn->changeColor(false);
    }
    m_previousBtn = button;
}

void QDTabBarController::hiddenTabbar(bool hidden)
{
    if (m_tabBarView)
        m_tabBarView->setHidden(hidden);
}

QRect QDTabBarController::childFrame(ViewController *child) const
{
    if (!isViewLoaded())
        return {};
    const QRect all = const_cast<QDTabBarController *>(this)->view()->rect();
    // A pushed stack gets the whole view; any other child loses the bar height at the bottom, so
    // 375x667 becomes 375x618.
    return m_pushed.contains(child) ? all : all.adjusted(0, 0, 0, -int(Style::barHeight));
}

void QDTabBarController::relayoutChildren()
{
    // The platform bar stays hidden; asking again lays the children out anew.
    setTabBarHidden(true);
}

void QDTabBarController::willShowViewController(NavigationController *nav, ViewController *controller)
{
    const QList<ViewController *> stack = nav->viewControllers();
    // Only a push matters here: showing the stack's root, an empty stack or a missing bar returns
    // at once.
    if (stack.isEmpty() || controller == stack.first() || !m_tabBarView)
        return;
    // The stack is marked before the relayout so that childFrame already gives it the full view.
    m_pushed.insert(nav);
    relayoutChildren();
    QWidget *rootView = stack.first()->view();
    const QRect bar = m_tabBarView->geometry();
    // The bar keeps its x and width and sits at the bottom of the root page's view, so it leaves
    // with that page.
    moveBar(rootView, QRect(bar.x(), int(rootView->height() - Style::barHeight), bar.width(), bar.height()));
}

void QDTabBarController::didShowViewController(NavigationController *nav, ViewController *controller)
{
    const QList<ViewController *> stack = nav->viewControllers();
    // Only a return to the stack's root counts; showing any other screen returns at once.
    if (stack.isEmpty() || controller != stack.first() || !m_tabBarView)
        return;
    m_pushed.remove(nav);
    relayoutChildren();
    const QRect bounds = view()->rect();
    moveBar(view(), QRect(0, int(bounds.height() - Style::barHeight), bounds.width(), int(Style::barHeight)));
}

void QDTabBarController::moveBar(QWidget *parent, const QRect &frame)
{
    // Moving keeps whatever hiddenTabbar asked for.
    const bool hidden = m_tabBarView->isHidden();
    // QWidget::setParent leaves the widget hidden, so the visibility read above is restored after
    // the move.
    m_tabBarView->setParent(parent);
    m_tabBarView->setGeometry(frame);
    m_tabBarView->setVisible(!hidden);
    // Raised so the new parent's other subviews do not cover it.
    m_tabBarView->raise();
}
