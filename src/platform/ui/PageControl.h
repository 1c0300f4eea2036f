#pragma once

#include <QColor>
#include <QWidget>

// A row of page dots, centred in the bounds; the current page's dot is drawn in its own colour.
class PageControl : public QWidget
{
    Q_OBJECT
public:
    struct Style
    {
        static constexpr qreal dotDiameter = 7;
        static constexpr qreal dotPitch = 16; // from one dot's centre to the next
    };

    explicit PageControl(QWidget *parent = nullptr);

    int numberOfPages() const { return m_pages; }
    void setNumberOfPages(int pages);
    int currentPage() const { return m_current; }
    // Clamped to the pages there are.
    void setCurrentPage(int page);

    QColor pageIndicatorTintColor() const { return m_dot; }
    void setPageIndicatorTintColor(const QColor &color);
    QColor currentPageIndicatorTintColor() const { return m_currentDot; }
    void setCurrentPageIndicatorTintColor(const QColor &color);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_pages = 0;
    int m_current = 0;
    QColor m_dot{255, 255, 255, 89};
    QColor m_currentDot = Qt::white;
};
