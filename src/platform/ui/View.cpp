/*
 * Gives widgets a set of view helpers built on dynamic properties, widget attributes and an
 * opacity effect. Tag and background colour live in properties. Touchability comes from two
 * properties, an explicit off from setUserInteractionEnabled and see-through from setAlpha,
 * combined into WA_TransparentForMouseEvents, so neither setter overwrites the other's choice.
 * Alpha is a QGraphicsOpacityEffect that exists only below 1.
 */
#include "View.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QPalette>

#include <algorithm>

namespace {
constexpr const char *kTagProperty = "tm_tag";
constexpr const char *kBackgroundProperty = "tm_backgroundColor";
} // namespace

namespace View {

void setTag(QObject *object, int tag)
{
    if (object)
        object->setProperty(kTagProperty, tag);
}

int tag(const QObject *object)
{
    if (!object)
        return 0;
    const QVariant value = object->property(kTagProperty);
    return value.isValid() ? value.toInt() : 0;
}

QWidget *viewWithTag(QWidget *root, int wanted)
{
    if (!root)
        return nullptr;
    // The root is tested first; since untagged widgets read 0, asking for tag 0 returns an
    // untagged root at once.
    if (tag(root) == wanted)
        return root;
    for (QWidget *child : subviews(root)) {
        if (QWidget *found = viewWithTag(child, wanted))
            return found;
    }
    return nullptr;
}

QList<QWidget *> subviews(const QWidget *view)
{
    QList<QWidget *> result;
    if (!view)
        return result;
    for (QObject *child : view->children()) {
        // Child windows, such as dialogs, are left out.
        if (auto *widget = qobject_cast<QWidget *>(child); widget && !widget->isWindow())
            result.append(widget);
    }
    return result;
}

namespace {
// Whether the view was told to take no touches, apart from being see-through (see setAlpha).
const char *const kInteractionOff = "tamorInteractionOff";
const char *const kSeeThrough = "tamorSeeThrough";

void applyTouchability(QWidget *view)
{
    // Either flag turns the attribute on; only both off turn it off.
    view->setAttribute(Qt::WA_TransparentForMouseEvents,
                       view->property(kInteractionOff).toBool() || view->property(kSeeThrough).toBool());
}

// The first time either flag is kept, the attribute set so far (a label's, say) is the choice.
void keepInteractionChoice(QWidget *view)
{
    // Runs only until the first flag is kept, so the attribute from before counts as the
    // interaction choice. A label that starts transparent and then goes through setAlpha(0) and
    // setAlpha(1) stays transparent.
    if (!view->property(kInteractionOff).isValid())
        view->setProperty(kInteractionOff, view->testAttribute(Qt::WA_TransparentForMouseEvents));
}
} // namespace

void setUserInteractionEnabled(QWidget *view, bool enabled)
{
    view->setProperty(kInteractionOff, !enabled);
    applyTouchability(view);
}

bool isUserInteractionEnabled(const QWidget *view)
{
    const QVariant off = view->property(kInteractionOff);
    // Before any flag is kept, the attribute alone answers.
    return off.isValid() ? !off.toBool() : !view->testAttribute(Qt::WA_TransparentForMouseEvents);
}

void setBackgroundColor(QWidget *view, const QColor &color)
{
    if (!view)
        return;
    view->setProperty(kBackgroundProperty, color);
    QPalette palette = view->palette();
    // An invalid colour paints transparent, and the background is filled only when the colour
    // shows at all.
    palette.setColor(QPalette::Window, color.isValid() ? color : QColor(Qt::transparent));
    view->setPalette(palette);
    view->setAutoFillBackground(color.isValid() && color.alpha() > 0);
    view->update();
}

QColor backgroundColor(const QWidget *view)
{
    return view ? view->property(kBackgroundProperty).value<QColor>() : QColor();
}

void setAlpha(QWidget *view, qreal alpha)
{
    if (!view)
        return;
    alpha = std::clamp(alpha, 0.0, 1.0);
    // As on the phone, a view too faint to see takes no touches: they reach what lies behind.
    const bool seeThrough = alpha < kTouchableAlpha;
    // The flags are touched only when alpha crosses the threshold.
    if (seeThrough != view->property(kSeeThrough).toBool()) {
        keepInteractionChoice(view);
        view->setProperty(kSeeThrough, seeThrough);
        applyTouchability(view);
    }
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(view->graphicsEffect());
    // At full opacity the effect is removed; setGraphicsEffect deletes the one installed.
    if (qFuzzyCompare(alpha, 1.0)) {
        if (effect)
            view->setGraphicsEffect(nullptr);
        return;
    }
    if (!effect) {
        effect = new QGraphicsOpacityEffect(view);
        view->setGraphicsEffect(effect);
    }
    effect->setOpacity(alpha);
}

qreal alpha(const QWidget *view)
{
    if (!view)
        return 1;
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(view->graphicsEffect());
    // Without an opacity effect, including under another kind of effect, the alpha reads as 1.
    return effect ? effect->opacity() : 1.0;
}

QRectF frameInWindow(const QWidget *view)
{
    if (!view)
        return {};
    const QWidget *window = view->window();
    // Only the corner is mapped; the size is the widget's own.
    return QRectF(view->mapTo(window, QPoint(0, 0)), view->size());
}

void endEditing(QWidget *view)
{
    QWidget *focus = QApplication::focusWidget();
    // Focus outside the view is left alone.
    if (focus && view && (focus == view || view->isAncestorOf(focus)))
        focus->clearFocus();
}

void removeFromSuperview(QWidget *view)
{
    if (!view)
        return;
    view->hide();
    // Deletion waits for the event loop, so callers still using the view on this call stack keep a
    // live object.
    view->setParent(nullptr);
    view->deleteLater();
}

} // namespace View
