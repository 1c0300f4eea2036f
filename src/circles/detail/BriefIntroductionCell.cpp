/*
 * Shows one member of the introduction strip: a round head image in the upper two thirds of the
 * cell and the name centred in the band below.
 */
#include "BriefIntroductionCell.h"

#include "kit/form/RoundImageView.h"
#include "kit/image/CommonHelperMedia.h"
#include "kit/ui/Palette.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"

void BriefIntroductionCell::setBFModel(const std::shared_ptr<BriefIntroductionModel> &model)
{
    m_model = model;
    // The children are built on the first call only. A reused cell keeps them and just relays them
    // out.
    if (!m_head) {
        m_head = new RoundImageView(QString(), this);
        m_head->setContentMode(ImageView::ContentMode::AspectFill);
        m_name = new Label(this);
        m_name->setFont(Fonts::system(14));
        m_name->setTextColor(Palette::textGrey);
        m_name->setTextAlignment(Qt::AlignCenter);
    }
    // The old image and name are cleared before anything else, so a reused cell given a null model
    // shows nothing from its previous member.
    m_head->setImage(QPixmap());
    m_name->setText(QString());
    const qreal w = width();
    // The layout comes from the cell width. For w = 90, the head sits at x 15 with side 60 and
    // corner radius 30, which makes a circle. The name fills the 90×30 band under it.
    m_head->setGeometry(QRectF(w / 6, 0, 2 * w / 3, 2 * w / 3).toRect());
    m_head->setCornerRadius(w / 3);
    m_name->setGeometry(QRectF(0, 2 * w / 3, w, w / 3).toRect());
    if (!model)
        return;
    // "defaultHead.png" is passed along with the member's head URL.
    CommonHelperMedia::net_setImageWithStringUrl(model->BF_HeaderUrl, m_head,
                                                 QStringLiteral("defaultHead.png"));
    m_name->setText(model->BF_UserName);
}
