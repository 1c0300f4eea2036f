/*
 * Owns at most one VKShareView per page screen and decides when to reuse it or rebuild it. show()
 * builds the panel once in the key window, asking the page for its action rows only at build time.
 * hide() and hideAfterShare() keep the panel, while close() drops it so the next show() rebuilds
 * it.
 */
#include "SharePanelHost.h"

#include "platform/ui/Window.h"

void SharePanelHost::show(const std::function<Rows()> &rows)
{
    // A kept panel is shown as it is; rows is not called, so its action rows stay as they were at
    // build time.
    if (m_view) {
        m_view->setHidden(false);
        return;
    }
    Window *window = Window::keyWindow();
    // With no key window, nothing is built and m_view stays null.
    if (!window)
        return;
    const Rows actions = rows ? rows() : Rows{};
    VKShareModel model;
    // Set directly: an empty list means no action row, where the model's setters keep the defaults.
    model.arrVKImages = actions.glyphs;
    model.arrVKTitles = actions.titles;
    m_view = new VKShareView(window->rect(), model);
    m_view->setDelegate(m_delegate);
    window->addOverlay(m_view);
    m_view->setHidden(false);
}

void SharePanelHost::hide()
{
    if (m_view)
        m_view->hide();
}

void SharePanelHost::hideAfterShare()
{
    if (m_view)
        m_view->hiddenself();
}

void SharePanelHost::close()
{
    if (!m_view)
        return;
    m_view->hide();
    m_view->deleteLater();
    // Nulling the pointer right away makes the next show() build a fresh panel, even before
    // deleteLater has run.
    m_view = nullptr;
}
