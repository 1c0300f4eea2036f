#pragma once

#include <QColor>
#include <QRectF>
#include <QTransform>
#include <QWidget>

// Helpers that give any QWidget the toolkit's view vocabulary (tag, background colour, alpha,
// transform, end editing), so plain Qt widgets and the layer's own widgets work alike.
namespace View {

// Tags are kept as a dynamic property, so every QWidget (and gesture recogniser) can carry one.
void setTag(QObject *object, int tag);
// 0 when none was set, as in the toolkit.
int tag(const QObject *object);
// The view itself when it carries the tag, else the first match of a depth-first search of its
// descendants in stacking order (back to front); nullptr when none.
QWidget *viewWithTag(QWidget *root, int tag);
template <class T> T *viewWithTag(QWidget *root, int tag)
{
    return qobject_cast<T *>(viewWithTag(root, tag));
}

// Direct child widgets in stacking order, back to front (only widgets, not other QObjects).
QList<QWidget *> subviews(const QWidget *view);

// Whether the view takes touches. Off, touches pass to what lies behind, and the view's subviews
// get none either (labels and pictures start off).
void setUserInteractionEnabled(QWidget *view, bool enabled);
bool isUserInteractionEnabled(const QWidget *view);

// Fills the widget's background with a colour (alpha honoured); an invalid colour clears it.
void setBackgroundColor(QWidget *view, const QColor &color);
QColor backgroundColor(const QWidget *view);

// Opacity of the widget and its children (a graphics effect; 1 removes it). Below
// kTouchableAlpha the view takes no touches, as on the phone.
constexpr qreal kTouchableAlpha = 0.01;
void setAlpha(QWidget *view, qreal alpha);
qreal alpha(const QWidget *view);

// The frame of a view in its window's coordinates.
QRectF frameInWindow(const QWidget *view);

// Takes the focus from any text input inside the view, which hides the soft keyboard.
void endEditing(QWidget *view);

// Detaches the view from its parent and deletes it once control returns to the event loop.
void removeFromSuperview(QWidget *view);

} // namespace View
