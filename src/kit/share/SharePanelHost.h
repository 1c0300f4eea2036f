#pragma once

#include "VKShareView.h"

#include <QPointer>
#include <QStringList>

#include <functional>

// The share panel of a page screen: built on the first share tap with the action rows the page
// gives then, kept (only hidden) after a platform share, dropped after an action row so that the
// next tap builds it from the page's new state. It lives in the key window and goes with its host.
class SharePanelHost
{
public:
    // The action rows: icon-font glyphs and titles, in row order; empty lists mean none.
    struct Rows
    {
        QStringList glyphs;
        QStringList titles;
    };

    explicit SharePanelHost(VKShareViewDelegate *delegate) : m_delegate(delegate) {}
    ~SharePanelHost() { delete m_view; }
    SharePanelHost(const SharePanelHost &) = delete;
    SharePanelHost &operator=(const SharePanelHost &) = delete;

    // Shows the kept panel again, or builds one with rows() in the key window and shows it.
    void show(const std::function<Rows()> &rows);
    // Hides the panel and keeps it.
    void hide();
    // Hides the panel after a platform share (its own hiding transition) and keeps it.
    void hideAfterShare();
    // Hides and drops the panel.
    void close();
    VKShareView *view() const { return m_view; }

private:
    VKShareViewDelegate *m_delegate;
    QPointer<VKShareView> m_view;
};
