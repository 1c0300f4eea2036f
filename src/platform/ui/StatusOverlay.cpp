#include "StatusOverlay.h"

#include "Delay.h"
#include "Fonts.h"
#include "Window.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {
constexpr int spokes = 12;

QPointer<StatusOverlay> &shown()
{
    static QPointer<StatusOverlay> overlay;
    return overlay;
}
} // namespace

StatusOverlay::StatusOverlay(Look look, const QString &status, QWidget *parent)
    : QWidget(parent), m_look(look), m_status(status)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    m_spinner.setInterval(Style::spinnerStepMs);
    connect(&m_spinner, &QTimer::timeout, this, [this] {
        m_step = (m_step + 1) % spokes;
        update();
    });
    if (look == Look::Busy)
        m_spinner.start();
}

StatusOverlay *StatusOverlay::present(Look look, const QString &status, Window *window)
{
    dismiss();
    if (!window)
        window = Window::keyWindow();
    auto *overlay = new StatusOverlay(look, status, window);
    const QFontMetricsF metrics(Fonts::system(Style::fontSize));
    const qreal text = std::min(metrics.horizontalAdvance(status), Style::maxTextWidth);
    const qreal width = std::max(Style::minWidth, text + 2 * Style::padding);
    const QSize size(int(std::ceil(width)), int(Style::height));
    if (window) {
        window->addOverlay(overlay, false);
        overlay->setGeometry(QRect(
            QPoint((window->width() - size.width()) / 2, (window->height() - size.height()) / 2), size));
    } else {
        overlay->resize(size);
    }
    overlay->show();
    overlay->raise();
    shown() = overlay;
    return overlay;
}

StatusOverlay *StatusOverlay::showBusy(const QString &status, Window *window)
{
    return present(Look::Busy, status, window);
}

StatusOverlay *StatusOverlay::showError(const QString &status, double seconds, Window *window)
{
    StatusOverlay *overlay = present(Look::Error, status, window);
    QPointer<StatusOverlay> self(overlay);
    Delay::after(seconds, overlay, [self] {
        if (self && shown() == self)
            dismiss();
    });
    return overlay;
}

void StatusOverlay::dismiss()
{
    if (StatusOverlay *overlay = shown()) {
        shown() = nullptr;
        overlay->hide();
        overlay->deleteLater();
    }
}

StatusOverlay *StatusOverlay::current()
{
    return shown();
}

void StatusOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()), Style::cornerRadius, Style::cornerRadius);
    painter.fillPath(box, Style::box);
    const qreal side = Style::symbolSide;
    const QRectF symbol((width() - side) / 2, Style::padding, side, side);
    if (m_look == Look::Busy)
        paintSpinner(painter, symbol);
    else
        paintCross(painter, symbol);
    painter.setPen(Qt::white);
    painter.setFont(Fonts::system(Style::fontSize));
    const QRectF text(Style::padding, symbol.bottom() + 10, width() - 2 * Style::padding,
                      height() - symbol.bottom() - 10 - Style::padding);
    const QString shownText =
        QFontMetricsF(painter.font()).elidedText(m_status, Qt::ElideRight, text.width());
    painter.drawText(text, Qt::AlignHCenter | Qt::AlignVCenter, shownText);
}

void StatusOverlay::paintSpinner(QPainter &painter, QRectF area) const
{
    const QPointF centre = area.center();
    const qreal outer = area.width() / 2;
    for (int i = 0; i < spokes; ++i) {
        const int age = (m_step - i + spokes) % spokes;
        QColor colour(Qt::white);
        colour.setAlphaF(1.0 - 0.75 * age / spokes);
        painter.setPen(QPen(colour, 2.5, Qt::SolidLine, Qt::RoundCap));
        const qreal angle = 2 * M_PI * i / spokes;
        const QPointF dir(std::sin(angle), -std::cos(angle));
        painter.drawLine(centre + dir * outer * 0.5, centre + dir * outer);
    }
}

void StatusOverlay::paintCross(QPainter &painter, QRectF area) const
{
    painter.setPen(QPen(Qt::white, 2));
    painter.drawEllipse(area.adjusted(1, 1, -1, -1));
    const QRectF inner =
        area.adjusted(area.width() * 0.32, area.height() * 0.32, -area.width() * 0.32, -area.height() * 0.32);
    painter.drawLine(inner.topLeft(), inner.bottomRight());
    painter.drawLine(inner.topRight(), inner.bottomLeft());
}
