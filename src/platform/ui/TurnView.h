#pragma once

#include <QPointer>
#include <QWidget>

class QGraphicsProxyWidget;
class QGraphicsScene;
class QGraphicsView;

// Shows one content widget turned about its centre by quarter turns, with working controls.
// Widgets cannot be drawn turned, so while turned the content is embedded in a graphics scene
// through a proxy, which paints it turned and hands every touch to the control under it; upright
// it is a plain child again. The view itself takes the turned content's bounding box.
class TurnView : public QWidget
{
    Q_OBJECT
public:
    explicit TurnView(QWidget *parent = nullptr);
    ~TurnView() override;

    // The content, owned from now on.
    void setContent(QWidget *content);
    QWidget *content() const { return m_content; }

    // Clockwise on the screen: 1 is +π/2, 2 is π, -1 is −π/2 (3 counts as -1, -2 as 2).
    void setQuarterTurns(int turns);
    int quarterTurns() const { return m_turns; }
    // The turn in radians (−π/2, 0, π/2 or π).
    qreal angle() const;

    // The content's own (unturned) size and where its centre sits in the parent.
    void setContentGeometry(const QSizeF &size, const QPointF &centre);
    QSizeF contentSize() const { return m_size; }
    QPointF contentCentre() const { return m_centre; }

    // A point of a widget inside the content, in the coordinates of this view's window.
    QPoint mapToWindow(const QWidget *inner, QPointF local) const;

private:
    void apply();
    bool embedded() const;

    QPointer<QWidget> m_content;
    QGraphicsView *m_view = nullptr;
    QGraphicsScene *m_scene = nullptr;
    QGraphicsProxyWidget *m_proxy = nullptr;
    int m_turns = 0;
    QSizeF m_size;
    QPointF m_centre;
};
