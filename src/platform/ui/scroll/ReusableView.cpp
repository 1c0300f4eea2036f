#include "ReusableView.h"

#include "ScrollStyle.h"
#include "platform/ui/GestureRecognizer.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>

namespace {
// A press that moved this far is a drag or a swipe, not a tap.
bool movedTooFar(QPointF from, QPointF to)
{
    return (to - from).manhattanLength() >= QGuiApplication::styleHints()->startDragDistance();
}
} // namespace

ReusableView::ReusableView(const QString &reuseIdentifier, QWidget *parent)
    : QWidget(parent), m_reuseIdentifier(reuseIdentifier), m_contentView(new QWidget(this))
{
    m_contentView->setObjectName(QStringLiteral("contentView"));
}

void ReusableView::setBackgroundColor(const QColor &color)
{
    m_background = color;
    update();
}

void ReusableView::setHighlighted(bool highlighted)
{
    if (highlighted == m_highlighted)
        return;
    m_highlighted = highlighted;
    update();
}

void ReusableView::setHighlightsOnPress(bool highlights)
{
    m_highlightsOnPress = highlights;
    if (!highlights)
        setHighlighted(false);
}

void ReusableView::setContentShift(qreal shift)
{
    if (shift == m_contentShift)
        return;
    m_contentShift = shift;
    layoutContentView();
}

void ReusableView::layoutContentView()
{
    m_contentView->setGeometry(rect().translated(-qRound(m_contentShift), 0));
}

void ReusableView::paintEvent(QPaintEvent *)
{
    const QColor fill = m_highlighted ? ScrollStyle::cellHighlight() : m_background;
    if (!fill.isValid() || fill.alpha() == 0)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), fill);
}

void ReusableView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutContentView();
}

void ReusableView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_pressed = true;
    m_pressAt = event->globalPosition();
    if (m_highlightsOnPress)
        setHighlighted(true);
    event->accept();
}

void ReusableView::mouseMoveEvent(QMouseEvent *event)
{
    if (m_pressed && movedTooFar(m_pressAt, event->globalPosition())) {
        m_pressed = false;
        setHighlighted(false);
    }
    QWidget::mouseMoveEvent(event);
}

void ReusableView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressed || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_pressed = false;
    setHighlighted(false);
    event->accept();
    // A drag that turned into a scroll releases far outside (QScroller's cancel position); one
    // that the list did not scroll (a swipe across a row) has moved too far to be a tap. A touch
    // that a recogniser on a part of the cell took (a picture's tap, a long press) is the part's.
    // The tap goes out last: its receiver may rebuild the list.
    if (rect().contains(event->position().toPoint()) && !movedTooFar(m_pressAt, event->globalPosition()) &&
        !GestureRecognizer::touchRecognizedWithin(this))
        emit tapped();
}
