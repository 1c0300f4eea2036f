/*
 * Manages one screen: its lazily made root widget, its title on the bar items, its parent and
 * child screens, modal presentation and a two-step appearance lifecycle. Child links are kept in
 * m_parentVC next to QObject parenting, so QObject ownership and the logical tree move together.
 * Presentation state sits on the outermost ancestor of the parent chain: the presenter and the
 * presented screen point at each other, and dismissal walks that chain to hide and release every
 * screen above the presenter. An appearance change is a begin, which runs the will-hook and
 * records the children it forwarded to, and then an end, which runs the did-hook on those same
 * children.
 */
#include "ViewController.h"

#include "Animations.h"
#include "NavigationController.h"
#include "NavigationItem.h"
#include "ScreenMetrics.h"
#include "TabBarController.h"
#include "TabBarItem.h"
#include "View.h"
#include "Window.h"

#include <QEvent>
#include <QPropertyAnimation>

namespace {
// The time in seconds of both the slide up when presenting and the slide down when dismissing.
constexpr double kModalDuration = 0.35;

} // namespace

ViewController::ViewController(QObject *parent) : QObject(parent) {}

ViewController::~ViewController()
{
    // Clears the presenter's link to this screen here, before the QObject base destructor runs, so
    // the presenter can present again.
    if (m_presenting && m_presenting->m_presented == this)
        m_presenting->m_presented = nullptr;
    // setView never parents the view to the screen, so it is deleted here; when the view is
    // already gone the QPointer is null and the delete does nothing.
    delete m_view.data();
}

QWidget *ViewController::view()
{
    // m_loading blocks re-entry: a loadView override that calls view() before setView() gets
    // nullptr back instead of recursing.
    if (!m_view && !m_loading) {
        m_loading = true;
        loadView();
        // Used when a loadView override sets no view.
        if (!m_view)
            setView(new QWidget);
        m_loading = false;
        // Runs after m_loading is cleared, so viewDidLoad may call view() and get the new widget.
        viewDidLoad();
    }
    return m_view;
}

void ViewController::loadView()
{
    auto *plain = new QWidget;
    View::setBackgroundColor(plain, Qt::white);
    setView(plain);
}

void ViewController::setView(QWidget *view)
{
    if (m_view == view)
        return;
    if (m_view)
        m_view->removeEventFilter(this);
    m_view = view;
    if (m_view) {
        // A new view starts at the screen's size; later resizes reach eventFilter.
        m_view->resize(ScreenMetrics::size().toSize());
        m_view->installEventFilter(this);
    }
}

bool ViewController::eventFilter(QObject *watched, QEvent *event)
{
    // Only resizes of the current view count; the base eventFilter returns false, so the view
    // still gets the event.
    if (watched == m_view && event->type() == QEvent::Resize)
        viewDidLayoutSubviews();
    return QObject::eventFilter(watched, event);
}

void ViewController::setTitle(const QString &title)
{
    if (m_title == title)
        return;
    // For example, with an item titled "A" and an old title "A", setTitle("B") updates the item;
    // an item titled "Custom" keeps its title.
    const QString old = m_title;
    m_title = title;
    // The bar shows the screen's title unless the screen gave its item another one.
    if (m_navigationItem && (m_navigationItem->title().isEmpty() || m_navigationItem->title() == old))
        m_navigationItem->setTitle(title);
    // The tab item takes the title only while its own is empty, so once it is filled, later titles
    // do not reach it.
    if (m_tabBarItem && m_tabBarItem->title().isEmpty())
        m_tabBarItem->setTitle(title);
    emit titleChanged(title);
}

NavigationItem *ViewController::navigationItem()
{
    if (!m_navigationItem) {
        // The item is a QObject child of the screen and starts with the current title.
        m_navigationItem = new NavigationItem(this);
        m_navigationItem->setTitle(m_title);
    }
    return m_navigationItem;
}

TabBarItem *ViewController::tabBarItem()
{
    if (!m_tabBarItem) {
        m_tabBarItem = new TabBarItem(this);
        m_tabBarItem->setTitle(m_title);
    }
    return m_tabBarItem;
}

QList<ViewController *> ViewController::childViewControllers() const
{
    QList<ViewController *> result;
    // Only QObject children whose m_parentVC is this screen count; a presented screen is a QObject
    // child of its presenter with no m_parentVC, so it is left out.
    for (QObject *child : children()) {
        auto *vc = qobject_cast<ViewController *>(child);
        if (vc && vc->m_parentVC == this)
            result.append(vc);
    }
    return result;
}

void ViewController::setParentViewController(ViewController *parent)
{
    m_parentVC = parent;
    // QObject ownership follows the logical parent; a null parent leaves the screen without an
    // owner.
    setParent(parent);
}

void ViewController::addChildViewController(ViewController *child)
{
    // Null, this screen itself and a screen that is already a child are ignored.
    if (!child || child == this || child->m_parentVC == this)
        return;
    child->removeFromParentViewController();
    child->setParentViewController(this);
}

void ViewController::removeFromParentViewController()
{
    if (m_parentVC)
        setParentViewController(nullptr);
}

NavigationController *ViewController::navigationController() const
{
    // Walks up m_parentVC and returns the nearest container of that type.
    for (ViewController *vc = m_parentVC; vc; vc = vc->m_parentVC) {
        if (auto *nav = qobject_cast<NavigationController *>(vc))
            return nav;
    }
    return nullptr;
}

TabBarController *ViewController::tabBarController() const
{
    for (ViewController *vc = m_parentVC; vc; vc = vc->m_parentVC) {
        if (auto *tabs = qobject_cast<TabBarController *>(vc))
            return tabs;
    }
    return nullptr;
}

Window *ViewController::window() const
{
    // nullptr when no view is loaded or when the view's top-level widget is not a Window.
    return m_view ? qobject_cast<Window *>(m_view->window()) : nullptr;
}

ViewController *ViewController::presentationRoot()
{
    ViewController *root = this;
    // A screen inside a container presents and dismisses through its outermost ancestor, which
    // holds the presentation links.
    while (root->m_parentVC)
        root = root->m_parentVC;
    return root;
}

void ViewController::presentViewController(ViewController *controller, bool animated,
                                           std::function<void()> completion)
{
    ViewController *presenter = presentationRoot();
    Window *win = presenter->window() ? presenter->window() : Window::keyWindow();
    // Does nothing when the root already presents, the controller is already presented or no
    // window is found.
    if (!controller || !win || presenter->m_presented || controller->m_presenting)
        return;
    controller->removeFromParentViewController();
    // The presented screen is owned by the presenter but is not its child screen, so
    // navigationController() on it finds nothing.
    controller->setParent(presenter);
    presenter->m_presented = controller;
    controller->m_presenting = presenter;

    QWidget *shown = controller->view();
    win->addPresentedView(shown);
    // The presenter begins to disappear, which ends its editing, and the controller begins to
    // appear; both end in finish.
    presenter->beginAppearanceTransition(false, animated);
    controller->beginAppearanceTransition(true, animated);
    // Either screen may be deleted while the animation runs, so finish reaches them only through
    // these guards.
    QPointer<ViewController> guardPresenter(presenter), guardShown(controller);
    auto finish = [guardPresenter, guardShown, completion] {
        if (guardPresenter) {
            guardPresenter->endAppearanceTransition();
            if (guardPresenter->m_view && guardShown) // covered whole: off the screen until dismissed
                guardPresenter->m_view->hide();
        }
        if (guardShown)
            guardShown->endAppearanceTransition();
        if (completion)
            completion();
    };
    if (!animated) {
        finish();
        return;
    }
    // Starts one view height below the window; for example, at a height of 800 it slides from (0,
    // 800) to (0, 0).
    shown->move(0, shown->height());
    Animations::runTransition(
        Animations::property(shown, "pos", QPoint(0, 0), kModalDuration, QEasingCurve::OutCubic), finish);
}

void ViewController::dismissViewController(bool animated, std::function<void()> completion)
{
    ViewController *root = presentationRoot();
    ViewController *presenter = nullptr;
    // This screen when it presents, otherwise the root when it presents, otherwise the root's own
    // presenter, so a presented screen dismisses itself.
    if (m_presented)
        presenter = this;
    else if (root->m_presented)
        presenter = root;
    else
        presenter = root->m_presenting;
    if (!presenter || !presenter->m_presented)
        return;

    // Everything presented above the presenter goes; only the topmost one is on screen.
    QList<QPointer<ViewController>> chain;
    // For A presenting B and B presenting C, dismissing from A gives the chain [B, C] with C on
    // top.
    for (ViewController *vc = presenter->m_presented; vc; vc = vc->m_presented)
        chain.append(vc);
    ViewController *top = chain.last();
    // Undoes the hide done in the presenting finish, so the presenter is visible under the sliding
    // view.
    if (presenter->m_view)
        presenter->m_view->show();
    // Only the top screen and the presenter get transitions; the screens in between disappeared
    // when they were covered.
    top->beginAppearanceTransition(false, animated);
    presenter->beginAppearanceTransition(true, animated);
    QPointer<ViewController> guardPresenter(presenter), guardTop(top);
    auto finish = [guardPresenter, guardTop, chain, completion] {
        if (guardTop)
            guardTop->endAppearanceTransition();
        for (const QPointer<ViewController> &vc : chain) {
            if (!vc)
                continue;
            if (vc->m_view)
                vc->m_view->hide();
            // Links are cleared before releaseLater, which deletes the screen unless it is kept
            // alive.
            vc->m_presenting = nullptr;
            vc->m_presented = nullptr;
            vc->releaseLater();
        }
        if (guardPresenter) {
            guardPresenter->m_presented = nullptr;
            guardPresenter->endAppearanceTransition();
        }
        if (completion)
            completion();
    };
    // Without a view of the top screen there is nothing to slide, so finish runs at once.
    if (!animated || !top->m_view) {
        finish();
        return;
    }
    QWidget *shown = top->m_view;
    Animations::runTransition(
        Animations::property(shown, "pos", QPoint(0, shown->height()), kModalDuration, QEasingCurve::InCubic),
        finish);
}

QList<ViewController *> ViewController::appearanceChildren() const
{
    QList<ViewController *> result;
    if (!m_view)
        return result;
    for (ViewController *child : childViewControllers()) {
        QWidget *v = child->m_view;
        // Only children whose views are not hidden and lie inside this view follow this screen's
        // appearance.
        if (v && !v->isHidden() && m_view->isAncestorOf(v))
            result.append(child);
    }
    return result;
}

// A screen takes its focus with it as it starts to go (by any way out: a pop, a back swipe, a
// dismissal, a tab change, a cover), from its view and its bar's items. The keyboard belongs to
// the screen of its field and goes at once, not once the screen is off. Left to Qt, the focus of a
// hidden screen stays on it (the keyboard with it) or moves on as a tab to the next focusable
// widget of the window, a field of another screen or a web page, which then jumps to its first
// element and scrolls to its top.
void ViewController::endEditing()
{
    View::endEditing(m_view);
    if (m_navigationItem) {
        for (QWidget *itemView : m_navigationItem->allViews())
            View::endEditing(itemView);
    }
}

void ViewController::beginAppearanceTransition(bool appearing, bool animated)
{
    // Only a disappearance ends editing at its begin; the interactive one below leaves that to the
    // container.
    beginTransition(appearing, animated, !appearing);
}

void ViewController::beginInteractiveDisappearance(bool animated)
{
    beginTransition(false, animated, false);
}

void ViewController::beginTransition(bool appearing, bool animated, bool endsEditing)
{
    // A repeated begin in the same direction returns before the children, so hooks never run
    // twice.
    if (appearing && (m_appearance == Appearance::Appearing || m_appearance == Appearance::Appeared))
        return;
    if (!appearing && (m_appearance == Appearance::Disappearing || m_appearance == Appearance::Disappeared))
        return;
    // Appearing loads the view first, so viewWillAppear can use it.
    if (appearing)
        loadViewIfNeeded();
    else if (endsEditing)
        endEditing();
    m_appearance = appearing ? Appearance::Appearing : Appearance::Disappearing;
    // Kept so that the did-hook gets the same animated flag.
    m_transitionAnimated = animated;
    if (appearing)
        viewWillAppear(animated);
    else
        viewWillDisappear(animated);
    // Records the children that began, so end reaches them even if appearanceChildren() answers
    // differently by then; each child gets the same endsEditing.
    m_transitionChildren.clear();
    for (ViewController *child : appearanceChildren()) {
        m_transitionChildren.append(child);
        child->beginTransition(appearing, animated, endsEditing);
    }
}

void ViewController::endAppearanceTransition()
{
    // An end without a begin does nothing.
    if (m_appearance == Appearance::Appearing) {
        m_appearance = Appearance::Appeared;
        viewDidAppear(m_transitionAnimated);
    } else if (m_appearance == Appearance::Disappearing) {
        m_appearance = Appearance::Disappeared;
        viewDidDisappear(m_transitionAnimated);
    } else {
        return;
    }
    // Looping over a copy keeps the loop steady if a did-hook begins a new transition here and
    // refills the list.
    const auto children = m_transitionChildren;
    m_transitionChildren.clear();
    for (const QPointer<ViewController> &child : children) {
        if (child)
            child->endAppearanceTransition();
    }
}

void ViewController::transitionAppearance(bool appearing, bool animated)
{
    beginAppearanceTransition(appearing, animated);
    endAppearanceTransition();
}

void ViewController::releaseLater()
{
    // A screen that is kept alive is left to its owner.
    if (!m_keptAlive)
        deleteLater();
}
