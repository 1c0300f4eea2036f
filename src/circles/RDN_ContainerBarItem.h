#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

#include "platform/ui/Button.h"
class RDN_ContainerBarItem;

// Who hears an item's taps; both calls are optional.
class RDN_ContainerBarItemDelegate
{
public:
    virtual ~RDN_ContainerBarItemDelegate() = default;
    virtual void rdnContainerBarItem_clickIndex(RDN_ContainerBarItem *item, qint64 index, bool animated)
    {
        Q_UNUSED(item)
        Q_UNUSED(index)
        Q_UNUSED(animated)
    }
    virtual void rdnContainerBarItem_clickDeleteBtn(RDN_ContainerBarItem *item, Button *badge, qint64 index)
    {
        Q_UNUSED(item)
        Q_UNUSED(badge)
        Q_UNUSED(index)
    }
};

// One channel title: style 0 in the bar, style 1 a bordered item of the bar list in the edit
// panel (with a delete badge when the circle may leave the bar), style 2 a bordered item of the
// later list. The title reacts when the finger lifts inside it, the badge as soon as it is pressed.
class RDN_ContainerBarItem : public QWidget
{
    Q_OBJECT
public:
    struct Style
    {
        static constexpr qreal borderWidth = 0.5;
        static constexpr qreal cornerRadius = 3;
        static constexpr int badgeSize = 16;
        // The badge sits on the item's top-left corner inside its bounds (a child outside them
        // would be cut off and miss touches).
        static constexpr int badgeOffset = 0;
        static constexpr qreal badgeCorner = 8;
        static constexpr qreal badgeGlyphSize = 10;
        static inline const QString badgeGlyph = QStringLiteral("ø");
        static inline const QColor badgeColor = QColor::fromRgbF(0.686f, 0.69f, 0.69f);
        static inline const QColor borderColor = Qt::gray;
    };

    explicit RDN_ContainerBarItem(QWidget *parent = nullptr);
    RDN_ContainerBarItem(const QRect &frame, int style, bool canBeDel, QWidget *parent = nullptr);

    void setDelegate(RDN_ContainerBarItemDelegate *delegate) { m_delegate = delegate; }

    int itemStyle() const { return m_itemStyle; }
    void setItemStyle(int style);
    void startEdit();
    void stopEdit();

    QString title() const { return m_title; }
    void setTitle(const QString &title);
    qint64 index() const { return m_index; }
    void setIndex(qint64 index);
    void setNormalFontSize(double size);
    void setSelectedFontSize(double size) { m_selectedFontSize = size; }
    void setNormalTitleColor(const QColor &color);
    void setSelectedTitleColor(const QColor &color) { m_selectedTitleColor = color; }
    void setNormalBackgroundColor(const QColor &color) { m_normalBackground = color; }
    void setSelectedBackgroundColor(const QColor &color) { m_selectedBackground = color; }
    bool selected() const;
    void setSelected(bool selected);

    // A look for the moment (paging blends), not stored.
    void dynamicChangeBackgroudColor(const QColor &color);
    void dynamicChangeTextColor(const QColor &color);
    void dynamicChangeTextSize(const QFont &font);

    // Gives the title the accent colour when text is this item's title.
    void setSelectedTitle(const QString &text);

    Button *button() const { return m_button; }
    Button *deleteBadge() const { return m_deleteBtn; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void build();
    void createBadge();
    void clickBarItem();
    void clickDeleteBtn();

    Button *m_button = nullptr;
    QPointer<Button> m_deleteBtn;
    int m_itemStyle = 0;
    bool m_canDelete = false;
    RDN_ContainerBarItemDelegate *m_delegate = nullptr;
    QString m_title;
    qint64 m_index = 0;
    double m_normalFontSize = 0;
    double m_selectedFontSize = 0;
    QColor m_normalTitleColor, m_selectedTitleColor, m_normalBackground, m_selectedBackground;
};
