/*
 * Shows one content widget turned by quarter turns. Each setter ends in apply(), which sizes this
 * widget to the turned box centred on m_centre, then places the content. Upright, the content is a
 * plain child; turned, a graphics view, scene and proxy are made on first need and kept, and the
 * content moves into the proxy, rotated about its centre. mapToWindow follows whichever of the two
 * paths is in force.
 */
#include "TurnView.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QtMath>

TurnView::TurnView(QWidget *parent) : QWidget(parent) {}

TurnView::~TurnView()
{
    // The scene's proxy deletes an embedded content; a plain child goes with this view.
    if (m_view)
        delete m_view;
}

void TurnView::setContent(QWidget *content)
{
    // Old content goes directly when it is a plain child, through the proxy's widget when
    // embedded.
    if (m_content && !embedded())
        delete m_content;
    else if (m_content && m_proxy)
        delete m_proxy->widget();
    m_content = content;
    if (content) {
        // Parented here even when turned; apply() then moves it into the proxy.
        content->setParent(this);
        content->show();
    }
    apply();
}

void TurnView::setQuarterTurns(int turns)
{
    // % keeps the sign, so 7 gives 3 and then -1, -6 gives -2 and then 2, and -3 gives 1: m_turns
    // stays in {-1, 0, 1, 2}.
    turns %= 4;
    if (turns == 3)
        turns = -1;
    else if (turns == -3)
        turns = 1;
    else if (turns == -2)
        turns = 2;
    if (m_turns == turns)
        return;
    m_turns = turns;
    apply();
}

qreal TurnView::angle() const
{
    return m_turns * M_PI_2;
}

void TurnView::setContentGeometry(const QSizeF &size, const QPointF &centre)
{
    m_size = size;
    m_centre = centre;
    apply();
}

bool TurnView::embedded() const
{
    return m_proxy && m_content && m_proxy->widget() == m_content;
}

void TurnView::apply()
{
    // A sideways turn swaps the box: content 200×100 centred at (150, 150) with one turn makes
    // this widget 100×200 at (100, 50).
    const bool sideways = m_turns % 2 != 0;
    const QSizeF box = sideways ? m_size.transposed() : m_size;
    setGeometry(QRectF(m_centre - QPointF(box.width() / 2, box.height() / 2), box).toRect());
    if (!m_content)
        return;
    const QSize contentSize = m_size.toSize();
    if (m_turns == 0) {
        if (embedded()) {
            // setWidget(nullptr) releases the content from the proxy without deleting it.
            m_proxy->setWidget(nullptr);
            m_content->setParent(this);
        }
        if (m_view)
            m_view->hide();
        m_content->setGeometry(QRect(QPoint(0, 0), contentSize));
        m_content->show();
        return;
    }
    if (!m_view) {
        m_scene = new QGraphicsScene(this);
        m_view = new QGraphicsView(m_scene, this);
        m_view->setFrameShape(QFrame::NoFrame);
        m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_view->setBackgroundBrush(Qt::NoBrush);
        m_view->setStyleSheet(QStringLiteral("background: transparent"));
        m_view->viewport()->setAutoFillBackground(false);
        m_view->setAlignment(Qt::AlignCenter);
        m_proxy = new QGraphicsProxyWidget;
        m_scene->addItem(m_proxy);
    }
    if (!embedded()) {
        // The proxy takes only a widget with no parent, so the content is unparented first.
        m_content->setParent(nullptr);
        m_proxy->setWidget(m_content);
    }
    m_proxy->resize(contentSize);
    m_content->show();
    m_proxy->setTransformOriginPoint(QPointF(contentSize.width() / 2.0, contentSize.height() / 2.0));
    m_proxy->setRotation(m_turns * 90.0);
    // The scene rect follows the rotated bounds, so the centred view shows the whole turned
    // content.
    m_scene->setSceneRect(m_proxy->sceneBoundingRect());
    m_view->setGeometry(rect());
    m_view->show();
    m_view->raise();
}

QPoint TurnView::mapToWindow(const QWidget *inner, QPointF local) const
{
    if (!m_content)
        return {};
    // Points of inner widgets are rounded to whole pixels on the way into content coordinates.
    const QPointF inContent = inner == m_content ? local : QPointF(inner->mapTo(m_content, local.toPoint()));
    if (!embedded())
        return m_content->mapTo(window(), inContent.toPoint());
    // Turned: content to scene through the proxy's rotation, then to the view, then from its
    // viewport to the window.
    const QPoint inView = m_view->mapFromScene(m_proxy->mapToScene(inContent));
    return m_view->viewport()->mapTo(window(), inView);
}
