/*
 * Hosts the label panel for a filter bar. The constructor builds the panel and a tap catcher, both
 * hidden, and adds them to the key window's overlays with the catcher under the panel. The bar's
 * toggle calls clickRightButton, which animates the panel's geometry from zero height down to half
 * the window's height, just under the bar. Tapping the catcher or choosing a label runs
 * closePanel, which animates the panel back to zero height and then hides the panel and the
 * catcher. A choice also writes its text on the bar, keeps the chosen dictionary in m_listArr and
 * emits labelListChosen.
 */
#include "ShaiXuanPanelHost.h"

#include "ShaiXuanStyle.h"

#include "kit/ui/PubIconButton.h"
#include "platform/ui/Animations.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <QPropertyAnimation>

namespace {
// Under the navigation bar, where a list's bar sits until it is on screen.
constexpr qreal kBarBottomOffWindow = ShaiXuanStyle::barHeight + 64;
} // namespace

// The panel is a filter panel (isPublish and isVideo false) made with no parent, so only
// attachToWindow places it on the window.
ShaiXuanPanelHost::ShaiXuanPanelHost(ShaiXuanShiTu *bar, bool isWenDa, QObject *parent)
    : QObject(parent), m_bar(bar)
{
    m_bar->setDelegate(this);
    m_catcher = new QWidget;
    View::setUserInteractionEnabled(m_catcher, true);
    auto *tap = new TapGesture(m_catcher);
    connect(tap, &GestureRecognizer::triggered, this, [this] { dianjiClick(); });
    m_panel = new ShaiXuanLieBiaoView(panelFrame(0), false, isWenDa, false);
    m_panel->setDelegate(this);
    m_catcher->hide();
    m_panel->hide();
    attachToWindow();
}

void ShaiXuanPanelHost::attachToWindow()
{
    // A list made before the window is on hand joins its overlays when it first opens.
    Window *window = Window::keyWindow();
    // A panel that already has a parent has joined the window, so this returns early and nothing
    // is added twice. With no key window yet, clickRightButton retries on each open.
    if (!window || !m_panel || !m_catcher || m_panel->parentWidget())
        return;
    window->addOverlay(m_catcher, true);
    window->addOverlay(m_panel, false);
    m_catcher->hide();
    m_panel->hide();
}

ShaiXuanPanelHost::~ShaiXuanPanelHost()
{
    // The panel and catcher sit under the window's overlays rather than this object, so they are
    // deleted here. A QPointer reads null if the window has already destroyed its widget.
    delete m_panel.data();
    delete m_catcher.data();
}

bool ShaiXuanPanelHost::isOpen() const
{
    return m_panel && m_panel->isVisible();
}

QRect ShaiXuanPanelHost::panelFrame(qreal height) const
{
    const Window *window = Window::keyWindow();
    const qreal width = window ? window->width() : ScreenMetrics::W();
    qreal top = kBarBottomOffWindow;
    // The bar's real bottom is used only while the bar is visible in the same window; otherwise
    // the panel starts at kBarBottomOffWindow.
    if (m_bar && window && m_bar->window() == window && m_bar->isVisible())
        top = View::frameInWindow(m_bar).bottom();
    return QRectF(0, top, width, height).toRect();
}

void ShaiXuanPanelHost::clickRightButton()
{
    attachToWindow();
    if (!m_panel || !m_catcher || !m_panel->parentWidget())
        return;
    const Window *window = Window::keyWindow();
    // The open height is half the window's height, for example 400 for an 800-high window. Without
    // a window it falls back to half the screen height.
    const qreal open = (window ? window->height() : ScreenMetrics::H()) / 2;
    // The catcher ignores taps until the opening animation ends, so a tap during the animation
    // cannot start closing the panel.
    View::setUserInteractionEnabled(m_catcher, false);
    m_panel->setGeometry(panelFrame(0));
    m_catcher->show();
    m_panel->show();
    m_panel->raise();
    // A guarded copy, because the catcher may be deleted before the animation's end callback runs.
    QPointer<QWidget> catcher = m_catcher;
    Animations::run(Animations::property(m_panel, "geometry", panelFrame(open), ShaiXuanStyle::panelSeconds),
                    [catcher] {
                        if (catcher)
                            View::setUserInteractionEnabled(catcher, true);
                    });
}

void ShaiXuanPanelHost::dianjiClick()
{
    if (m_bar)
        m_bar->changeRightButtonIcon(false);
    closePanel();
}

void ShaiXuanPanelHost::closePanel()
{
    if (!m_panel || !m_catcher)
        return;
    // Both the catcher and the bar's toggle stay disabled until the close animation finishes, so
    // no open or close can start halfway through.
    View::setUserInteractionEnabled(m_catcher, false);
    if (m_bar)
        m_bar->rightButton()->setEnabled(false);
    QRect closed = m_panel->geometry();
    closed.setHeight(0);
    // self guards against this host being destroyed before the animation ends.
    QPointer<ShaiXuanPanelHost> self = this;
    Animations::run(Animations::property(m_panel, "geometry", closed, ShaiXuanStyle::panelSeconds), [self] {
        if (!self)
            return;
        if (self->m_catcher) {
            self->m_catcher->hide();
            View::setUserInteractionEnabled(self->m_catcher, true);
        }
        if (self->m_panel)
            self->m_panel->hide();
        if (self->m_bar)
            self->m_bar->rightButton()->setEnabled(true);
    });
}

void ShaiXuanPanelHost::shaiXuanDianJiWanChen(const QString &text, const QVariantMap &postDic)
{
    if (m_bar) {
        m_bar->changeRightButtonIcon(false);
        m_bar->zhuanYeLable()->setText(text);
    }
    closePanel();
    // At most one label is in force: the list is cleared first, and a "全部" choice leaves it empty,
    // which means no filter.
    m_listArr.clear();
    if (text != QStringLiteral("全部"))
        m_listArr.append(postDic);
    emit labelListChosen(m_listArr);
}

bool ShaiXuanPanelHost::clearShaiXuanViewData()
{
    if (m_bar)
        m_bar->clearData();
    if (m_panel)
        m_panel->clearData();
    // Tells the caller whether the rows were following a label and therefore need reloading.
    const bool hadLabel = !m_listArr.isEmpty();
    m_listArr.clear();
    return hadLabel;
}
