/*
 * Builds and runs the full-screen browser. present checks the start index, picks a window and
 * creates the browser, then lets hooks().opened listeners add to it before attaching it and fading
 * it in. A paging ScrollView holds one PhotoBrowserPage per entry, side by side, each one
 * widget-width wide. The current index follows the pager's offset once scrolling comes to rest,
 * and each change resets the zoom of the page left, refreshes the counter and loads the new page
 * and its neighbours. A file-wide hash counts saves per identifier across all browsers.
 */
#include "PhotoBrowser.h"

#include "platform/ui/Animations.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/ui/scroll/ScrollView.h"

#include <QHash>
#include <QPainter>
#include <QVariantAnimation>

#include <cmath>

namespace {
// Lives for the whole process and is shared by every browser; an identifier never saved reads as
// 0.
QHash<QString, int> &savedStore()
{
    static QHash<QString, int> store;
    return store;
}

// Prefers the window that shows the presenting controller's view, but only once that view is
// loaded; otherwise it falls back to the key window, which may be null.
Window *windowFor(ViewController *presenting)
{
    if (presenting && presenting->isViewLoaded()) {
        if (auto *window = qobject_cast<Window *>(presenting->view()->window()))
            return window;
    }
    return Window::keyWindow();
}
} // namespace

PhotoBrowserHooks &PhotoBrowser::hooks()
{
    static PhotoBrowserHooks instance;
    return instance;
}

PhotoBrowser *PhotoBrowser::present(ViewController *presenting, const QList<PhotoBrowserItem> &items,
                                    int startIndex)
{
    if (startIndex < 0 || startIndex >= items.size())
        return nullptr;
    Window *window = windowFor(presenting);
    auto *browser = new PhotoBrowser(presenting, items, window);
    // Emitted before the browser is shown or appear runs, so listeners can set a right button or
    // connect signals ahead of didAppear.
    emit hooks().opened(browser);
    if (window) {
        window->addOverlay(browser);
    } else {
        // Without a window, the browser becomes a top-level widget the size of the screen.
        browser->resize(ScreenMetrics::size().toSize());
        browser->show();
    }
    browser->appear(startIndex);
    return browser;
}

PhotoBrowser *PhotoBrowser::present(ViewController *presenting, int count, const ItemProvider &provider,
                                    int startIndex)
{
    QList<PhotoBrowserItem> items;
    // A null provider gives no entries, so present then answers nullptr for any start index.
    for (int i = 0; i < count && provider; ++i)
        items.append(provider(i));
    return present(presenting, items, startIndex);
}

PhotoBrowser::PhotoBrowser(ViewController *presenting, const QList<PhotoBrowserItem> &items, QWidget *parent)
    : QWidget(parent), m_items(items), m_presenting(presenting)
{
    setFocusPolicy(Qt::StrongFocus);
    m_pager = new ScrollView(this);
    m_pager->setPagingEnabled(true);
    m_pager->setShowsScrollIndicators(false);
    m_pager->setDirectionalLockEnabled(true);
    for (const PhotoBrowserItem &item : m_items) {
        auto *page = new PhotoBrowserPage(item, m_pager->contentView());
        // Paging is switched off while this page is zoomed.
        connect(page, &PhotoBrowserPage::zoomChanged, this, [this](qreal scale) { onZoomChanged(scale); });
        connect(page, &PhotoBrowserPage::singleTapped, this, [this] {
            if (m_closesOnSingleTap)
                dismiss();
            else
                m_topBar->setHidden(!m_topBar->isHidden());
        });
        page->show();
        m_pages.append(page);
    }
    connect(m_pager, &ScrollView::didEndDecelerating, this, [this] { pagesCameToRest(); });
    connect(m_pager, &ScrollView::didEndScrollingAnimation, this, [this] { pagesCameToRest(); });
    // A drag that ends with deceleration is left to didEndDecelerating, so the index is read only
    // once the offset has stopped.
    connect(m_pager, &ScrollView::didEndDragging, this, [this](bool decelerate) {
        if (!decelerate)
            pagesCameToRest();
    });
    // The bar is built after the pager, so it stacks above the pager; layoutPages raises it again.
    buildBar();
}

void PhotoBrowser::buildBar()
{
    using S = PhotoBrowserStyle;
    m_topBar = new QWidget(this);
    View::setBackgroundColor(m_topBar, S::barColor());

    m_closeButton = new Button(m_topBar);
    m_closeButton->setTitle(QStringLiteral("<"));
    m_closeButton->setTitleFont(Fonts::icon(S::closeGlyphSize));
    m_closeButton->setTitleColor(Qt::white);
    connect(m_closeButton, &Button::clicked, this, [this] { dismiss(); });

    m_counter = new Label(m_topBar);
    m_counter->setFont(Fonts::boldSystem(S::counterFontSize));
    m_counter->setTextColor(Qt::white);
    m_counter->setTextAlignment(Qt::AlignHCenter);

    m_rightButton = new Button(m_topBar);
    m_rightButton->setTitleFont(Fonts::system(S::buttonFontSize));
    m_rightButton->setTitleColor(Qt::white);
    m_rightButton->setTitleColor(QColor(255, 255, 255, 120), Button::Highlighted);
    m_rightButton->hide();
    connect(m_rightButton, &Button::clicked, this, [this] {
        if (m_rightHandler)
            m_rightHandler(this);
    });
}

void PhotoBrowser::resizeEvent(QResizeEvent *event)
{
    using S = PhotoBrowserStyle;
    QWidget::resizeEvent(event);
    const int W = width();
    m_topBar->setGeometry(0, 0, W, S::barHeight);
    // For a width of 375, the close button spans 0 to 60, the right button 315 to 375 and the
    // counter 60 to 315, each 44 tall under the 20-pixel top.
    const int barContent = S::barHeight - S::barContentTop;
    m_closeButton->setGeometry(0, S::barContentTop, S::barButtonWidth, barContent);
    m_rightButton->setGeometry(W - S::barButtonWidth, S::barContentTop, S::barButtonWidth, barContent);
    m_counter->setGeometry(S::barButtonWidth, S::barContentTop, W - 2 * S::barButtonWidth, barContent);
    layoutPages();
}

void PhotoBrowser::layoutPages()
{
    const int W = width();
    const int H = height();
    m_pager->setGeometry(rect());
    // Page i sits at x = i·W, so with W = 375 the third page starts at 750; that is the offset
    // that shows it.
    for (int i = 0; i < m_pages.size(); ++i)
        m_pages.at(i)->setGeometry(i * W, 0, W, H);
    m_pager->setContentSize(QSizeF(qreal(W) * m_pages.size(), H));
    // Restoring the offset from the index keeps the same page on screen when the width changes.
    m_pager->setContentOffset(QPointF(qreal(m_currentIndex) * W, 0));
    m_topBar->raise();
}

void PhotoBrowser::appear(int startIndex)
{
    // Not animated, so the start page shows at once. With startIndex 0 no currentIndexChanged is
    // emitted, because m_currentIndex already starts at 0.
    setCurrentIndex(startIndex, false);
    setFocus(Qt::OtherFocusReason);
    View::setAlpha(this, 0);
    Animations::run(
        Animations::value(this, 0.0, 1.0, PhotoBrowserStyle::fadeDuration,
                          [this](const QVariant &value) { View::setAlpha(this, value.toReal()); }),
        [this] { emit didAppear(); });
}

void PhotoBrowser::setCurrentIndex(int index, bool animated)
{
    if (index < 0 || index >= count())
        return;
    const bool changed = index != m_currentIndex;
    // currentPage still refers to the page being left, so it goes back to the fitted size before
    // the index moves.
    if (changed && currentPage())
        currentPage()->resetZoom();
    m_currentIndex = index;
    // When an animated scroll reports didEndScrollingAnimation, pagesCameToRest finds the index
    // already set and only emits pagingSettled.
    m_pager->setContentOffset(QPointF(qreal(index) * width(), 0), animated);
    updateCounter();
    loadAround(index);
    if (changed)
        emit currentIndexChanged(index);
}

void PhotoBrowser::pagesCameToRest()
{
    // A zero width would divide by zero below, so nothing is settled then.
    if (width() <= 0)
        return;
    // Rounds to the nearest page: an offset of 560 at width 375 gives 1.49, which rounds to 1. The
    // clamp keeps an overscroll past either end on a real page.
    const int index = std::clamp(int(std::lround(m_pager->contentOffset().x() / width())), 0, count() - 1);
    // A swipe that springs back to the same page still reports settling, but not a change.
    if (index == m_currentIndex) {
        emit pagingSettled(index);
        return;
    }
    if (currentPage())
        currentPage()->resetZoom();
    m_currentIndex = index;
    updateCounter();
    loadAround(index);
    emit currentIndexChanged(index);
    emit pagingSettled(index);
}

void PhotoBrowser::loadAround(int index)
{
    // The picture on screen first, then its neighbours, so a swipe finds them ready.
    for (int i : {index, index + 1, index - 1}) {
        // pageAt answers null for -1 or an index past the end, so the edges need no check; load
        // ignores repeat calls.
        if (PhotoBrowserPage *page = pageAt(i))
            page->load();
    }
}

void PhotoBrowser::updateCounter()
{
    // For the second of five entries this reads 2/5.
    m_counter->setText(QStringLiteral("%1/%2").arg(m_currentIndex + 1).arg(count()));
}

void PhotoBrowser::onZoomChanged(qreal scale)
{
    // A zoomed picture takes the drags itself; paging comes back at the fitted size.
    m_pager->setScrollEnabled(scale <= 1);
}

void PhotoBrowser::setRightButton(const QString &title, std::function<void(PhotoBrowser *)> handler)
{
    m_rightButton->setTitle(title);
    m_rightHandler = std::move(handler);
    // The button shows only while a handler is set; an empty function hides it again.
    m_rightButton->setVisible(bool(m_rightHandler));
}

void PhotoBrowser::noteSaved(int index)
{
    // The count is keyed by identifier, so entries that share an identifier share a count.
    if (index >= 0 && index < count())
        ++savedStore()[m_items.at(index).identifier];
}

int PhotoBrowser::timesSaved(const QString &identifier)
{
    return savedStore().value(identifier);
}

void PhotoBrowser::dismiss(bool animated)
{
    // A second dismiss, for instance from the close button and a tap together, does nothing, so
    // willClose and the fade run only once.
    if (m_dismissing)
        return;
    m_dismissing = true;
    emit willClose(m_currentIndex);
    // The guard makes gone do nothing if the browser was deleted before the fade ended.
    QPointer<PhotoBrowser> self(this);
    const auto gone = [self] {
        if (!self)
            return;
        self->hide();
        emit self->didDisappear();
        // deleteLater is used because gone may run from the animation's own finishing callback.
        self->deleteLater();
    };
    if (!animated) {
        gone();
        return;
    }
    Animations::run(
        Animations::value(this, 1.0, 0.0, PhotoBrowserStyle::fadeDuration,
                          [this](const QVariant &value) { View::setAlpha(this, value.toReal()); }),
        gone);
}

void PhotoBrowser::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The black backdrop shows around a fitted picture and between pages.
    painter.fillRect(rect(), Qt::black);
}
