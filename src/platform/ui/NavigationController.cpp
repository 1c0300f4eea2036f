#include "NavigationController.h"

#include "Animations.h"
#include "GestureRecognizer.h"
#include "NavigationBar.h"
#include "NavigationItem.h"
#include "ScreenMetrics.h"
#include "View.h"
#include "scroll/ScrollView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QWindow>

#include <utility>

namespace {
constexpr const char *kNavViewProperty = "tm_navigationView";
} // namespace

QWidget *NavigationController::enclosingNavigationView(QWidget *widget)
{
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (w->property(kNavViewProperty).toBool())
            return w;
    }
    return nullptr;
}

NavigationController::NavigationController(ViewController *rootViewController, QObject *parent)
    : ViewController(parent)
{
    if (rootViewController)
        setViewControllers({rootViewController}, false);
}

NavigationController::~NavigationController()
{
    qApp->removeEventFilter(this);
    // A push or pop still sliding belongs to this stack: it ends here, unfinished (a stop before
    // the end runs no completion), so it neither completes into a stack that is gone nor holds
    // the touch lock for the rest of its time.
    if (m_transition)
        m_transition->stop();
    if (m_bar && !m_bar->parent())
        delete m_bar; // asked for, never placed in a view
}

NavigationBar *NavigationController::navigationBar() const
{
    if (!m_bar) {
        auto *self = const_cast<NavigationController *>(this);
        m_bar = new NavigationBar;
        connect(m_bar, &NavigationBar::backPressed, self, [self] { self->popViewController(true); });
        connect(m_bar, &NavigationBar::translucencyChanged, self, [self] { self->layoutViews(); });
    }
    return m_bar;
}

void NavigationController::loadView()
{
    auto *container = new QWidget;
    View::setBackgroundColor(container, Qt::white);
    container->setProperty(kNavViewProperty, true);
    setView(container);
    navigationBar()->setParent(container);
    m_bar->setGeometry(0, 0, container->width(), int(ScreenMetrics::topBarsHeight()));
    m_bar->setVisible(!m_barHidden);
    for (const QPointer<ViewController> &vc : std::as_const(m_stack)) {
        if (vc && vc == m_stack.last())
            install(vc);
    }
    updateBar();
    qApp->installEventFilter(this);
}

QList<ViewController *> NavigationController::viewControllers() const
{
    QList<ViewController *> result;
    for (const QPointer<ViewController> &vc : m_stack) {
        if (vc)
            result.append(vc);
    }
    return result;
}

ViewController *NavigationController::topViewController() const
{
    for (auto it = m_stack.crbegin(); it != m_stack.crend(); ++it) {
        if (*it)
            return *it;
    }
    return nullptr;
}

ViewController *NavigationController::visibleViewController() const
{
    ViewController *top = topViewController();
    if (presentedViewController())
        top = presentedViewController();
    while (top && top->presentedViewController())
        top = top->presentedViewController();
    return top;
}

bool NavigationController::appearedOrAppearing() const
{
    return appearance() == Appearance::Appeared || appearance() == Appearance::Appearing;
}

QRect NavigationController::contentRect() const
{
    if (!isViewLoaded())
        return QRect(QPoint(0, 0), ScreenMetrics::size().toSize());
    QWidget *root = const_cast<NavigationController *>(this)->view();
    if (m_barHidden || m_bar->isTranslucent())
        return root->rect();
    return root->rect().adjusted(0, int(ScreenMetrics::topBarsHeight()), 0, 0);
}

void NavigationController::install(ViewController *controller)
{
    if (!controller || !isViewLoaded())
        return;
    QWidget *v = controller->view();
    v->setParent(view());
    v->setGeometry(contentRect());
    v->show();
    m_bar->raise();
}

void NavigationController::layoutViews()
{
    if (!isViewLoaded())
        return;
    m_bar->setGeometry(0, 0, view()->width(), int(ScreenMetrics::topBarsHeight()));
    m_bar->setVisible(!m_barHidden);
    if (isInTransition() || m_swipe.phase == Swipe::Phase::Swiping || m_arranging)
        return;
    for (const QPointer<ViewController> &vc : std::as_const(m_stack)) {
        if (vc && vc->isViewLoaded() && vc->view()->parentWidget() == view())
            vc->view()->setGeometry(contentRect());
    }
    m_bar->raise();
}

void NavigationController::updateBar()
{
    if (!m_bar || !isViewLoaded())
        return;
    ViewController *top = topViewController();
    const QList<ViewController *> stack = viewControllers();
    QString backTitle;
    if (stack.size() > 1) {
        ViewController *below = stack.at(stack.size() - 2);
        backTitle = below->navigationItem()->title();
    }
    m_bar->showItem(top ? top->navigationItem() : nullptr, stack.size() > 1, backTitle);
}

void NavigationController::setNavigationBarHidden(bool hidden, bool animated)
{
    Q_UNUSED(animated);
    if (m_barHidden == hidden)
        return;
    m_barHidden = hidden;
    layoutViews();
}

bool NavigationController::isInTransition() const
{
    return m_transition && m_transition->state() == QAbstractAnimation::Running;
}

void NavigationController::finishTransition()
{
    // A push or pop asked for while a finger swipes goes to the stack as it was: the swipe is
    // called off at once, never left half-way under the new transition.
    if (m_swipe.phase == Swipe::Phase::Swiping)
        abandonSwipe();
    if (m_transition)
        Animations::finish(m_transition);
}

void NavigationController::pushViewController(ViewController *controller, bool animated)
{
    if (!controller || m_stack.contains(controller))
        return;
    finishTransition();
    ViewController *from = topViewController();
    addChildViewController(controller);
    m_stack.append(controller);
    transition(from, controller, true, animated, {});
}

ViewController *NavigationController::popViewController(bool animated)
{
    finishTransition();
    const QList<ViewController *> stack = viewControllers();
    if (stack.size() < 2)
        return nullptr;
    ViewController *from = stack.last();
    m_stack.removeAll(from);
    transition(from, stack.at(stack.size() - 2), false, animated, {from});
    return from;
}

QList<ViewController *> NavigationController::popToViewController(ViewController *controller, bool animated)
{
    finishTransition();
    const QList<ViewController *> stack = viewControllers();
    const qsizetype index = stack.indexOf(controller);
    if (index < 0 || index == stack.size() - 1)
        return {};
    const QList<ViewController *> removed = stack.mid(index + 1);
    for (ViewController *vc : removed)
        m_stack.removeAll(vc);
    transition(stack.last(), controller, false, animated, removed);
    return removed;
}

QList<ViewController *> NavigationController::popToRootViewController(bool animated)
{
    const QList<ViewController *> stack = viewControllers();
    return stack.isEmpty() ? QList<ViewController *>{} : popToViewController(stack.first(), animated);
}

void NavigationController::setViewControllers(const QList<ViewController *> &controllers, bool animated)
{
    finishTransition();
    const QList<ViewController *> old = viewControllers();
    ViewController *from = old.isEmpty() ? nullptr : old.last();
    QList<ViewController *> removed;
    for (ViewController *vc : old) {
        if (!controllers.contains(vc))
            removed.append(vc);
    }
    m_stack.clear();
    for (ViewController *vc : controllers) {
        if (!vc || m_stack.contains(vc))
            continue;
        addChildViewController(vc);
        m_stack.append(vc);
    }
    ViewController *to = topViewController();
    if (!to) {
        if (from)
            from->transitionAppearance(false, false);
        for (ViewController *vc : removed) {
            vc->removeFromParentViewController();
            vc->releaseLater();
        }
        updateBar();
        return;
    }
    if (to == from) {
        for (ViewController *vc : removed) {
            vc->removeFromParentViewController();
            vc->releaseLater();
        }
        updateBar();
        return;
    }
    transition(from, to, !old.contains(to), animated, removed);
}

void NavigationController::transition(ViewController *from, ViewController *to, bool forward, bool animated,
                                      QList<ViewController *> removed)
{
    QList<QPointer<ViewController>> removedGuard;
    for (ViewController *vc : removed)
        removedGuard.append(vc);
    emit willShowViewController(to, animated);
    if (!isViewLoaded()) {
        // Not on screen yet: the stack changes; the views come when the navigation view is made.
        completeTransition(from, to, false, removedGuard);
        return;
    }
    // The leaving screen stays where it is while it goes, whatever the coming screen's loading and
    // the appearance calls do to the bar (a screen that hid the bar shows it again as it leaves,
    // which moves the content rect): only the coming one takes the new content rect.
    m_arranging = true;
    install(to);
    if (appearedOrAppearing()) {
        if (from)
            from->beginAppearanceTransition(false, animated);
        to->beginAppearanceTransition(true, animated);
    }
    updateBar();
    m_arranging = false;
    to->view()->setGeometry(contentRect());
    if (!from || !from->isViewLoaded() || !animated) {
        completeTransition(from, to, animated, removedGuard);
        return;
    }
    QWidget *fromView = from->view();
    QWidget *toView = to->view();
    if (forward)
        toView->raise();
    else
        toView->stackUnder(fromView);
    m_bar->raise();
    const int W = view()->width();
    const QPoint origin = contentRect().topLeft();
    const QPoint fromOrigin = fromView->pos();
    const QPoint aside(W, 0), under(int(W * Style::parallax), 0);
    auto *group = new QParallelAnimationGroup;
    auto add = [&](QWidget *w, QPoint start, QPoint end) {
        w->move(start);
        group->addAnimation(Animations::property(w, "pos", end, Style::duration, QEasingCurve::OutCubic));
    };
    if (forward) {
        add(toView, origin + aside, origin);
        add(fromView, fromOrigin, fromOrigin - under);
    } else {
        add(fromView, fromOrigin, fromOrigin + aside);
        add(toView, origin - under, origin);
    }
    QPointer<ViewController> guardFrom(from), guardTo(to);
    m_transition = Animations::runTransition(group, [this, guardFrom, guardTo, animated, removedGuard] {
        completeTransition(guardFrom, guardTo, animated, removedGuard);
    });
}

void NavigationController::completeTransition(ViewController *from, ViewController *to, bool animated,
                                              const QList<QPointer<ViewController>> &removed)
{
    m_transition = nullptr;
    if (isViewLoaded()) {
        if (from && from != to && from->isViewLoaded())
            from->view()->hide();
        if (to && to->isViewLoaded() && to->view()->parentWidget() == view())
            to->view()->setGeometry(contentRect());
    }
    if (from)
        from->endAppearanceTransition();
    if (to)
        to->endAppearanceTransition();
    for (const QPointer<ViewController> &vc : removed) {
        if (!vc)
            continue;
        if (vc->isViewLoaded())
            vc->view()->hide();
        vc->removeFromParentViewController();
        vc->releaseLater();
    }
    if (to)
        emit didShowViewController(to, animated);
}

QList<ViewController *> NavigationController::appearanceChildren() const
{
    ViewController *top = topViewController();
    return top ? QList<ViewController *>{top} : QList<ViewController *>{};
}

bool NavigationController::backSwipeShouldBegin() const
{
    ViewController *top = topViewController();
    return m_swipeEnabled && viewControllers().size() > 1 && top && !isInTransition() &&
           top->shouldBeginBackSwipe();
}

bool NavigationController::eventFilter(QObject *watched, QEvent *event)
{
    // Every event of the application passes here, some on their way to objects half made or half
    // gone: the type decides first, and only the events acted on look at what they go to.
    switch (event->type()) {
    case QEvent::Resize:
        if (isViewLoaded() && watched == view())
            layoutViews();
        return ViewController::eventFilter(watched, event);
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        if (!isViewLoaded())
            return false;
        if (watched->isWindowType())
            return handleSwipe(static_cast<QWindow *>(watched), static_cast<QMouseEvent *>(event));
        return watched->isWidgetType() && swallowsWidgetEvent(event);
    default:
        return false;
    }
}

bool NavigationController::isCopyOfCancel(const QEvent *event) const
{
    return event->type() == QEvent::MouseButtonRelease &&
           static_cast<const QMouseEvent *>(event)->globalPosition() ==
               static_cast<const QMouseEvent *>(m_swipe.cancel)->globalPosition();
}

bool NavigationController::swallowsWidgetEvent(QEvent *event)
{
    // While the cancel of a touch that became a swipe is on its way, whatever it makes a list
    // hand over late (the press it held back, and its release) belongs to the swipe too. The
    // cancel itself goes through, and so do the copies of it that Qt hands up to the parents of a
    // widget that ignores it: a row that already had the press lets it go.
    if (m_swipe.cancel)
        return event != m_swipe.cancel && !isCopyOfCancel(event);
    if (event->type() == QEvent::MouseMove)
        return m_swipe.phase == Swipe::Phase::Swiping || m_swipe.phase == Swipe::Phase::Spent;
    if (event->type() == QEvent::MouseButtonRelease && m_swipe.releaseSwallowed) {
        m_swipe.releaseSwallowed = false;
        return true;
    }
    return false;
}

// A pager or strip moved on from its start takes a drag from the edge back through its own pages.
static bool scrollsBackUnder(QWidget *receiver)
{
    for (QWidget *w = receiver; w; w = w->parentWidget()) {
        if (auto *scroll = qobject_cast<ScrollView *>(w);
            scroll && scroll->contentOffset().x() > scroll->minimumContentOffset().x() + 0.5)
            return true;
    }
    return false;
}

bool NavigationController::handleSwipe(QWindow *window, QMouseEvent *mouse)
{
    using Phase = Swipe::Phase;
    QWidget *root = view();
    QWidget *top = root->window();
    if (window != top->windowHandle())
        return false;
    const QPointF pos = root->mapFromGlobal(mouse->globalPosition());
    switch (mouse->type()) {
    case QEvent::MouseButtonPress: {
        if (m_swipe.phase == Phase::Swiping)
            endSwipe(false); // the finger that swiped lifted unseen
        m_swipe.phase = Phase::Idle;
        m_swipe.releaseSwallowed = false;
        QWidget *receiver = top->childAt(top->mapFromGlobal(mouse->globalPosition().toPoint()));
        if (mouse->button() != Qt::LeftButton || !root->isVisible() || !receiver ||
            enclosingNavigationView(receiver) != root)
            return false;
        if (pos.x() > Style::edgeWidth || pos.x() < 0 || viewControllers().size() < 2 || isInTransition() ||
            scrollsBackUnder(receiver))
            return false;
        m_swipe.phase = Phase::Watching;
        m_swipe.start = m_swipe.last = pos;
        m_swipe.receiver = receiver;
        m_swipe.velocity = 0;
        m_swipe.lastTime = mouse->timestamp();
        return false;
    }
    case QEvent::MouseMove: {
        if (m_swipe.phase == Phase::Idle)
            return false;
        if (m_swipe.phase == Phase::Spent ||
            (m_swipe.phase == Phase::Swiping && mouse->buttons() == Qt::NoButton))
            return true;
        const QPointF delta = pos - m_swipe.start;
        if (m_swipe.phase == Phase::Watching) {
            if (delta.x() <= Style::swipeSlop || delta.x() <= std::abs(delta.y())) {
                if (std::abs(delta.y()) > Style::swipeSlop || delta.x() < -Style::swipeSlop)
                    m_swipe.phase = Phase::Idle; // a drag of what lies under the finger
                return false;
            }
            if (!backSwipeShouldBegin()) {
                m_swipe.phase = Phase::Idle;
                return false;
            }
            beginSwipe();
        }
        // The speed is the finger's own: the events carry when they happened, however late the
        // main thread gets to them.
        const quint64 now = mouse->timestamp();
        if (now > m_swipe.lastTime)
            m_swipe.velocity = (pos.x() - m_swipe.last.x()) * 1000.0 / double(now - m_swipe.lastTime);
        m_swipe.lastTime = now;
        m_swipe.last = pos;
        setSwipeProgress(std::clamp(delta.x() / std::max(1, root->width()), 0.0, 1.0));
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (mouse->button() != Qt::LeftButton)
            return false;
        const Phase phase = std::exchange(m_swipe.phase, Phase::Idle);
        if (phase == Phase::Idle || phase == Phase::Watching)
            return false;
        if (phase == Phase::Swiping) {
            const qreal progress =
                std::clamp((pos.x() - m_swipe.start.x()) / std::max(1, root->width()), 0.0, 1.0);
            // A finger that rested before it lifted has no speed left, however quick its last move.
            const bool rested =
                GestureRecognizer::restedBeforeLift(qint64(m_swipe.lastTime), qint64(mouse->timestamp()));
            const qreal speed = rested ? 0 : m_swipe.velocity;
            endSwipe(progress > 0.5 || speed > Style::completeVelocity);
        }
        // The window still sees the release, so that it knows the finger is up; the widget under
        // it does not.
        m_swipe.releaseSwallowed = true;
        return false;
    }
    default:
        return false;
    }
}

void NavigationController::beginSwipe()
{
    const QList<ViewController *> stack = viewControllers();
    ViewController *from = stack.last();
    ViewController *to = stack.at(stack.size() - 2);
    m_swipe.phase = Swipe::Phase::Swiping;
    m_swipe.from = from;
    m_swipe.to = to;
    // The touch no longer counts for what it started on: the control under the finger sees it end
    // far away, and a list that held the press back to see whether it drags drops it (a lift
    // outside the window is no tap). Whatever a list hands on meanwhile is swallowed on its way
    // (swallowsWidgetEvent), so no row sees it.
    if (QWidget *receiver = m_swipe.receiver) {
        QMouseEvent cancel(QEvent::MouseButtonRelease, QPointF(-1e5, -1e5), QPointF(-1e5, -1e5),
                           Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        m_swipe.cancel = &cancel;
        QCoreApplication::sendEvent(receiver, &cancel);
        m_swipe.cancel = nullptr;
    }
    emit willShowViewController(to, true);
    install(to);
    to->view()->stackUnder(from->view());
    m_bar->raise();
    m_swipe.fromOrigin = from->view()->pos(); // the leaving screen keeps its height on the way out
    // The top screen keeps its editing (and its keyboard) until the swipe takes it away: a swipe
    // called off leaves its field as it was.
    if (appearedOrAppearing()) {
        from->beginInteractiveDisappearance(true);
        to->beginAppearanceTransition(true, true);
    }
    to->view()->setGeometry(contentRect());
    setSwipeProgress(0);
}

void NavigationController::setSwipeProgress(qreal progress)
{
    const QPoint origin = contentRect().topLeft();
    const int W = view()->width();
    if (m_swipe.from && m_swipe.from->isViewLoaded())
        m_swipe.from->view()->move(m_swipe.fromOrigin + QPoint(int(progress * W), 0));
    if (m_swipe.to && m_swipe.to->isViewLoaded())
        m_swipe.to->view()->move(origin - QPoint(int(W * Style::parallax * (1 - progress)), 0));
}

void NavigationController::endSwipe(bool leaves)
{
    QPointer<ViewController> from = m_swipe.from, to = m_swipe.to;
    const QPoint fromOrigin = m_swipe.fromOrigin;
    m_swipe.phase = Swipe::Phase::Idle;
    m_swipe.from = m_swipe.to = nullptr;
    if (!from || !to)
        return;
    // A screen that asks before leaving springs back, then asks as its own way back does.
    const bool asks = leaves && !from->backSwipeMayLeave();
    const bool complete = leaves && !asks;
    const QPoint origin = contentRect().topLeft();
    const int W = view()->width();
    auto *group = new QParallelAnimationGroup;
    const double seconds = Style::duration / 2;
    group->addAnimation(Animations::property(from->view(), "pos",
                                             complete ? fromOrigin + QPoint(W, 0) : fromOrigin, seconds,
                                             QEasingCurve::OutCubic));
    group->addAnimation(Animations::property(to->view(), "pos",
                                             complete ? origin : origin - QPoint(int(W * Style::parallax), 0),
                                             seconds, QEasingCurve::OutCubic));
    if (complete) {
        from->endEditing(); // as the screen starts to go for good, not once it has gone
        m_stack.removeAll(from.data());
        updateBar();
        m_transition = Animations::runTransition(
            group, [this, from, to] { completeTransition(from, to, true, {from}); });
        return;
    }
    m_transition = Animations::runTransition(group, [this, from, to, asks] {
        m_transition = nullptr;
        swipedBack(from, to);
        if (asks && from)
            from->backSwipeDeclined();
    });
}

void NavigationController::abandonSwipe()
{
    QPointer<ViewController> from = m_swipe.from, to = m_swipe.to;
    m_swipe.phase = Swipe::Phase::Spent; // the rest of the touch is the stack's
    m_swipe.from = m_swipe.to = nullptr;
    if (from && from->isViewLoaded())
        from->view()->move(m_swipe.fromOrigin);
    swipedBack(from, to);
}

void NavigationController::swipedBack(ViewController *from, ViewController *to)
{
    if (!from || !to)
        return;
    // The top screen comes back, the one underneath goes again.
    if (appearedOrAppearing()) {
        from->beginAppearanceTransition(true, true);
        to->beginAppearanceTransition(false, true);
        from->endAppearanceTransition();
        to->endAppearanceTransition();
    }
    if (to->isViewLoaded())
        to->view()->hide();
}
