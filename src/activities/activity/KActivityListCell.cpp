/*
 * Lays out and fills one activity row. The constructor builds a cover, a title line, a
 * right-aligned time label and a grey strip inside the content view; layoutContentView places them
 * from the cell and screen widths, and setActivityModel fills them from a record. The title line
 * is a Label subclass that paints its leading kind tag in the kind's colour.
 */
#include "KActivityListCell.h"

#include "ActivityStyle.h"

#include "platform/images/RemoteImageLoader.h"
#include "platform/ui/BoxView.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenMetrics.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPointer>

namespace {
// The title line: its leading kind tag drawn in the kind's colour, the rest in the label's.
class ActivityTitleLine : public Label
{
public:
    explicit ActivityTitleLine(QWidget *parent) : Label(parent) {}
    void setTag(const QString &tag, const QColor &colour)
    {
        m_tag = tag;
        m_tagColour = colour;
        update();
    }
    QString tag() const { return m_tag; }
    QColor tagColour() const { return m_tagColour; }

protected:
    void drawTextInRect(QPainter &painter, const QRectF &rect) override
    {
        // Plain drawing is used whenever there is no tag or the text does not begin with it, such
        // as the empty text set for an unknown kind.
        if (m_tag.isEmpty() || !text().startsWith(m_tag)) {
            Label::drawTextInRect(painter, rect);
            return;
        }
        painter.setFont(font());
        const QFontMetricsF metrics(font());
        // The tag's width is capped at the line's width, so on a very narrow line the text after
        // the tag gets no room and only the tag shows.
        const qreal tagWidth = qMin(metrics.horizontalAdvance(m_tag), rect.width());
        painter.setPen(m_tagColour);
        painter.drawText(QRectF(rect.left(), rect.top(), tagWidth, rect.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, m_tag);
        const QRectF rest(rect.left() + tagWidth, rect.top(), rect.width() - tagWidth, rect.height());
        painter.setPen(textColor());
        painter.drawText(rest, Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(text().mid(m_tag.size()), Qt::ElideRight, rest.width()));
    }

private:
    QString m_tag;
    QColor m_tagColour;
};
} // namespace

KActivityListCell::KActivityListCell(const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(reuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(Qt::white);
    m_cover = new ImageView(contentView());
    m_cover->setContentMode(ImageView::ContentMode::AspectFill);
    m_title = new ActivityTitleLine(contentView());
    m_title->setFont(Fonts::system(ActivityStyle::titleFontSize));
    m_title->setTextColor(ActivityStyle::titleText);
    m_time = new Label(contentView());
    m_time->setFont(Fonts::system(ActivityStyle::timeFontSize));
    m_time->setTextColor(ActivityStyle::timeText);
    m_time->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_strip = new BoxView(contentView());
    m_strip->setBackgroundColor(ActivityStyle::strip);
}

void KActivityListCell::layoutContentView()
{
    TableViewCell::layoutContentView();
    const qreal w = width();
    const qreal h = height();
    // The cover's height follows the screen width, not the cell's: on a 360-wide screen it is 360
    // × 202 / 720 = 101, leaving 49 of the 150-high row for the text line.
    const qreal coverHeight = ScreenMetrics::W() * ActivityStyle::coverRatio;
    m_cover->setGeometry(QRectF(0, 0, w, coverHeight).toRect());
    const qreal titleWidth = w * ActivityStyle::titleShare;
    const QRectF titleFrame(ActivityStyle::sideInset, coverHeight, titleWidth, h - coverHeight);
    m_title->setGeometry(titleFrame.toRect());
    // The time label starts where the title's 70 % share ends and runs to 10 in from the right
    // edge.
    const qreal timeLeft = titleFrame.right();
    m_time->setGeometry(
        QRectF(timeLeft, coverHeight, w - ActivityStyle::sideInset - timeLeft, h - coverHeight).toRect());
    m_strip->setGeometry(QRectF(0, h - ActivityStyle::stripHeight, w, ActivityStyle::stripHeight).toRect());
    // Raised so the strip is drawn over the cover and labels where they reach the bottom edge.
    m_strip->raise();
}

void KActivityListCell::setActivityModel(const KActivityListModel &model)
{
    m_model = model;
    // Clearing first keeps a reused cell from showing the previous record's cover while the new
    // one loads.
    m_cover->setImage(QPixmap());
    QPointer<ImageView> cover = m_cover;
    RemoteImageLoader::shared().setImage(m_cover, model.CovertImageUrl, QPixmap(),
                                         [cover](const QPixmap &picture) {
                                             if (cover)
                                                 cover->setImage(picture);
                                         });
    const ActivityKind kind = ActivityKind::of(model.Type);
    // The cast holds because the constructor always makes m_title an ActivityTitleLine.
    auto *line = static_cast<ActivityTitleLine *>(m_title);
    line->setTag(kind.tag, kind.colour);
    // An unknown kind leaves the whole line empty.
    m_title->setText(kind.known() ? kind.tag + model.Title : QString());
    m_time->setText(model.ResidualTimeString);
}

QString KActivityListCell::tagText() const
{
    return static_cast<const ActivityTitleLine *>(m_title)->tag();
}

QColor KActivityListCell::tagColour() const
{
    return static_cast<const ActivityTitleLine *>(m_title)->tagColour();
}
