#pragma once

#include <QHash>
#include <QPixmap>
#include <QPointF>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class PageControl;
class RepeatingTimer;
class QVariantAnimation;

// The home tab's advert carousel: pictures side by side that slide on by themselves every few
// seconds and follow the finger, page dots along the bottom (the current one white), and the
// placeholder in place of a picture that has not arrived. A tap reports the index of the picture
// under the finger. Pictures are fetched through the remote-image loader and decoded off the main
// thread at the carousel's size. Only the pictures that can show (the current one and its two
// neighbours) are fetched and held; one that moves away is dropped and fetched again when it comes
// back (from the loader's memory or disk), so a reply of any number of adverts costs the same.
class HomeCarousel : public QWidget
{
    Q_OBJECT
public:
    struct Style
    {
        static constexpr double autoScrollSeconds = 3.0;
        static constexpr double slideSeconds = 0.3;
        static constexpr qreal dotsHeight = 20;
        // A drag beyond this part of the width moves to the neighbour on release.
        static constexpr qreal pageTurn = 0.2;
        // A touch that moves less than this is a tap.
        static constexpr qreal tapSlop = 8;
    };

    HomeCarousel(const QPixmap &placeholder, QWidget *parent = nullptr);
    ~HomeCarousel() override;

    // Shows these pictures from the first one on; each shows the placeholder until it arrives.
    void setImageURLStringsGroup(const QStringList &addresses);
    QStringList imageAddresses() const { return m_addresses; }
    int currentIndex() const { return m_current; }
    int pageCount() const { return int(m_addresses.size()); }
    // Whether the picture at index has arrived and is held.
    bool hasPicture(int index) const;
    // How many decoded pictures are held: never more than the pages that can show.
    int picturesHeld() const { return int(m_pictures.size()); }
    // How many pictures are being fetched or decoded.
    int picturesLoading() const { return int(m_tickets.size()); }
    PageControl *pageControl() const { return m_dots; }
    // Slides to the next picture (wrapping round), as the timer does.
    void scrollToNext();

signals:
    // The picture at index was tapped.
    void didSelectItemAtIndex(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    int wrapped(int index) const;
    void drawPage(QPainter &painter, int index, qreal x) const;
    void slideTo(int step);
    void settle(int step);
    void restartTimer();
    void cancelLoads();
    // Fetches the pictures that can show and drops the others.
    void keepNearPictures();

    QPixmap m_placeholder;
    QStringList m_addresses;
    QHash<int, QPixmap> m_pictures;
    QHash<int, quint64> m_tickets;
    int m_current = 0;
    qreal m_offset = 0; // how far the current picture is moved right of its place
    PageControl *m_dots = nullptr;
    RepeatingTimer *m_timer = nullptr;
    QPointer<QVariantAnimation> m_slide;
    bool m_pressed = false;
    bool m_dragging = false;
    QPointF m_pressAt;
    qreal m_pressOffset = 0;
};
