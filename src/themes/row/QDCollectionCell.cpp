/*
 * Lazily builds a picture filling the cell, with a translucent band over its lowest quarter that
 * holds a coloured label word and a title, and then fills them from an advert record. The parts
 * exist only after the first setQdModel, so layout does nothing before then.
 */
#include "QDCollectionCell.h"

#include "core/common/CommonHelper.h"
#include "platform/ui/BoxView.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

QDCollectionCell::QDCollectionCell(const QString &reuseIdentifier, QWidget *parent)
    : CollectionViewCell(reuseIdentifier, parent)
{
    setHighlightsOnPress(false);
}

void QDCollectionCell::makeParts()
{
    if (!m_picture) {
        m_picture = new ImageView(contentView());
        m_picture->setContentMode(ImageView::ContentMode::AspectFill);
    }
    if (!m_band) {
        m_band = new BoxView(QColor(0, 0, 0, 128), contentView());
        // The band lets mouse events through to whatever lies under it.
        m_band->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    if (!m_word) {
        m_word = new Label(m_band);
        m_word->setTextAlignment(Qt::AlignCenter);
        m_word->setTextColor(Qt::white);
        m_word->setFont(Fonts::system(13));
    }
    if (!m_title) {
        m_title = new Label(m_band);
        m_title->setTextColor(Qt::white);
        m_title->setFont(Fonts::system(14));
    }
}

void QDCollectionCell::layoutContentView()
{
    CollectionViewCell::layoutContentView();
    if (!m_picture)
        return;
    const qreal w = contentView()->width(), h = contentView()->height();
    m_picture->setGeometry(0, 0, int(w), int(h));
    // For a 200-high cell the band is 50 high at 150. The word is 46 high and 92 wide at (10, 2),
    // and the title starts at 112 and takes the rest of the band.
    const QRectF band(0, h * 3 / 4, w, h / 4);
    m_band->setGeometry(band.toRect());
    const QRectF word(10, 2, (band.height() - 4) * 2, band.height() - 4);
    m_word->setGeometry(word.toRect());
    const qreal titleLeft = word.right() + 10;
    m_title->setGeometry(QRectF(titleLeft, 0, band.width() - titleLeft, band.height()).toRect());
}

void QDCollectionCell::setQdModel(const QDCollectionModel &model)
{
    m_model = model;
    makeParts();
    // Cleared before the new address is handed over, so a reused cell drops the earlier advert's
    // picture.
    m_picture->setImage(QPixmap());
    layoutContentView();
    CommonHelper::net_setImageWithStringUrl(m_model.QD_ImageUrl, m_picture, std::nullopt);
    // An unknown label type leaves the word empty on no background, instead of keeping a reused
    // cell's old word.
    if (const auto kind = AdverLabelKind::of(m_model.QD_AdverLabelType)) {
        m_word->setText(kind->word);
        m_word->setBackgroundColor(kind->colour);
    } else {
        m_word->setText(QString());
        m_word->setBackgroundColor(QColor());
    }
    m_title->setText(m_model.QD_Title);
}
