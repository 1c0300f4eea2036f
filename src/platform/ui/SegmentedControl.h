#pragma once

#include "platform/ui/SystemPalette.h"

#include <QColor>
#include <QFont>
#include <QStringList>
#include <QWidget>

// Segments with titles, one of them selected: equal widths while every title fits, otherwise each
// segment as wide as its title plus an equal share of the room left. The selected segment is
// filled with the tint colour; the frame, corner radius and border are the control's own. A tap on another
// segment selects it and emits valueChanged; setting the index from code emits nothing.
class SegmentedControl : public QWidget
{
    Q_OBJECT
public:
    enum class State
    {
        Normal,
        Selected
    };
    struct TextAttributes
    {
        QColor foreground;
        QFont font;
    };
    static constexpr int noSegment = -1;

    explicit SegmentedControl(const QStringList &titles, QWidget *parent = nullptr);

    int numberOfSegments() const { return int(m_titles.size()); }
    QString titleForSegment(int index) const { return m_titles.value(index); }
    int selectedSegmentIndex() const { return m_selected; }
    void setSelectedSegmentIndex(int index);

    QColor tintColor() const { return m_tint; }
    void setTintColor(const QColor &color);
    TextAttributes titleTextAttributes(State state) const;
    void setTitleTextAttributes(const TextAttributes &attributes, State state);

    QColor borderColor() const { return m_borderColor; }
    qreal borderWidth() const { return m_borderWidth; }
    void setBorder(qreal width, const QColor &color);
    qreal cornerRadius() const { return m_radius; }
    void setCornerRadius(qreal radius);
    bool clipsToBounds() const { return m_clips; }
    void setClipsToBounds(bool clips);

    // The segment under a point of the control, or noSegment.
    int segmentAt(QPointF pos) const;
    QRectF segmentRect(int index) const;

    QSize sizeHint() const override;

    struct Style
    {
        // Room a title needs beside it before equal segments give way to widths by content.
        static constexpr qreal titlePadding = 8;
    };

signals:
    void valueChanged(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QList<qreal> segmentWidths() const;
    qreal titleWidth(int index) const;

    QStringList m_titles;
    int m_selected = noSegment;
    int m_pressed = noSegment;
    QColor m_tint = SystemPalette::systemBlue;
    TextAttributes m_normal, m_selectedText;
    QColor m_borderColor;
    qreal m_borderWidth = 0;
    qreal m_radius = 0;
    bool m_clips = false;
};
