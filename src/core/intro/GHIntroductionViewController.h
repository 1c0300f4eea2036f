#pragma once

#include "platform/ui/ViewController.h"

#include <QList>
#include <QPointF>
#include <QPointer>
#include <QStringList>

#include "platform/ui/Button.h"
#include <functional>

class GouView;
class ImageView;
class PageControl;
class QDTabBarController;
class ScrollView;

// The first-start pager: full-screen background pictures that cross-fade while the user swipes,
// page dots, and on the last page the button "进入塔墨" under the box "不再显示". Entering stores
// the default identity, pushes the five-tab shell on the pager's own stack and, with the box
// ticked, writes the first-use marker so the pager is not shown again.
class GHIntroductionViewController : public ViewController
{
    Q_OBJECT
public:
    struct Style
    {
        static constexpr qreal pageControlRaise = 40; // from the bottom to the dots' top
        static constexpr qreal pageControlHeight = 20;
        static constexpr double dotAlpha = 0.3;
        static constexpr qreal enterMeasureSize = 25;
        static constexpr qreal enterMeasureWidth = 320;
        static constexpr qreal enterPadding = 16;
        static constexpr qreal enterTitleSize = 18;
        static constexpr qreal enterBorder = 1;
        static constexpr qreal enterRadius = 5;
        static constexpr qreal enterRaise = 40; // above four fifths of the height
        static constexpr qreal boxWidth = 90;
        static constexpr qreal boxHeight = 30;
        static constexpr qreal boxShift = 5;
        static constexpr qreal boxRaise = 80;
        static constexpr double fadeSeconds = 0.4;
    };
    static QString enterTitle() { return QStringLiteral("进入塔墨"); }
    static QString markerText() { return QStringLiteral("don't need show startImage again."); }

    GHIntroductionViewController(const QStringList &coverImageNames, const QStringList &backgroundImageNames,
                                 QObject *parent = nullptr);
    // The same with an enter button of the caller's.
    GHIntroductionViewController(const QStringList &coverImageNames, const QStringList &backgroundImageNames,
                                 Button *button, QObject *parent = nullptr);

    // Runs first when the user enters.
    void setDidSelectedEnter(std::function<void()> block) { m_didSelectedEnter = std::move(block); }

    // Enters the application (sender: the button, or nothing for a swipe past the last page).
    void enter(QObject *sender);
    // Flips the "不再显示" box.
    void change();
    static QDTabBarController *createWindController();

    QRect frameOfPageControl() const;
    bool hasEnterButtonInView(const QWidget *view) const;
    int numberOfPagesInPagingScrollView() const { return int(m_coverImageNames.size()); }
    bool hasNext(const PageControl *pageControl) const;
    bool isLast(const PageControl *pageControl) const;
    QSizeF contentSizeOfScrollView() const;

    // The scroll view moved.
    void scrollViewDidScroll(QPointF offset);
    // The user let go and the pages move on; panTranslationX < 0 when the finger moved leftwards.
    void scrollViewWillBeginDecelerating(qreal panTranslationX);

    QStringList coverImageNames() const { return m_coverImageNames; }
    QStringList backgroundImageNames() const { return m_backgroundImageNames; }
    QList<ImageView *> backgroundViews() const { return m_backgroundViews; }
    QList<ImageView *> scrollViewPages() const { return m_scrollViewPages; }
    ScrollView *pagingScrollView() const { return m_pagingScrollView; }
    PageControl *pageControl() const { return m_pageControl; }
    Button *enterButton() const { return m_enterButton; }
    GouView *chooseBtn() const { return m_chooseBtn; }
    bool imgBl() const { return m_imgBl; }

protected:
    void viewDidLoad() override;

private:
    void reloadPages();
    void fadeTo(qreal enter, qreal dots, qreal box);

    QStringList m_coverImageNames;
    QStringList m_backgroundImageNames;
    QList<ImageView *> m_backgroundViews;
    QList<ImageView *> m_scrollViewPages;
    ScrollView *m_pagingScrollView = nullptr;
    PageControl *m_pageControl = nullptr;
    QPointer<Button> m_enterButton;
    GouView *m_chooseBtn = nullptr;
    std::function<void()> m_didSelectedEnter;
    QPointF m_dragStart;
    bool m_imgBl = false;
};
