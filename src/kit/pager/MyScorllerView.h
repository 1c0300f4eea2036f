#pragma once

#include "kit/ui/Palette.h"
#include "platform/ui/SystemPalette.h"
#include "platform/ui/scroll/WeakDelegate.h"

#include <QColor>
#include <QList>
#include <QStringList>
#include <QWidget>

class Button;
class Label;
class ScrollView;

// Sizes and colours of the icon strip.
struct MyScorllerStyle
{
    static constexpr int itemBottomGap = 5; // items are the strip's height less this
    static constexpr int circleInset = 14;  // the circle is the item's height less this
    static constexpr int circleTop = 3;
    static constexpr int titleHeight = 11;
    static constexpr int titleFromBottom = 10;
    static constexpr qreal titleFontSize = 10;
    static constexpr int badgeSide = 16;
    static constexpr qreal badgeFontSize = 10;
    static constexpr int rightShadeDivisor = 20; // the clear view at the right: 1/20 of the width
    static QColor titleColor() { return SystemPalette::midGrey; }
    static QColor badgeColor() { return Palette::themeRed; }
};

// Hears taps on the icon strip.
class MyScorllerViewDelegate
{
public:
    virtual ~MyScorllerViewDelegate() = default;
    // The item at index was tapped.
    virtual void myScorllerViewRowClick(int index) = 0;
};

// One item of the icon strip: a circular area with a glyph, a badge and a title under it.
class MyView : public QWidget
{
    Q_OBJECT
public:
    explicit MyView(const QRect &frame, QWidget *parent = nullptr);

    QWidget *MessgerView() const { return m_messgerView; }
    Label *YuanView() const { return m_yuanView; }
    Label *LableTitle() const { return m_lableTitle; }
    Button *glyphButton() const { return m_glyph; }

private:
    QWidget *m_messgerView;
    Button *m_glyph;
    Label *m_yuanView;
    Label *m_lableTitle;
};

// A horizontally scrolling strip of circular icon items, each with a title, reporting taps to
// its delegate.
class MyScorllerView : public QWidget
{
    Q_OBJECT
public:
    // countNum items fit the strip's width (it must not exceed the number of titles); each item
    // shows glyph i in colour i.
    MyScorllerView(const QRect &frame, const QStringList &nameArr, const QStringList &imageArr, int countNum,
                   const QList<QColor> &imageBackColor, QWidget *parent = nullptr);

    MyScorllerViewDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(MyScorllerViewDelegate *delegate) { m_delegate.set(delegate); }

    ScrollView *scrollView() const { return m_scroll; }
    MyView *item(int index) const { return m_items.value(index); }
    QWidget *rightView() const { return m_rightView; }

private:
    void itemTapped(int index);

    QStringList m_nameArr;
    QStringList m_imageArr;
    int m_countNum;
    QList<QColor> m_imageBackColor;
    ScrollView *m_scroll;
    QList<MyView *> m_items;
    QWidget *m_rightView = nullptr;
    WeakDelegate<MyScorllerViewDelegate> m_delegate;
};
