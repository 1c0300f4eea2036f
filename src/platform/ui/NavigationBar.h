#pragma once

#include "NavigationItem.h"
#include "SystemPalette.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QWidget>

class Button;
class Label;

// The bar at the top of a navigation stack: 20 points of status bar and 44 of bar. It shows the
// top screen's navigation item: left items from the left margin (or a back button when the screen
// has none and is not the root), the title view or title text centred, right items from the right.
class NavigationBar : public QWidget
{
    Q_OBJECT
public:
    struct Style
    {
        static constexpr qreal margin = 16;    // distance of the first item from either edge
        static constexpr qreal itemGap = 8;    // between neighbouring items
        static constexpr qreal hairline = 0.5; // the shadow line under the bar
        static constexpr double translucentAlpha = 0.9;
        static inline const QColor defaultBarTint = SystemPalette::barBackground;
        static inline const QColor defaultTint = SystemPalette::systemBlue;
        static inline const QColor shadow = SystemPalette::barHairline;
    };

    struct TitleTextAttributes
    {
        QFont font;
        QColor color;
    };

    explicit NavigationBar(QWidget *parent = nullptr);

    QColor barTintColor() const { return m_barTint; }
    void setBarTintColor(const QColor &color);
    // Colour of the back button (and of plain text items).
    QColor tintColor() const { return m_tint; }
    void setTintColor(const QColor &color);
    TitleTextAttributes titleTextAttributes() const { return m_titleAttributes; }
    void setTitleTextAttributes(const TitleTextAttributes &attributes);
    bool isTranslucent() const { return m_translucent; }
    void setTranslucent(bool translucent);
    bool hidesShadow() const { return m_hideShadow; }
    void setHidesShadow(bool hides);

    // Shows item; backTitle is the title of the screen below (empty for none), showBack whether a
    // back button may show (not on a stack's root).
    void showItem(NavigationItem *item, bool showBack, const QString &backTitle);
    NavigationItem *item() const { return m_item; }
    Button *backButton() const { return m_back; }
    Label *titleLabel() const { return m_title; }

    QSize sizeHint() const override;

signals:
    void backPressed();
    void translucencyChanged(bool translucent);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void relayout();
    void takeBackViews();
    QColor pressedTint() const;
    void drawBackGlyphs();

    QColor m_barTint = Style::defaultBarTint;
    QColor m_tint = Style::defaultTint;
    QColor m_backGlyphTint; // the tint the back glyphs were last drawn in
    TitleTextAttributes m_titleAttributes;
    bool m_translucent = true;
    bool m_hideShadow = false;
    QPointer<NavigationItem> m_item;
    bool m_showBack = false;
    QString m_backTitle;
    QList<QPointer<QWidget>> m_placed;
    Button *m_back = nullptr;
    Label *m_title = nullptr;
};
