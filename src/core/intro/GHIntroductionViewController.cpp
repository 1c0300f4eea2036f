/*
 * Runs the first-start pager. viewDidLoad stacks the background pictures, then adds a paging
 * scroll view, the page dots, and the enter button and tick box, both hidden. reloadPages then
 * fills one cover page per name. As the user scrolls, scrollViewDidScroll fades the background
 * under the current page and updates the dots. Reaching the last page fades the dots out and the
 * button and box in; leaving it reverses this. enter runs from the button or from a leftward fling
 * on the last page: it calls the callback, saves the status, pushes the shell and, if the box is
 * ticked, writes the first-use marker.
 */
#include "GHIntroductionViewController.h"

#include "GouView.h"
#include "core/shell/QDTabBarController.h"
#include "core/shell/StatusType.h"
#include "kit/util/StringFrame.h"
#include "net/session/CacheController.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/TextMeasure.h"
#include "platform/ui/View.h"
#include "platform/ui/scroll/ScrollView.h"

#include <QCoreApplication>
#include <QVariantAnimation>
#include <algorithm>

// With no button given, viewDidLoad builds the default one.
GHIntroductionViewController::GHIntroductionViewController(const QStringList &coverImageNames,
                                                           const QStringList &backgroundImageNames,
                                                           QObject *parent)
    : GHIntroductionViewController(coverImageNames, backgroundImageNames, nullptr, parent)
{
}

// A caller's button is held through a QPointer; if it is deleted before viewDidLoad, the default
// one is built instead.
GHIntroductionViewController::GHIntroductionViewController(const QStringList &coverImageNames,
                                                           const QStringList &backgroundImageNames,
                                                           Button *button, QObject *parent)
    : ViewController(parent), m_coverImageNames(coverImageNames),
      m_backgroundImageNames(backgroundImageNames), m_enterButton(button)
{
}

QDTabBarController *GHIntroductionViewController::createWindController()
{
    // A new shell is created on every call.
    return StatusType::createWindController();
}

QRect GHIntroductionViewController::frameOfPageControl() const
{
    // view() is non-const, hence the cast. With a 667-high view, the dots sit at y = 627, 20 high,
    // across the full width.
    const QWidget *root = const_cast<GHIntroductionViewController *>(this)->view();
    return QRectF(0, root->height() - Style::pageControlRaise, root->width(), Style::pageControlHeight)
        .toRect();
}

void GHIntroductionViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    QWidget *root = view();
    const qreal W = root->width();
    const qreal H = root->height();

    // Last name first, so the first name's picture lies on top.
    for (qsizetype i = m_backgroundImageNames.size() - 1; i >= 0; --i) {
        auto *background = new ImageView(m_backgroundImageNames.at(i), root);
        background->setGeometry(root->rect());
        // Tags count from the bottom of the stack: with three names, the third gets tag 1 and the
        // first gets tag 3.
        View::setTag(background, int(m_backgroundImageNames.size() - i));
        // Prepending keeps m_backgroundViews in name order, so index g is the background of page
        // g.
        m_backgroundViews.prepend(background);
    }

    // Created after the backgrounds, the scroll view lies above them and pages over them.
    m_pagingScrollView = new ScrollView(root);
    m_pagingScrollView->setGeometry(root->rect());
    m_pagingScrollView->setPagingEnabled(true);
    m_pagingScrollView->setShowsHorizontalScrollIndicator(false);
    m_pagingScrollView->setShowsVerticalScrollIndicator(false);
    connect(m_pagingScrollView, &ScrollView::didScroll, this,
            &GHIntroductionViewController::scrollViewDidScroll);
    connect(m_pagingScrollView, &ScrollView::willBeginDragging, this,
            [this] { m_dragStart = m_pagingScrollView->contentOffset(); });
    // The argument is drag start minus end: dragging from offset 750 to 800 gives −50, a leftward
    // finger.
    connect(m_pagingScrollView, &ScrollView::didEndDragging, this, [this](bool decelerate) {
        if (decelerate)
            scrollViewWillBeginDecelerating(m_dragStart.x() - m_pagingScrollView->contentOffset().x());
    });

    m_pageControl = new PageControl(root);
    m_pageControl->setGeometry(frameOfPageControl());
    QColor dots(Qt::white);
    dots.setAlphaF(Style::dotAlpha);
    m_pageControl->setPageIndicatorTintColor(dots);

    if (!m_enterButton) {
        m_enterButton = new Button;
        const QString title = QCoreApplication::translate("GHIntroductionViewController", "进入塔墨");
        m_enterButton->setTitle(title);
        m_enterButton->setBorder(Style::enterBorder, Qt::white);
        m_enterButton->setCornerRadius(Style::enterRadius);
        m_enterButton->setTitleColor(Qt::white);
    }
    // A caller's button is moved into this view here, too.
    m_enterButton->setParent(root);
    connect(m_enterButton, &Button::clicked, this, [this](Button *sender) { enter(sender); });
    // The size comes from enterTitle() measured in bold 25 within 320, not from the button's own
    // title or font. If that measures 100×30, the button is 116×30 at x = (W − 116)/2 and y =
    // H·0.8 − 40.
    const QSizeF text = StringFrame::boundingRectWithSizeOne(
        enterTitle(), QSizeF(Style::enterMeasureWidth, TextMeasure::unbounded),
        Fonts::boldSystem(Style::enterMeasureSize));
    m_enterButton->setGeometry(QRectF((W - text.width() - Style::enterPadding) / 2,
                                      H * 4 / 5 - Style::enterRaise, text.width() + Style::enterPadding,
                                      text.height())
                                   .toRect());
    // The button stays invisible until the last page is reached, or at once when there is only one
    // page.
    View::setAlpha(m_enterButton, 0);
    m_enterButton->setTitleFont(Fonts::system(Style::enterTitleSize, 1.0));
    m_enterButton->show();

    // true matches the box starting with the ticked picture.
    m_imgBl = true;
    // The box is 90×30, centred and then shifted 5 right, at H·0.8 − 80, which is 40 above the
    // button.
    m_chooseBtn = new GouView(QRectF((W - Style::boxWidth) / 2 + Style::boxShift, H * 4 / 5 - Style::boxRaise,
                                     Style::boxWidth, Style::boxHeight)
                                  .toRect(),
                              root);
    View::setAlpha(m_chooseBtn, 0);
    auto *tap = new TapGesture(m_chooseBtn);
    connect(tap, &GestureRecognizer::triggered, this, [this] { change(); });

    reloadPages();
}

void GHIntroductionViewController::reloadPages()
{
    // The page count must be set before any scroll report, because isLast compares against it.
    m_pageControl->setNumberOfPages(numberOfPagesInPagingScrollView());
    QSizeF content = contentSizeOfScrollView();
    QWidget *pages = m_pagingScrollView->contentView();
    qreal x = 0;
    for (const QString &name : std::as_const(m_coverImageNames)) {
        auto *page = new ImageView(name, pages);
        page->setContentMode(ImageView::ContentMode::AspectFit);
        // Each page is full-screen size and placed after the previous one; x advances by the
        // rounded width actually set.
        page->setGeometry(QRectF(x, 0, ScreenMetrics::W(), ScreenMetrics::H()).toRect());
        page->show();
        x += page->width();
        m_scrollViewPages.append(page);
    }
    // With one page there is no scroll to the last page, so the button and box are shown and the
    // dots hidden straight away.
    if (m_coverImageNames.size() == 1) {
        View::setAlpha(m_enterButton, 1);
        View::setAlpha(m_pageControl, 0);
        View::setAlpha(m_chooseBtn, 1);
    }
    // A single page can still be dragged (and so swiped past).
    if (qFuzzyCompare(content.width(), qreal(m_pagingScrollView->width())))
        content.rwidth() += 1;
    m_pagingScrollView->setContentSize(content);
}

QSizeF GHIntroductionViewController::contentSizeOfScrollView() const
{
    const QSizeF page = ScreenMetrics::size();
    // The width is the screen width times the page count: three pages at 375 give 1125.
    return QSizeF(page.width() * numberOfPagesInPagingScrollView(), page.height());
}

bool GHIntroductionViewController::hasNext(const PageControl *pageControl) const
{
    // With zero pages, both this and isLast are false.
    return pageControl->currentPage() + 1 < pageControl->numberOfPages();
}

bool GHIntroductionViewController::isLast(const PageControl *pageControl) const
{
    return pageControl->currentPage() + 1 == pageControl->numberOfPages();
}

bool GHIntroductionViewController::hasEnterButtonInView(const QWidget *view) const
{
    // True only when the button is a direct child of view; a null view or a deleted button gives
    // false.
    return view && m_enterButton && View::subviews(view).contains(m_enterButton.data());
}

void GHIntroductionViewController::scrollViewDidScroll(QPointF offset)
{
    const qreal W = view()->width();
    // g is the page the left edge is on. With W = 375 and offset 562.5, g = 1: background 1 gets
    // alpha 1 − 187.5/375 = 0.5, revealing background 2 beneath it, and background 0 is set to 0.
    const int g = int(offset.x() / W);
    if (g >= 0 && g < m_backgroundViews.size())
        View::setAlpha(m_backgroundViews.at(g), 1 - (offset.x() - g * W) / W);
    // The pages scrolled past are gone, however few offsets the scroll reported on the way.
    for (int i = 0; i < std::min<int>(g, m_backgroundViews.size()); ++i)
        View::setAlpha(m_backgroundViews.at(i), 0);

    const int pages = numberOfPagesInPagingScrollView();
    if (pages > 0)
        m_pageControl->setCurrentPage(int(offset.x() / (m_pagingScrollView->contentSize().width() / pages)));

    if (isLast(m_pageControl)) {
        // Fades start only when the dots' alpha is exactly at rest (1 or 0), so scroll reports
        // during a running fade do not restart it. On reaching the last page, the button and box
        // are reset to 0 before fading up to 1.
        if (View::alpha(m_pageControl) == 1.0) {
            View::setAlpha(m_enterButton, 0);
            View::setAlpha(m_chooseBtn, 0);
            fadeTo(1, 0, 1);
        }
    } else if (View::alpha(m_pageControl) == 0.0) {
        fadeTo(0, 1, 0);
    }
}

void GHIntroductionViewController::fadeTo(qreal enter, qreal dots, qreal box)
{
    // Start values are read now and each alpha moves linearly to its target. Dots going from 1 to
    // 0 are at 0.75 a quarter of the way through.
    const qreal enter0 = View::alpha(m_enterButton), dots0 = View::alpha(m_pageControl),
                box0 = View::alpha(m_chooseBtn);
    // The three fade together inside the screen's view, and go with it.
    Animations::run(Animations::value(view(), 0.0, 1.0, Style::fadeSeconds, [=, this](const QVariant &value) {
        const qreal p = value.toReal();
        View::setAlpha(m_enterButton, enter0 + (enter - enter0) * p);
        View::setAlpha(m_pageControl, dots0 + (dots - dots0) * p);
        View::setAlpha(m_chooseBtn, box0 + (box - box0) * p);
    }));
}

void GHIntroductionViewController::scrollViewWillBeginDecelerating(qreal panTranslationX)
{
    // Only a leftward fling on the last page enters; on earlier pages the pager just moves on.
    if (panTranslationX < 0 && !hasNext(m_pageControl))
        enter(nullptr);
}

void GHIntroductionViewController::change()
{
    // The box shows the flipped state first, then the flag follows, so m_imgBl true always means
    // the ticked picture.
    m_chooseBtn->changeImage(!m_imgBl);
    m_imgBl = !m_imgBl;
}

void GHIntroductionViewController::enter(QObject *sender)
{
    Q_UNUSED(sender);
    // The order is: callback, then status "0" with professional "1", then the shell pushed without
    // animation if there is a navigation stack.
    if (m_didSelectedEnter)
        m_didSelectedEnter();
    CacheController::MySaveUserStatusAndProfessional({{QStringLiteral("status"), QStringLiteral("0")},
                                                      {QStringLiteral("professional"), QStringLiteral("1")}});
    if (NavigationController *nav = navigationController())
        nav->pushViewController(createWindController(), false);
    // The marker is written only while the box is ticked.
    if (m_imgBl)
        CacheController::MyWriteNSArrayToFileForFirstUseApp({markerText()});
}
