#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

// Base of table and grid cells: a view known by its reuse identifier, kept for another row or
// item when it leaves the screen. Subclasses put their subviews into contentView(). A cell
// highlights while pressed and reports a tap (a press and release on the cell itself, not on
// a child that takes the mouse, such as a button, nor one a recogniser inside the cell
// recognised, that moved less than the platform's drag distance) to its list.
class ReusableView : public QWidget
{
    Q_OBJECT
public:
    explicit ReusableView(const QString &reuseIdentifier, QWidget *parent = nullptr);

    QString reuseIdentifier() const { return m_reuseIdentifier; }
    QWidget *contentView() const { return m_contentView; }

    QColor backgroundColor() const { return m_background; }
    // An invalid colour leaves the cell transparent.
    void setBackgroundColor(const QColor &color);
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);
    // Whether pressing paints the highlight colour.
    bool highlightsOnPress() const { return m_highlightsOnPress; }
    void setHighlightsOnPress(bool highlights);

    // How far the content view stands left of the cell's edge (a row's delete swipe slides it over
    // to uncover the button behind its right end); 0 at rest. Lays the content out again.
    qreal contentShift() const { return m_contentShift; }
    void setContentShift(qreal shift);

    // Resets per-row state before the list hands the cell out again.
    virtual void prepareForReuse() {}
    // Lays the subviews out again (the list calls it after the cell was filled for a row).
    void layoutIfNeeded() { layoutContentView(); }

signals:
    // The cell itself was tapped.
    void tapped();

protected:
    // Lays the content view out over the cell; subclasses that reserve space adjust it.
    virtual void layoutContentView();

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_reuseIdentifier;
    QWidget *m_contentView;
    QColor m_background;
    bool m_highlighted = false;
    bool m_highlightsOnPress = true;
    bool m_pressed = false;
    QPointF m_pressAt; // global
    qreal m_contentShift = 0;
};
