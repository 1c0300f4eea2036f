/*
 * Keeps at most one status box on screen through a function-local guarded pointer. show() first
 * dismisses the box recorded there, then adds a new one as an overlay of the key window and
 * records it. dismiss() and a timed expiry clear the record, hide the box and delete it later.
 * Each box draws a 140 by 110 rounded square centred in its own area, with a mark chosen by its
 * look and the text beneath, and lets touches pass through.
 */
#include "StatusOverlay.h"

#include "Delay.h"
#include "Fonts.h"
#include "Window.h"

#include <QPainter>
#include <QPainterPath>

namespace {
// A QPointer, so a box destroyed by any route reads as null here rather than dangling.
QPointer<StatusOverlay> &shown()
{
    static QPointer<StatusOverlay> overlay;
    return overlay;
}
constexpr int kBoxWidth = 140;
constexpr int kBoxHeight = 110;
} // namespace

StatusOverlay::StatusOverlay(Look look, const QString &text, QWidget *parent)
    : QWidget(parent), m_look(look), m_text(text)
{
    // Touches pass through to the screen, as a passing notice should not block it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

StatusOverlay *StatusOverlay::show(Look look, const QString &text, double seconds)
{
    // The previous box goes before the window is looked up, so a call with no key window still
    // leaves none shown and returns null.
    dismiss();
    Window *window = Window::keyWindow();
    if (!window)
        return nullptr;
    auto *overlay = new StatusOverlay(look, text, window);
    window->addOverlay(overlay, true);
    overlay->QWidget::show();
    shown() = overlay;
    // Zero or negative seconds schedule nothing, and the box stays until dismiss() or the next
    // show().
    if (seconds > 0)
        Delay::after(seconds, overlay, [overlay] {
            // The record is cleared only if it still names this box, because a later show() may
            // have replaced it and that newer box must stay current.
            if (shown() == overlay)
                shown() = nullptr;
            overlay->deleteLater();
            overlay->hide();
        });
    return overlay;
}

void StatusOverlay::dismiss()
{
    if (StatusOverlay *overlay = shown()) {
        // Cleared first so current() is null at once, while the widget itself is destroyed only
        // after control returns to the event loop.
        shown() = nullptr;
        overlay->hide();
        overlay->deleteLater();
    }
}

StatusOverlay *StatusOverlay::current()
{
    return shown();
}

QRect StatusOverlay::boxRect() const
{
    // Integer centring: in a 375 by 667 widget the box's top-left corner is at (117, 278).
    return QRect((width() - kBoxWidth) / 2, (height() - kBoxHeight) / 2, kBoxWidth, kBoxHeight);
}

void StatusOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = boxRect();
    QPainterPath path;
    path.addRoundedRect(box, 10, 10);
    painter.fillPath(path, QColor(0, 0, 0, 204));

    // A 32-point square, horizontally centred and 18 points below the box top; the text line
    // starts 10 points under it.
    const QRectF mark(box.center().x() - 16, box.top() + 18, 32, 32);
    painter.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap));
    switch (m_look) {
    case Look::Busy:
        // Qt angles are in sixteenths of a degree, so this draws 270 degrees counter-clockwise
        // from twelve o'clock, leaving the top-right quarter open.
        painter.drawArc(mark, 90 * 16, 270 * 16);
        break;
    case Look::Error:
        painter.drawEllipse(mark);
        painter.drawLine(QPointF(mark.center().x(), mark.top() + 8),
                         QPointF(mark.center().x(), mark.top() + 19));
        painter.drawPoint(QPointF(mark.center().x(), mark.top() + 24));
        break;
    case Look::Success:
        painter.drawEllipse(mark);
        painter.drawPolyline(QPolygonF({QPointF(mark.left() + 9, mark.center().y()),
                                        QPointF(mark.left() + 14, mark.center().y() + 5),
                                        QPointF(mark.right() - 8, mark.center().y() - 6)}));
        break;
    }
    painter.setFont(Fonts::system(15));
    painter.drawText(QRectF(box.left() + 6, mark.bottom() + 10, box.width() - 12, 30), Qt::AlignCenter,
                     m_text);
}
