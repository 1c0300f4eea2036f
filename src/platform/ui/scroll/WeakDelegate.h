#pragma once

#include <QObject>
#include <QPointer>

// A delegate reference that never owns its target. When the target is a QObject it is tracked,
// so a deleted owner reads as no delegate; other targets must outlive the holder.
template <class Interface> class WeakDelegate
{
public:
    WeakDelegate() = default;

    void set(Interface *target)
    {
        m_target = target;
        m_tracker = dynamic_cast<QObject *>(target);
        m_tracked = m_tracker != nullptr;
    }

    Interface *get() const
    {
        if (m_tracked && !m_tracker)
            return nullptr;
        return m_target;
    }

    explicit operator bool() const { return get() != nullptr; }
    Interface *operator->() const { return get(); }

private:
    Interface *m_target = nullptr;
    QPointer<QObject> m_tracker;
    bool m_tracked = false;
};
