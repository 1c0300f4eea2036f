#pragma once

#include "PhotoBrowserPage.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class Button;
class Label;
class PhotoBrowser;
class ScrollView;
class ViewController;

// Sizes, colours and timings of the photo browser.
struct PhotoBrowserStyle
{
    static constexpr int barHeight = 64; // status bar and bar
    static constexpr int barContentTop = 20;
    static constexpr int barButtonWidth = 60;
    static constexpr qreal counterFontSize = 17;
    static constexpr qreal buttonFontSize = 15;
    static constexpr qreal closeGlyphSize = 22;
    static constexpr double fadeDuration = 0.25;
    static QColor barColor() { return QColor(0, 0, 0, 128); }
};

// Where the application learns of every browser that opens, to give it its own additions (a save
// button, page timing) before it appears.
class PhotoBrowserHooks : public QObject
{
    Q_OBJECT
signals:
    void opened(PhotoBrowser *browser);
};

// The full-screen photo browser: pictures by address, one per page, swiped between, zoomable,
// under a top bar with a close button, the position ("2/5") and an optional right-hand button.
// It covers the window (over the screen that shows it), loads the picture on screen and its
// neighbours, and deletes itself once closed.
class PhotoBrowser : public QWidget
{
    Q_OBJECT
public:
    using ItemProvider = std::function<PhotoBrowserItem(int index)>;

    // Shows the entries from startIndex over the presenting screen's window (the key window when
    // none is given). Shows nothing and answers nullptr when startIndex is not an entry's index.
    static PhotoBrowser *present(ViewController *presenting, const QList<PhotoBrowserItem> &items,
                                 int startIndex);
    // The same with entries asked for one by one.
    static PhotoBrowser *present(ViewController *presenting, int count, const ItemProvider &provider,
                                 int startIndex);
    static PhotoBrowserHooks &hooks();

    int count() const { return int(m_items.size()); }
    QList<PhotoBrowserItem> items() const { return m_items; }
    int currentIndex() const { return m_currentIndex; }
    void setCurrentIndex(int index, bool animated);
    PhotoBrowserPage *pageAt(int index) const { return m_pages.value(index); }
    PhotoBrowserPage *currentPage() const { return pageAt(m_currentIndex); }
    ViewController *presentingViewController() const { return m_presenting; }

    // The right-hand button of the bar (hidden until a handler is set), e.g. the app's save.
    void setRightButton(const QString &title, std::function<void(PhotoBrowser *)> handler);
    Button *rightButton() const { return m_rightButton; }
    Button *closeButton() const { return m_closeButton; }
    Label *counterLabel() const { return m_counter; }
    QWidget *topBar() const { return m_topBar; }

    // The browser's own record of saved photos, by identifier.
    void noteSaved(int index);
    static int timesSaved(const QString &identifier);

    // Fades out, reports didDisappear and deletes itself.
    void dismiss(bool animated = true);
    // A single tap on a picture closes the browser instead of toggling the bar.
    void setClosesOnSingleTap(bool closes) { m_closesOnSingleTap = closes; }

signals:
    void didAppear();
    void didDisappear();
    void currentIndexChanged(int index);
    // Paging came to rest on index (also when it stayed on the same page).
    void pagingSettled(int index);
    // Closing starts, on the page of index.
    void willClose(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    PhotoBrowser(ViewController *presenting, const QList<PhotoBrowserItem> &items, QWidget *parent);
    void buildBar();
    void layoutPages();
    void loadAround(int index);
    void pagesCameToRest();
    void updateCounter();
    void onZoomChanged(qreal scale);
    void appear(int startIndex);

    QList<PhotoBrowserItem> m_items;
    QList<PhotoBrowserPage *> m_pages;
    QPointer<ViewController> m_presenting;
    ScrollView *m_pager = nullptr;
    QWidget *m_topBar = nullptr;
    Button *m_closeButton = nullptr;
    Button *m_rightButton = nullptr;
    Label *m_counter = nullptr;
    std::function<void(PhotoBrowser *)> m_rightHandler;
    int m_currentIndex = 0;
    bool m_dismissing = false;
    bool m_closesOnSingleTap = false;
};
