/*
 * Builds the teaching tab from a filter bar and a list, and keeps three drop-downs plus a tap
 * catcher as parentless widgets that join the key window's overlays. A bar toggle calls openPanel,
 * which records the panel type and, when the toggle is on, slides that panel down from height
 * zero. A tap on the catcher or any choice calls backClick, which slides the recorded panel back
 * to zero height and then hides it and the catcher. Each choice updates one of three filter values
 * and hands all three to the list.
 */
#include "InstructionalVideoView.h"

#include "InstrictionalTopTypeView.h"
#include "InstructionalChooseView.h"
#include "InstructionalScrollerView.h"
#include "InstructionalSearchController.h"
#include "InstructionalStyle.h"
#include "TeachingVideoScreens.h"
#include "VideoPageVC.h"

#include "platform/ui/Animations.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <QPropertyAnimation>

namespace {
// Under the navigation bar and the filter bar, where the bar's foot is before it is on screen.
constexpr qreal kTeachingPanelTop = InstructionalStyle::barHeight + 64;

// Spans the key window's full width, or the screen width when no window is key, so panels match
// the window they sit on.
QRect teachingPanelFrame(qreal top, qreal height)
{
    const Window *window = Window::keyWindow();
    return QRectF(0, top, window ? window->width() : ScreenMetrics::W(), height).toRect();
}
} // namespace

InstructionalVideoView::InstructionalVideoView(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    setGeometry(frame);
    createChooseBackView();
    createTopTypeView();
    // The list fills the height left below the bar; on a 667-point screen that is 667 - 64 - 49 -
    // 44 = 510.
    const qreal listHeight = ScreenMetrics::H() - 64 - 49 - InstructionalStyle::barHeight;
    m_list = new InstructionalScrollerView(
        QRectF(0, InstructionalStyle::barHeight, ScreenMetrics::W(), listHeight).toRect(), this);
    m_list->show();
    // Empty filter, audience 0 and order 0 match the starting values of m_typeDic,
    // m_adaptationType and m_orderByType, so list and stored filters agree before any choice.
    m_list->setTypeDic({}, 0, 0);
}

// QPointer::data() is null once a widget is gone, and deleting null does nothing, so overlays the
// window already destroyed are skipped.
InstructionalVideoView::~InstructionalVideoView()
{
    // The overlays live on the window, not under this view.
    delete m_labelPanel.data();
    delete m_audiencePanel.data();
    delete m_orderPanel.data();
    delete m_catcher.data();
}

void InstructionalVideoView::createChooseBackView()
{
    // Made with no parent; it stays hidden until attachToWindow places it and a panel opens, and a
    // tap on it closes whichever panel m_chooseType names.
    m_catcher = new QWidget;
    View::setUserInteractionEnabled(m_catcher, true);
    auto *tap = new TapGesture(m_catcher);
    connect(tap, &GestureRecognizer::triggered, this, [this] { backClick(); });
    m_catcher->hide();
}

void InstructionalVideoView::createTopTypeView()
{
    m_bar = new InstrictionalTopTypeView(
        QRectF(0, 0, ScreenMetrics::W(), InstructionalStyle::barHeight).toRect(), this);
    m_bar->show();
    const QRect closed = teachingPanelFrame(kTeachingPanelTop, 0);
    // All three panels start parentless at the closed frame, height zero under the bar, so
    // openPanel can animate them open from there.
    m_labelPanel = new InstructionalShaiXuanView(closed);
    m_labelPanel->setDelegate(this);
    m_audiencePanel = new InstructionalChooseView(closed, 0);
    // The index argument is dropped; audienceChosen and orderChosen work from the text alone.
    m_audiencePanel->chooseClick = [this](const QString &text, int) { audienceChosen(text); };
    m_orderPanel = new InstructionalChooseView(closed, 1);
    m_orderPanel->chooseClick = [this](const QString &text, int) { orderChosen(text); };
    for (QWidget *panel : {panelOf(LabelPanel), panelOf(AudiencePanel), panelOf(OrderPanel)})
        panel->hide();
    // Each bar toggle routes to openPanel with its panel type and whether the toggle is now on.
    m_bar->typeClick = [this](InstrictionalTopTypeView *, bool selected) { openPanel(LabelPanel, selected); };
    m_bar->renqunClick = [this](InstrictionalTopTypeView *, bool selected) {
        openPanel(AudiencePanel, selected);
    };
    m_bar->paixuClick = [this](InstrictionalTopTypeView *, bool selected) {
        openPanel(OrderPanel, selected);
    };
    // Runs now in case a key window already exists; otherwise openPanel retries it.
    attachToWindow();
}

void InstructionalVideoView::attachToWindow()
{
    // A tab built before the window is on hand joins its overlays when a drop-down first opens.
    Window *window = Window::keyWindow();
    // A parent on the catcher means the overlays were already added, so they are added at most
    // once.
    if (!window || !m_catcher || m_catcher->parentWidget())
        return;
    window->addOverlay(m_catcher, true);
    for (int type : {LabelPanel, AudiencePanel, OrderPanel})
        window->addOverlay(panelOf(type), false);
    // Hidden after adding so nothing shows until openPanel runs.
    m_catcher->hide();
    for (int type : {LabelPanel, AudiencePanel, OrderPanel})
        panelOf(type)->hide();
}

// NoneOpened or any other value gives null, which backClick and openPanel treat as nothing to do.
QWidget *InstructionalVideoView::panelOf(int type) const
{
    switch (type) {
    case LabelPanel:
        return m_labelPanel;
    case AudiencePanel:
        return m_audiencePanel;
    case OrderPanel:
        return m_orderPanel;
    }
    return nullptr;
}

void InstructionalVideoView::setInstructionalVideoSuperView(VideoPageVC *controller)
{
    m_controller = controller;
    // These callbacks are set only here, and openSearch and openVideo also do nothing while
    // m_controller is null.
    m_list->InstructionalCollectionBlock = [this](const InstructionalCollectionModel &video) {
        openVideo(video);
    };
    m_bar->sousuoClick = [this] { openSearch(); };
}

void InstructionalVideoView::openPanel(int type, bool selected)
{
    // Stored before the selected check, so a later backClick targets this panel even when its
    // toggle was turned off.
    m_chooseType = type;
    if (!selected)
        return;
    attachToWindow();
    QWidget *panel = panelOf(type);
    // A panel with no parent means no key window was found yet, so it cannot open.
    if (!panel || !m_catcher || !panel->parentWidget())
        return;
    if (type == LabelPanel)
        m_labelPanel->reloadIfMissing();
    const Window *window = Window::keyWindow();
    const qreal windowHeight = window ? window->height() : ScreenMetrics::H();
    // The label panel takes half the window height (400 on an 800-high window), the audience panel
    // 160 and the order panel 80.
    const qreal height = type == LabelPanel ? windowHeight * 0.5 : type == AudiencePanel ? 160 : 80;
    // Hangs from the bar's bottom edge in window coordinates when the bar is shown in that window,
    // otherwise from 108 (44 + 64).
    const qreal top = m_bar->isVisible() && m_bar->window() == window ? View::frameInWindow(m_bar).bottom()
                                                                      : kTeachingPanelTop;
    // Another drop-down still open (its toggle was turned off without closing) goes away first.
    for (int other : {LabelPanel, AudiencePanel, OrderPanel})
        if (other != type)
            panelOf(other)->hide();
    // Starting at height zero at the final top lets the geometry animation unfold it downward over
    // panelSeconds.
    panel->setGeometry(teachingPanelFrame(top, 0));
    m_catcher->show();
    panel->show();
    // Raised after the catcher was shown, so the panel sits above it and takes its own taps.
    panel->raise();
    Animations::run(Animations::property(panel, "geometry", teachingPanelFrame(top, height),
                                         InstructionalStyle::panelSeconds));
}

void InstructionalVideoView::backClick()
{
    // Cleared on every close, even when no panel is recorded and nothing else happens.
    m_bar->clearButtonicon(InstrictionalTopTypeView::sousuoTag);
    QWidget *panel = panelOf(m_chooseType);
    if (!panel)
        return;
    // Keeps the current top and width and only collapses the height, the reverse of openPanel.
    QRect closed = panel->geometry();
    closed.setHeight(0);
    // QPointer copies let the finish callback skip widgets destroyed while the animation runs.
    QPointer<QWidget> catcher = m_catcher;
    QPointer<QWidget> closing = panel;
    Animations::run(Animations::property(panel, "geometry", closed, InstructionalStyle::panelSeconds),
                    [catcher, closing] {
                        if (catcher)
                            catcher->hide();
                        if (closing)
                            closing->hide();
                    });
}

void InstructionalVideoView::audienceChosen(const QString &text)
{
    // The list index is the stored code: 全部 0, 入门 1, 进阶 2, 备考 3. Unknown text keeps the previous
    // value but still closes and reloads.
    static const QStringList codes{QStringLiteral("全部"), QStringLiteral("入门"), QStringLiteral("进阶"),
                                   QStringLiteral("备考")};
    if (codes.contains(text))
        m_adaptationType = int(codes.indexOf(text));
    backClick();
    relodCollectionViewData();
}

void InstructionalVideoView::orderChosen(const QString &text)
{
    // 时间 gives 2 and 热度 gives 1; any other text leaves m_orderByType as it was.
    if (text == QStringLiteral("时间"))
        m_orderByType = 2;
    else if (text == QStringLiteral("热度"))
        m_orderByType = 1;
    backClick();
    relodCollectionViewData();
}

// Delegate callback from the label panel: the post dictionary becomes the filter sent to the list
// and the text goes to the bar through changeTypeString.
void InstructionalVideoView::shaiXuanDianJiWanChen(const QString &text, const QVariantMap &postDic)
{
    m_typeDic = postDic;
    m_bar->changeTypeString(text);
    backClick();
    relodCollectionViewData();
}

void InstructionalVideoView::relodCollectionViewData()
{
    // All three filters go together, so changing one keeps the other two as last chosen.
    m_list->setTypeDic(m_typeDic, m_adaptationType, m_orderByType);
}

void InstructionalVideoView::openSearch()
{
    if (!m_controller)
        return;
    // Search gets its own navigation stack and is presented over the controller rather than pushed
    // onto its stack.
    auto *nav = new NavigationController(new InstructionalSearchController);
    m_controller->presentViewController(nav, true);
}

void InstructionalVideoView::openVideo(const InstructionalCollectionModel &video)
{
    // With no controller or no stack the tapped video is dropped.
    NavigationController *nav = m_controller ? m_controller->navigationController() : nullptr;
    if (nav)
        nav->pushViewController(TeachingVideoScreens::pageFor(video), true);
}
