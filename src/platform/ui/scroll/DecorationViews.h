#pragma once

#include <QHash>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>

// Views of a list that are not reused (section headers and footers): asked for when they come
// into view, kept while they stay, deleted once they leave. A key whose maker gave nothing is
// remembered too, so it is not asked for again while it stays in view.
template <class Key> class DecorationViews
{
public:
    explicit DecorationViews(QWidget *host) : m_host(host) {}
    DecorationViews(const DecorationViews &) = delete;
    DecorationViews &operator=(const DecorationViews &) = delete;

    // Keeps the view for key at frame, making it first if needed. Returns whether it is new.
    bool place(const Key &key, const QRect &frame, const std::function<QWidget *()> &make)
    {
        auto it = m_views.find(key);
        const bool fresh = it == m_views.end();
        if (fresh) {
            QWidget *view = make();
            if (view) {
                view->setParent(m_host);
                view->show();
            }
            it = m_views.insert(key, Entry{view, false});
        }
        it->stillWanted = true;
        if (it->view && it->view->geometry() != frame)
            it->view->setGeometry(frame);
        return fresh && it->view;
    }

    // Deletes the views that were not placed since the last call.
    void dropUnplaced()
    {
        for (auto it = m_views.begin(); it != m_views.end();) {
            if (it->stillWanted) {
                it->stillWanted = false;
                ++it;
                continue;
            }
            discard(it->view);
            it = m_views.erase(it);
        }
    }

    void clear()
    {
        for (const Entry &entry : std::as_const(m_views))
            discard(entry.view);
        m_views.clear();
    }

    void raiseAll() const
    {
        for (const Entry &entry : m_views) {
            if (entry.view)
                entry.view->raise();
        }
    }

    QWidget *view(const Key &key) const { return m_views.value(key).view; }

private:
    struct Entry
    {
        QPointer<QWidget> view;
        bool stillWanted = false;
    };

    // Later, not now: the view may be the sender of the event that led here.
    static void discard(QWidget *view)
    {
        if (view) {
            view->hide();
            view->deleteLater();
        }
    }

    QWidget *m_host;
    QHash<Key, Entry> m_views;
};
