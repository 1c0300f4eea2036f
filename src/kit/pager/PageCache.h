#pragma once

#include "BottomView.h"

#include <QHash>
#include <QPointer>

// The pages a pager has set up, by page index. Like the platform's object cache it may be
// emptied when memory runs short; a page it no longer holds is set up again when next needed.
// It never owns or deletes a page.
class PageCache
{
public:
    BottomView *objectForKey(int index) const { return m_pages.value(index); }
    bool contains(int index) const { return objectForKey(index) != nullptr; }
    void setObject(BottomView *page, int index) { m_pages.insert(index, page); }
    void removeObjectForKey(int index) { m_pages.remove(index); }
    void removeAllObjects() { m_pages.clear(); }
    int count() const { return int(m_pages.size()); }

private:
    QHash<int, QPointer<BottomView>> m_pages;
};
