#pragma once

#include "platform/ui/SystemPalette.h"
#include "platform/ui/scroll/ScrollView.h"

#include <QStringList>

#include <optional>

class Label;
struct Notification;

// One spinning column of a bottom picker: the texts scroll past a middle band and the row that
// comes to rest in the band is the selected one. Drags and flicks settle on a row, a tap on a
// row turns it into the band, the mouse wheel steps one row a notch.
class PickerWheel : public ScrollView
{
    Q_OBJECT
public:
    struct Style
    {
        static constexpr qreal rowHeight = 36;
        static constexpr qreal textSize = 20;
        static constexpr int bandLine = 1;
        static constexpr qreal tapSlop = 10;
        static inline const QColor text{0, 0, 0};
        static inline const QColor band = SystemPalette::separator;
    };

    explicit PickerWheel(QWidget *parent = nullptr);

    QStringList items() const { return m_items; }
    // Replaces the rows; the selection stays on the same index, clamped to the new rows.
    void setItems(const QStringList &items);
    int count() const { return int(m_items.size()); }
    // -1 while there are no rows.
    int selectedRow() const { return m_selected; }
    QString selectedText() const { return m_items.value(m_selected); }
    // Turns row into the band without reporting it (the owner's own choice).
    void selectRow(int row, bool animated = false);
    // The window rectangle of row (for tests and hit checks), in this wheel's coordinates.
    QRectF rowRect(int row) const;

signals:
    // The user brought another row to rest in the band.
    void rowSelected(int row);

protected:
    void layoutSubviews() override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    qreal bandInset() const;
    qreal offsetForRow(int row) const;
    int rowAtOffset(qreal y) const;
    void settle();
    void userChose(int row);
    void rebuildRows();
    void onScreenTouch(const Notification &notification);

    QStringList m_items;
    QList<Label *> m_rows;
    std::optional<QPointF> m_tapStart;
    QWidget *m_band = nullptr;
    int m_selected = -1;
};
