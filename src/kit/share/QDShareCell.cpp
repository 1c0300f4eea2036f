/*
 * Builds a share panel cell: a white rounded square holding either a picture or an icon-font
 * glyph, with a title below. The square's side comes from the screen width. Rebuilding deletes the
 * old subviews first. The title's frame moves for text that wraps, and the glyph flag picks which
 * square shows.
 */
#include "QDShareCell.h"

#include "QDShareView.h"
#include "platform/ui/BoxView.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/TextMeasure.h"

#include <QFontMetricsF>

#include <cmath>

QDShareCell::QDShareCell(const QString &reuseIdentifier, QWidget *parent)
    : CollectionViewCell(reuseIdentifier, parent)
{
    // Subviews are built at once, so the cell is complete before any setter runs.
    setHighlightsOnPress(false);
    createShareCellView();
}

void QDShareCell::clearView()
{
    // The picture is a child of its square, so deleting the direct children removes it too. The
    // pointers are nulled so the setters skip stale widgets.
    qDeleteAll(contentView()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
    m_share_iconImageBack = nullptr;
    m_share_iconImage = nullptr;
    m_share_iconLable = nullptr;
    m_share_iconName = nullptr;
}

void QDShareCell::createShareCellView()
{
    using S = QDShareStyle;
    clearView();
    const qreal side = S::cellSide(ScreenMetrics::W());
    const int s = int(side);

    m_share_iconImageBack = new BoxView(Qt::white, contentView());
    m_share_iconImageBack->setCornerRadius(S::cornerRadius);
    m_share_iconImageBack->setGeometry(0, 0, s, s);

    m_share_iconImage = new ImageView(m_share_iconImageBack);
    // Inset by a fifth of the side on each edge: a side of 60 gives a 36-point picture at 12, 12.
    m_share_iconImage->setGeometry(QRectF(side / 5, side / 5, 3 * side / 5, 3 * side / 5).toRect());

    // The glyph label covers the same square as the picture; setIsShowiconLable shows only one of
    // the two.
    m_share_iconLable = new Label(contentView());
    m_share_iconLable->setGeometry(0, 0, s, s);
    m_share_iconLable->setBackgroundColor(Qt::white);
    m_share_iconLable->setCornerRadius(S::cornerRadius);
    m_share_iconLable->setTextAlignment(Qt::AlignHCenter);
    m_share_iconLable->setFont(Fonts::icon(3 * side / 5));
    m_share_iconLable->setTextColor(S::greyText());

    m_share_iconName = new Label(contentView());
    m_share_iconName->setGeometry(QRectF(0, side + S::cellTitleGap, side, S::cellTitleHeight).toRect());
    m_share_iconName->setTextAlignment(Qt::AlignHCenter);
    m_share_iconName->setTextColor(S::greyText());
    m_share_iconName->setFont(Fonts::system(S::cellTitleFontSize));
    m_share_iconName->setNumberOfLines(2);

    for (QWidget *part :
         {static_cast<QWidget *>(m_share_iconImageBack), static_cast<QWidget *>(m_share_iconImage),
          static_cast<QWidget *>(m_share_iconLable), static_cast<QWidget *>(m_share_iconName)})
        part->show();
    // Every part was just shown, so the stored flag is applied again to hide the unused square.
    setIsShowiconLable(m_isShowiconLable);
}

void QDShareCell::setShareTitle(const QString &title, const QFont &font)
{
    if (!m_share_iconName)
        return;
    m_share_iconName->setText(title);
    using S = QDShareStyle;
    // Two lines of the system font are taller than the title's own frame (see QDShareStyle).
    const qreal side = m_share_iconImageBack ? m_share_iconImageBack->width() : 0;
    m_share_iconName->setFont(font);
    // Titles end in a line feed (it lifts a one-line title); only the words themselves count. One
    // that still wraps at the smallest size gets the room for its second line.
    const qreal oneLine = std::ceil(QFontMetricsF(font).lineSpacing());
    const bool wraps =
        TextMeasure::size(title.trimmed(), font, QSizeF(side, 2 * S::wrappedTitleHeight), 2).height() >
        oneLine;
    // A title that does not wrap gets back the frame createShareCellView gave it.
    m_share_iconName->setGeometry((wraps ? QRectF(0, side + S::wrappedTitleGap, side, S::wrappedTitleHeight)
                                         : QRectF(0, side + S::cellTitleGap, side, S::cellTitleHeight))
                                      .toRect());
}

void QDShareCell::setIsShowiconLable(bool showGlyph)
{
    m_isShowiconLable = showGlyph;
    if (m_share_iconLable)
        m_share_iconLable->setHidden(!showGlyph);
    if (m_share_iconImageBack)
        m_share_iconImageBack->setHidden(showGlyph);
}
