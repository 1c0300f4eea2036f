#include "UIViewAnimation.h"

#include "platform/ui/Animations.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/ViewTransform.h"
#include "platform/ui/Window.h"

#include <QPainter>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>
#include <QVariantAnimation>

#include <vector>

namespace {

// The stack of shown pop-ups for the whole run; the last record is the top one.
std::vector<std::unique_ptr<ViewInfo>> &stack()
{
    static std::vector<std::unique_ptr<ViewInfo>> records;
    return records;
}

ViewInfo *top()
{
    return stack().empty() ? nullptr : stack().back().get();
}

bool alive(const ViewInfo *info)
{
    for (const auto &record : stack()) {
        if (record.get() == info)
            return true;
    }
    return false;
}

struct Step
{
    double seconds;
    qreal maskAlpha; // negative: mask unchanged
    QPointF scale;   // the view's scale at the end of the step
};

// The view's scale animates from its current value; each step starts when the previous ends.
void runSteps(ViewInfo *info, const std::vector<Step> &steps, std::function<void()> done)
{
    if (info->animation) // a show still running gives way to the hide
        info->animation->stop();
    auto *sequence = new QSequentialAnimationGroup;
    QPointer<QWidget> view = info->displayView;
    QPointer<PopupMask> mask = info->maskView;
    QPointF from(ViewTransform::transform(view).m11(), ViewTransform::transform(view).m22());
    for (const Step &step : steps) {
        auto *parallel = new QParallelAnimationGroup;
        // The record lives as long as its mask, and its end must come even if the view's screen
        // took the view first: the mask owns the steps, which look for the view themselves.
        parallel->addAnimation(Animations::value(
            mask, from, step.scale, step.seconds,
            [view](const QVariant &v) {
                const QPointF s = v.toPointF();
                ViewTransform::setScale(view, s.x(), s.y());
            },
            QEasingCurve::InOutQuad));
        if (step.maskAlpha >= 0 && mask)
            parallel->addAnimation(
                Animations::property(mask, "alpha", step.maskAlpha, step.seconds, QEasingCurve::InOutQuad));
        sequence->addAnimation(parallel);
        from = step.scale;
    }
    info->animation = sequence;
    Animations::run(sequence, std::move(done));
}

// Every show first puts the view at its final frame on top of the root view, nearly flat.
void prepareShow(ViewInfo *info)
{
    QWidget *view = info->displayView;
    QWidget *root = UIViewAnimation::getTopView();
    if (!view)
        return;
    ViewTransform::setIdentity(view);
    if (root && view->parentWidget() != root)
        view->setParent(root);
    view->setGeometry(info->displayRect.toRect());
    view->show();
    view->raise();
    ViewTransform::setScale(view, 0.007, 0.007);
}

// Hides with the animation of the record's kind, then calls the hide block and removes it.
void finishHide(ViewInfo *info)
{
    if (!alive(info))
        return;
    if (info->hideBlock)
        info->hideBlock(true);
    UIViewAnimation::removeMaskViewAndDisplay(info);
}

} // namespace

PopupMask::PopupMask(QWidget *parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void PopupMask::setAlpha(qreal alpha)
{
    m_alpha = alpha;
    update();
}

void PopupMask::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, int(255 * std::clamp(m_alpha, 0.0, 1.0))));
}

ViewInfo::~ViewInfo()
{
    delete maskView.data();
}

QWidget *UIViewAnimation::getTopView()
{
    Window *window = Window::keyWindow();
    if (!window)
        return nullptr;
    ViewController *root = window->rootViewController();
    return root ? root->view() : window;
}

void UIViewAnimation::showView(QWidget *view, int animateType, const QRectF &finalRect,
                               std::function<void(bool)> completion)
{
    QWidget *root = getTopView();
    if (!view || !root)
        return;
    auto info = std::make_unique<ViewInfo>();
    info->displayView = view;
    info->aType = animateType;
    info->displayRect = finalRect;
    info->previousParent = view->parentWidget();

    auto *mask = new PopupMask(root);
    mask->setGeometry(root->rect());
    mask->show();
    mask->raise();
    QObject::connect(mask, &QAbstractButton::clicked, mask, [] { maskViewTouch(); });
    info->maskView = mask;
    info->showBlock = std::move(completion);
    stack().push_back(std::move(info));

    if (animateType == Popping)
        showPopping();
    else if (animateType == TV)
        showTV();
}

void UIViewAnimation::hideViewByCompletion(std::function<void(bool)> completion)
{
    ViewInfo *info = top();
    if (!info)
        return;
    if (completion)
        info->hideBlock = std::move(completion);
    maskViewTouch();
}

void UIViewAnimation::hideViewByType(int animateType, std::function<void(bool)> completion)
{
    ViewInfo *info = top();
    if (!info)
        return;
    info->aType = animateType;
    if (completion)
        info->hideBlock = std::move(completion);
    maskViewTouch();
}

void UIViewAnimation::maskViewTouch()
{
    ViewInfo *info = top();
    // A pop-up already on its way out is not hidden twice.
    if (!info || info->hiding)
        return;
    if (info->aType == TV)
        hideTV();
    else if (info->aType == Popping)
        hidePopping();
}

void UIViewAnimation::setTopMaskViewCanTouch(bool canTouch)
{
    ViewInfo *info = top();
    if (!info || !info->maskView)
        return;
    PopupMask *mask = info->maskView;
    QObject::disconnect(mask, &QAbstractButton::clicked, mask, nullptr);
    if (canTouch)
        QObject::connect(mask, &QAbstractButton::clicked, mask, [] { maskViewTouch(); });
}

void UIViewAnimation::removeMaskViewAndDisplay(ViewInfo *info)
{
    if (!info)
        return;
    if (QWidget *view = info->displayView) {
        if (info->aType == TV || info->aType == Popping)
            ViewTransform::setIdentity(view);
        view->hide();
        if (info->previousParent) {
            view->setParent(info->previousParent);
        } else {
            view->setParent(nullptr);
            view->deleteLater();
        }
    }
    if (info->maskView) {
        info->maskView->hide();
        info->maskView->deleteLater();
    }
    auto &records = stack();
    std::erase_if(records, [info](const std::unique_ptr<ViewInfo> &r) { return r.get() == info; });
}

namespace {

// The step tables of the two kinds (seconds, mask alpha or -1 for unchanged, scale at the end).
const std::vector<Step> kShowTV = {{0.2, 0.1, {1, 0.007}}, {0.3, 0.2, {1, 1}}};
const std::vector<Step> kShowPopping = {{0.3, 0.2, {1.05, 1.05}}, {0.2, -1, {0.95, 0.95}}, {0.2, -1, {1, 1}}};
const std::vector<Step> kHideTV = {{0.2, -1, {1, 0.007}}, {0.3, 0.0, {0.007, 0.007}}};
const std::vector<Step> kHidePopping = {{0.3, 0.0, {0.007, 0.007}}};

void showTop(const std::vector<Step> &steps)
{
    ViewInfo *info = top();
    if (!info)
        return;
    prepareShow(info);
    runSteps(info, steps, [info] {
        if (!alive(info) || info->hiding)
            return;
        if (info->displayView)
            ViewTransform::setIdentity(info->displayView);
        if (info->showBlock)
            info->showBlock(true);
    });
}

void hideTop(const std::vector<Step> &steps)
{
    ViewInfo *info = top();
    if (!info)
        return;
    info->hiding = true;
    runSteps(info, steps, [info] { finishHide(info); });
}

} // namespace

void UIViewAnimation::showTV()
{
    showTop(kShowTV);
}

void UIViewAnimation::showPopping()
{
    showTop(kShowPopping);
}

void UIViewAnimation::hideTV()
{
    hideTop(kHideTV);
}

void UIViewAnimation::hidePopping()
{
    hideTop(kHidePopping);
}

int UIViewAnimation::count()
{
    return int(stack().size());
}

ViewInfo *UIViewAnimation::topInfo()
{
    return top();
}
