/*
 * Builds the cells of the search result lists: collection items for videos and pictures, and table
 * rows for academies, circles and image-text materials. Each cell creates its subviews in the
 * constructor and places them in layoutContentView, after the base layout has set the content
 * view. Helpers here build a colour-filled hairline, a system-font label in a given colour, and an
 * aspect-fill image. Hairlines are children of the cell itself rather than the content view, and
 * are raised above it on every layout.
 */
#include "SearchCells.h"

#include "circles/find/CircleHeadView.h"
#include "kit/ui/Palette.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <QLabel>

namespace {
QWidget *searchCellLine(const QColor &color, QWidget *parent)
{
    auto *line = new QWidget(parent);
    // Without autoFillBackground the Window colour set below is never painted, and the line stays
    // invisible.
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, color);
    line->setPalette(palette);
    return line;
}

Label *searchCellLabel(qreal size, const QColor &color, QWidget *parent)
{
    auto *label = new Label(parent);
    label->setFont(Fonts::system(size));
    label->setTextColor(color);
    return label;
}

ImageView *searchCellImage(QWidget *parent)
{
    auto *image = new ImageView(parent);
    image->setContentMode(ImageView::ContentMode::AspectFill);
    return image;
}
} // namespace

// ---- KSearchVideoCell ----

KSearchVideoCell::KSearchVideoCell(const QString &reuseIdentifier, QWidget *parent)
    : CollectionViewCell(reuseIdentifier, parent)
{
    m_image = searchCellImage(contentView());
    m_name = searchCellLabel(Style::nameSize, Style::name, contentView());
    m_popularity = searchCellLabel(Style::popularitySize, Style::popularity, contentView());
}

// For an item 120 wide the image is 77 high, the name sits at 80 and the popularity at 100, ending
// at 120.
void KSearchVideoCell::layoutContentView()
{
    CollectionViewCell::layoutContentView();
    const qreal w = contentView()->width();
    // Clamped so items narrower than 43 give an empty image instead of a negative height.
    const qreal imageHeight = qMax<qreal>(0, w - 43);
    m_image->setGeometry(QRectF(0, 0, w, imageHeight).toRect());
    m_name->setGeometry(QRectF(0, imageHeight + 3, w, 20).toRect());
    m_popularity->setGeometry(QRectF(0, imageHeight + 23, w, 20).toRect());
}

// ---- KAcademyCell ----

KAcademyCell::KAcademyCell(const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(reuseIdentifier, parent), m_line(searchCellLine(lineColor, this))
{
}

void KAcademyCell::layoutContentView()
{
    TableViewCell::layoutContentView();
    // A 1-point line across the full cell bottom; raise keeps it above the content view drawn over
    // the same spot.
    m_line->setGeometry(0, height() - 1, width(), 1);
    m_line->raise();
}

// ---- KCircleCell ----

KCircleCell::KCircleCell(const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(reuseIdentifier, parent)
{
    m_image = new CircleHeadView(contentView());
    m_image->setCornerRadius(5);
    m_title = new QLabel(contentView());
    m_title->setFont(Fonts::system(Style::titleSize));
    // Rich text lets setTitle colour one part of the name.
    m_title->setTextFormat(Qt::RichText);
    // Styled text only: the row takes the taps.
    m_title->setTextInteractionFlags(Qt::NoTextInteraction);
    // The label ignores the mouse, so presses reach the row.
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_theme = searchCellLabel(Style::countSize, Style::count, contentView());
    m_member = searchCellLabel(Style::countSize, Style::count, contentView());
    m_private = searchCellLabel(12, Style::count, contentView());
    m_private->setFont(Fonts::icon(12));
    m_private->setText(Style::privateGlyph);
    m_private->setTextAlignment(Qt::AlignCenter);
    // The private glyph starts hidden.
    m_private->hide();
    m_line = searchCellLine(KAcademyCell::lineColor, this);
}

void KCircleCell::setTitle(const QString &name, const QString &word)
{
    // Only the first occurrence counts, and an empty word means no highlight, e.g. name "Art Club"
    // with word "Club" gives 4.
    m_highlight = word.isEmpty() ? -1 : name.indexOf(word, 0, Qt::CaseSensitive);
    const auto span = [](const QString &text, const QColor &color) {
        // Escaping makes characters such as "<" or "&" in names show as text; color.name() writes
        // the #rrggbb form.
        return QStringLiteral("<span style=\"color:%1\">%2</span>").arg(color.name(), text.toHtmlEscaped());
    };
    if (m_highlight < 0) {
        m_title->setText(span(name, Style::title));
        return;
    }
    // Three spans: "Art " and an empty tail in the title colour around a red "Club".
    m_title->setText(span(name.left(m_highlight), Style::title) + span(word, Palette::linkRed) +
                     span(name.mid(m_highlight + word.size()), Style::title));
}

void KCircleCell::layoutContentView()
{
    TableViewCell::layoutContentView();
    const qreal w = contentView()->width();
    const qreal h = contentView()->height();
    // Centres the 50-point head; in an 80-high row its top is 15.
    const qreal top = (h - 50) / 2;
    m_image->setGeometry(QRectF(10, top, 50, 50).toRect());
    const qreal left = 10 + 50 + 10;
    m_title->setGeometry(QRectF(left, top, qMax<qreal>(0, w - 10 - left), 30).toRect());
    // The counts line up with the head's bottom edge: top + 50 - 20.
    m_theme->setGeometry(QRectF(left, top + 50 - 20, 70, 20).toRect());
    m_member->setGeometry(QRectF(left + 70 + 10, top + 50 - 20, 90, 20).toRect());
    // The private glyph sits 10 from the right edge, centred in the row.
    m_private->setGeometry(QRectF(w - 10 - 30, (h - 20) / 2, 30, 20).toRect());
    m_line->setGeometry(0, height() - 1, width(), 1);
    m_line->raise();
}

// ---- KPictureCell ----

KPictureCell::KPictureCell(const QString &reuseIdentifier, QWidget *parent)
    : CollectionViewCell(reuseIdentifier, parent), m_image(searchCellImage(contentView()))
{
    // The content view paints itself white through its palette.
    contentView()->setAutoFillBackground(true);
    QPalette white = contentView()->palette();
    white.setColor(QPalette::Window, Qt::white);
    contentView()->setPalette(white);
}

void KPictureCell::layoutContentView()
{
    CollectionViewCell::layoutContentView();
    // The image is reset to the content's full rect on every layout.
    m_image->setGeometry(contentView()->rect());
}

// ---- KImageTextCell ----

KImageTextCell::KImageTextCell(const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(reuseIdentifier, parent), m_cover(searchCellImage(contentView())),
      m_title(searchCellLabel(18, titleColor, contentView()))
{
    // A white row over the list's clear background; the gap under it stays clear.
    setBackgroundColor(QColor());
    contentView()->setAutoFillBackground(true);
    QPalette white = contentView()->palette();
    white.setColor(QPalette::Window, Qt::white);
    contentView()->setPalette(white);
    m_title->setFont(Fonts::system(18, 0.2));
}

void KImageTextCell::layoutContentView()
{
    TableViewCell::layoutContentView();
    // The row keeps a gap under it: the content stops short of the row's bottom.
    const QRect content = contentView()->geometry();
    // The content height is cut by gap after the base layout, which would otherwise give it the
    // full row: an 80-high row gets 75.
    contentView()->setGeometry(content.x(), content.y(), content.width(), qMax(0, int(height() - gap)));
    // The cover is a square 3 points inside the content: 75 - 6 = 69, and the title starts at 3 +
    // 69 + 10 = 82.
    const qreal side = qMax<qreal>(0, contentView()->height() - 6);
    m_cover->setGeometry(QRectF(3, 3, side, side).toRect());
    const qreal left = 3 + side + 10;
    m_title->setGeometry(
        QRectF(left, 0, qMax<qreal>(0, contentView()->width() - left - 10), contentView()->height())
            .toRect());
}
