/*
 * Keeps what a screen shows in a navigation bar and owns the custom views it is given. Each setter
 * that changes views snapshots allViews() first, adopts new parentless views onto a hidden shelf,
 * then hands the snapshot to release(), which records views no longer held in m_dropped. The
 * destructor deletes both held and dropped views, then the shelf with anything still on it. Every
 * setter emits changed() so a bar can rebuild; only the two title setters skip an unchanged value.
 */
#include "NavigationItem.h"

NavigationItem::NavigationItem(QObject *parent) : QObject(parent) {}

NavigationItem::~NavigationItem()
{
    // Guarded: one held view may be the parent of another.
    QList<QPointer<QWidget>> views = m_dropped;
    // A view in both lists, or appended twice to m_dropped, is deleted only once, because the
    // first delete nulls every later QPointer to it.
    for (QWidget *view : allViews())
        views.append(view);
    for (const QPointer<QWidget> &view : std::as_const(views))
        delete view.data();
    // Deleted last, after the views above have left it; any children it still has go with it.
    delete m_shelf;
}

QWidget *NavigationItem::shelf()
{
    // Views not shown in a bar wait here, hidden, so they keep a parent and die with the item.
    if (!m_shelf) {
        // Made on first use with no parent; the destructor is what deletes it.
        m_shelf = new QWidget;
        // Keeps the parentless shelf from appearing on screen as a top-level window.
        m_shelf->setAttribute(Qt::WA_DontShowOnScreen);
    }
    return m_shelf;
}

void NavigationItem::adopt(QWidget *view)
{
    // A view that already has a parent is left there; the destructor still deletes it through
    // allViews().
    if (view && !view->parentWidget())
        shelve(view);
}

void NavigationItem::shelve(QWidget *view)
{
    // Null views are ignored; any other view is hidden and moved under the shelf, whatever parent
    // it had.
    if (!view)
        return;
    view->hide();
    view->setParent(shelf());
}

void NavigationItem::release(const QList<QWidget *> &old)
{
    // Views dropped from the item stay on the shelf (a screen may put them back later).
    const QList<QWidget *> now = allViews();
    // Example: title view A replaced by B gives old = [A] and now = [B], so A goes to m_dropped
    // and lives until the item dies.
    for (QWidget *view : old) {
        if (view && !now.contains(view))
            m_dropped.append(view);
    }
}

void NavigationItem::setTitle(const QString &title)
{
    if (m_title == title)
        return;
    m_title = title;
    emit changed();
}

void NavigationItem::setTitleView(QWidget *view)
{
    if (m_titleView == view)
        return;
    // Snapshot taken before the change, so release() can tell which views stopped being held.
    const QList<QWidget *> old = allViews();
    m_titleView = view;
    adopt(view);
    release(old);
    emit changed();
}

void NavigationItem::setLeftBarButtonItems(const QList<BarButtonItem> &items)
{
    // No equality check here, unlike setTitle: changed() is emitted even for the same list.
    const QList<QWidget *> old = allViews();
    m_left = items;
    for (const BarButtonItem &item : items)
        adopt(item.customView());
    release(old);
    emit changed();
}

void NavigationItem::setLeftBarButtonItem(QWidget *customView)
{
    // A null view clears the side; BarButtonItem(nullptr) would instead be a zero-width fixed
    // space.
    setLeftBarButtonItems(customView ? QList<BarButtonItem>{BarButtonItem(customView)}
                                     : QList<BarButtonItem>{});
}

void NavigationItem::setRightBarButtonItems(const QList<BarButtonItem> &items)
{
    const QList<QWidget *> old = allViews();
    m_right = items;
    for (const BarButtonItem &item : items)
        adopt(item.customView());
    release(old);
    emit changed();
}

void NavigationItem::setRightBarButtonItem(QWidget *customView)
{
    setRightBarButtonItems(customView ? QList<BarButtonItem>{BarButtonItem(customView)}
                                      : QList<BarButtonItem>{});
}

namespace {
QWidget *firstView(const QList<BarButtonItem> &items)
{
    // Fixed spaces, and custom views already deleted (their QPointer reads null), are skipped.
    for (const BarButtonItem &item : items) {
        if (item.customView())
            return item.customView();
    }
    return nullptr;
}
} // namespace

QWidget *NavigationItem::leftView() const
{
    return firstView(m_left);
}

QWidget *NavigationItem::rightView() const
{
    return firstView(m_right);
}

void NavigationItem::setHidesBackButton(bool hides)
{
    // Emits changed() even when the value is the same.
    m_hidesBackButton = hides;
    emit changed();
}

QList<QWidget *> NavigationItem::allViews() const
{
    QList<QWidget *> views;
    // Order is title view, then left side, then right side; a view on both sides is listed once.
    if (m_titleView)
        views.append(m_titleView);
    for (const auto *side : {&m_left, &m_right}) {
        for (const BarButtonItem &item : *side) {
            if (item.customView() && !views.contains(item.customView()))
                views.append(item.customView());
        }
    }
    return views;
}
