#pragma once

#include "BottomScrollerSuperView.h"
#include "kit/menu/QDTopMenuView.h"
#include "platform/ui/scroll/WeakDelegate.h"

#include <QColor>
#include <QList>
#include <QVariantMap>
#include <QWidget>

class BottomView;

// Sizes and colours of the titled pager.
struct QDTabbarNounStyle
{
    static constexpr qreal titleSize = 15;
    static constexpr qreal menuHeight = 30;
    static QColor titleColorSelected() { return QColor(168, 20, 4); }
    static QColor titleColorNormal() { return Qt::black; }
    static QColor menuBGColor() { return QColor(244, 244, 244); }
};

// Hears the page changes of a titled pager.
class QDTabbarNounViewDelegate
{
public:
    virtual ~QDTabbarNounViewDelegate() = default;
    // The pages came to rest: the current page and the previous one.
    virtual void backSelectScrollView(BottomView *view, BottomView *oldView) = 0;
};

// A title menu over a pager of pages: a tap on a title scrolls the pager there, dragging the
// pager slides the menu along. Title record i ("Name" is its text) is page i's record.
class QDTabbarNounView : public QWidget, public QDTopMenuViewDelegate, public BottomScrollerSuperViewDelegate
{
    Q_OBJECT
public:
    // The pages are owned by the pager once built.
    QDTabbarNounView(const QRect &frame, const QList<QVariantMap> &titleArr,
                     const QList<BottomView *> &viewArr, QWidget *parent = nullptr);
    explicit QDTabbarNounView(QWidget *parent = nullptr);
    ~QDTabbarNounView() override;

    qreal titleSizeSelected() const { return m_titleSizeSelected; }
    void setTitleSizeSelected(qreal size) { m_titleSizeSelected = size; }
    qreal titleSizeNormal() const { return m_titleSizeNormal; }
    void setTitleSizeNormal(qreal size) { m_titleSizeNormal = size; }
    QColor titleColorSelected() const { return m_titleColorSelected; }
    void setTitleColorSelected(const QColor &color) { m_titleColorSelected = color; }
    QColor titleColorNormal() const { return m_titleColorNormal; }
    void setTitleColorNormal(const QColor &color) { m_titleColorNormal = color; }
    qreal menuHeight() const { return m_menuHeight; }
    void setMenuHeight(qreal height) { m_menuHeight = height; }
    QColor menuBGColor() const { return m_menuBGColor; }
    void setMenuBGColor(const QColor &color) { m_menuBGColor = color; }
    QList<BottomView *> viewControllerClasses() const { return m_viewControllerClasses; }
    void setViewControllerClasses(const QList<BottomView *> &pages) { m_viewControllerClasses = pages; }
    QList<QVariantMap> titles() const { return m_titles; }
    void setTitles(const QList<QVariantMap> &titles) { m_titles = titles; }
    // Set before initviews(): the pages get it as their owner.
    QDTabbarNounViewDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(QDTabbarNounViewDelegate *delegate) { m_delegate.set(delegate); }

    // Builds the menu and the pager; the delegate hears of page 0 during the call.
    void initviews();

    QDTopMenuView *topView() const { return m_topView; }
    BottomScrollerSuperView *bottomScrollerView() const { return m_bottomScrollerView; }

    // The menu's tap: the pager scrolls to the chosen page.
    void menuView(QDTopMenuView *menu, int didSelesctedIndex, int currentIndex) override;
    // The pager's report, passed on to the delegate.
    void selectScrollView(BottomView *view, BottomView *oldView) override;

private:
    qreal m_titleSizeSelected = QDTabbarNounStyle::titleSize;
    qreal m_titleSizeNormal = QDTabbarNounStyle::titleSize;
    QColor m_titleColorSelected = QDTabbarNounStyle::titleColorSelected();
    QColor m_titleColorNormal = QDTabbarNounStyle::titleColorNormal();
    qreal m_menuHeight = QDTabbarNounStyle::menuHeight;
    QColor m_menuBGColor = QDTabbarNounStyle::menuBGColor();
    QList<BottomView *> m_viewControllerClasses;
    QList<QVariantMap> m_titles;
    WeakDelegate<QDTabbarNounViewDelegate> m_delegate;
    QDTopMenuView *m_topView = nullptr;
    BottomScrollerSuperView *m_bottomScrollerView = nullptr;
};
