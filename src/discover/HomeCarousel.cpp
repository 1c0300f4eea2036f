/*
 * Paged picture strip that draws at most two pages at once: the current page at m_offset and,
 * while it is shifted, the neighbour coming in from that side. A drag moves m_offset directly. On
 * release, or when the timer fires, slideTo animates the offset to one width either way or back to
 * zero. settle then moves m_current and resets the offset, so a page change is committed only
 * after the animation ends. keepNearPictures runs after each change of the list or of m_current,
 * trimming the pictures and tickets to the current index and its neighbours.
 */
#include "HomeCarousel.h"

#include "platform/images/RemoteImageLoader.h"
#include "platform/ui/Animations.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/RepeatingTimer.h"

#include <QMouseEvent>
#include <QPainter>
#include <QSet>
#include <QVariantAnimation>

#include <cmath>

HomeCarousel::HomeCarousel(const QPixmap &placeholder, QWidget *parent)
    : QWidget(parent), m_placeholder(placeholder), m_dots(new PageControl(this)),
      m_timer(new RepeatingTimer(this))
{
    m_dots->setCurrentPageIndicatorTintColor(Qt::white);
    m_dots->hide();
}

HomeCarousel::~HomeCarousel()
{
    // Every pending ticket is cancelled along with the carousel.
    cancelLoads();
}

void HomeCarousel::setImageURLStringsGroup(const QStringList &addresses)
{
    // A running slide is stopped so the new list starts at page 0 with no offset.
    if (m_slide)
        m_slide->stop();
    cancelLoads();
    m_pictures.clear();
    m_addresses = addresses;
    m_current = 0;
    m_offset = 0;
    m_dots->setNumberOfPages(int(addresses.size()));
    m_dots->setCurrentPage(0);
    // One picture needs no dots and does not move.
    m_dots->setVisible(addresses.size() > 1);
    keepNearPictures();
    restartTimer();
    update();
}

bool HomeCarousel::hasPicture(int index) const
{
    return m_pictures.contains(index);
}

void HomeCarousel::cancelLoads()
{
    RemoteImageLoader &loader = RemoteImageLoader::shared();
    for (quint64 ticket : std::as_const(m_tickets))
        loader.cancel(ticket);
    m_tickets.clear();
}

void HomeCarousel::keepNearPictures()
{
    // The pages a paint or a drag can show: the current one and its neighbours either side.
    QSet<int> near;
    // Indices wrap, so with 3 pages and current 0 the set is {0, 2, 1}. With one page all three
    // collapse to 0, and with two pages the previous and next are the same page.
    if (!m_addresses.isEmpty())
        near = {m_current, wrapped(m_current - 1), wrapped(m_current + 1)};
    RemoteImageLoader &loader = RemoteImageLoader::shared();
    for (auto it = m_tickets.begin(); it != m_tickets.end();) {
        if (near.contains(it.key())) {
            ++it;
        } else {
            loader.cancel(it.value());
            it = m_tickets.erase(it);
        }
    }
    // Pictures are dropped by the same test as tickets, so at most three stay held.
    m_pictures.removeIf([&near](const QHash<int, QPixmap>::iterator it) { return !near.contains(it.key()); });

    // Requests the widget's size in device pixels; for example, 375×150 at ratio 2 asks for
    // 750×300.
    const QSize pixels = (QSizeF(size()) * devicePixelRatioF()).toSize();
    for (int i : std::as_const(near)) {
        if (m_pictures.contains(i) || m_tickets.contains(i))
            continue;
        const QString address = m_addresses.at(i);
        // The ticket is removed first. The result is discarded if it is null or if the address at
        // i has changed since the request, so a late reply never lands on a different list's page.
        m_tickets.insert(i, loader.load(QUrl(address), pixels, this, [this, i, address](const QImage &image) {
            m_tickets.remove(i);
            if (image.isNull() || i >= m_addresses.size() || m_addresses.at(i) != address)
                return;
            QPixmap picture = QPixmap::fromImage(image);
            // With ratio 1, picture.size() is its pixel size, which drawPage then scales to the
            // box.
            picture.setDevicePixelRatio(1);
            m_pictures.insert(i, picture);
            update();
        }));
    }
}

int HomeCarousel::wrapped(int index) const
{
    const int count = pageCount();
    // The double modulo keeps negative indices in range. With 3 pages, -1 % 3 is -1 in C++, and
    // (-1 + 3) % 3 gives 2. Zero pages give 0.
    return count == 0 ? 0 : ((index % count) + count) % count;
}

void HomeCarousel::drawPage(QPainter &painter, int index, qreal x) const
{
    const QRectF box(x, 0, width(), height());
    // A page with no held picture draws the placeholder, and so does index -1 for an empty list. A
    // null placeholder leaves the box empty.
    const QPixmap picture = m_pictures.value(index, m_placeholder);
    if (picture.isNull())
        return;
    // Fill the box keeping the picture's proportions; the excess is cut.
    const QSizeF source = picture.size();
    // Aspect fill: a 400×200 picture in a 300×300 box has scales 0.75 and 1.5. The larger one
    // gives 600×300, centred, with 150 cut from each side.
    const qreal scale = std::max(box.width() / source.width(), box.height() / source.height());
    const QSizeF shown = source * scale;
    const QRectF target(box.center().x() - shown.width() / 2, box.center().y() - shown.height() / 2,
                        shown.width(), shown.height());
    painter.save();
    painter.setClipRect(box);
    painter.drawPixmap(target, picture, QRectF(picture.rect()));
    painter.restore();
}

void HomeCarousel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_addresses.isEmpty()) {
        drawPage(painter, -1, 0);
        return;
    }
    drawPage(painter, m_current, m_offset);
    // A positive offset means the current page has moved right, so the previous page shows to its
    // left at offset minus width. A negative offset brings in the next page on the right.
    if (m_offset > 0)
        drawPage(painter, wrapped(m_current - 1), m_offset - width());
    else if (m_offset < 0)
        drawPage(painter, wrapped(m_current + 1), m_offset + width());
}

void HomeCarousel::resizeEvent(QResizeEvent *)
{
    m_dots->setGeometry(0, int(height() - Style::dotsHeight), width(), int(Style::dotsHeight));
}

void HomeCarousel::showEvent(QShowEvent *)
{
    restartTimer();
}

void HomeCarousel::hideEvent(QHideEvent *)
{
    m_timer->stop();
}

void HomeCarousel::restartTimer()
{
    m_timer->stop();
    // The timer runs only with more than one page and only while the widget is visible; showEvent
    // and hideEvent restart and stop it.
    if (pageCount() > 1 && isVisible())
        m_timer->start(Style::autoScrollSeconds, [this] { scrollToNext(); });
}

void HomeCarousel::scrollToNext()
{
    // There is no automatic slide while a finger is down.
    if (pageCount() > 1 && !m_pressed)
        slideTo(1);
}

// Slides the neighbour in the step's direction (1 next, -1 previous, 0 back into place).
void HomeCarousel::slideTo(int step)
{
    if (m_slide)
        m_slide->stop();
    // Step 1 ends at minus one width, with the next page fully in place. settle(1) then advances
    // m_current and zeroes the offset, so the picture stays where it was drawn.
    const qreal end = -step * width();
    auto *slide = Animations::value(
        this, m_offset, end, Style::slideSeconds,
        [this](const QVariant &value) {
            m_offset = value.toReal();
            update();
        },
        QEasingCurve::OutCubic);
    m_slide = slide;
    Animations::run(slide, [this, step] { settle(step); });
}

void HomeCarousel::settle(int step)
{
    // Step 0 leaves m_current alone and only snaps the offset back to 0.
    m_current = wrapped(m_current + step);
    m_offset = 0;
    m_dots->setCurrentPage(m_current);
    keepNearPictures();
    update();
}

void HomeCarousel::mousePressEvent(QMouseEvent *event)
{
    // A press ends any running slide, so the drag takes the resulting offset as its start.
    if (m_slide)
        Animations::finish(m_slide);
    m_pressed = true;
    m_dragging = false;
    m_pressAt = event->position();
    m_pressOffset = m_offset;
    m_timer->stop();
    event->accept();
}

void HomeCarousel::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed)
        return;
    const qreal dx = event->position().x() - m_pressAt.x();
    // A move shorter than tapSlop keeps the touch a tap. Once past it, the touch stays a drag even
    // if the finger comes back.
    if (!m_dragging && std::abs(dx) < Style::tapSlop)
        return;
    m_dragging = true;
    if (pageCount() > 1) {
        // Clamped to one width either way, so no more than one neighbour is ever uncovered.
        m_offset = std::clamp(m_pressOffset + dx, -qreal(width()), qreal(width()));
        update();
    }
}

void HomeCarousel::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressed)
        return;
    m_pressed = false;
    if (!m_dragging) {
        // A tap counts only if released inside the widget.
        if (rect().contains(event->position().toPoint()) && pageCount() > 0)
            emit didSelectItemAtIndex(m_current);
    } else if (pageCount() > 1) {
        const qreal turn = width() * Style::pageTurn;
        // With pageTurn 0.2 and width 320, the turn is 64. An offset of -70 goes to the next page,
        // +70 to the previous, and 30 slides back into place.
        slideTo(m_offset < -turn ? 1 : m_offset > turn ? -1 : 0);
    }
    m_dragging = false;
    // The timer restarts after every release, so the automatic interval counts from the last
    // touch.
    restartTimer();
}
