/*
 * Lays out one member-list row on each refresh: the round head at the left, sized to the row
 * height, and the name vertically centred to its right. The row spans the screen width.
 */
#include "MemeberCell.h"

#include "kit/form/RoundImageView.h"
#include "kit/image/CommonHelperMedia.h"
#include "kit/ui/Palette.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenMetrics.h"

void MemeberCell::refreshDataWithModel(const std::shared_ptr<BriefIntroductionModel> &model)
{
    // The children are created once, on the content view, and reused on every later refresh.
    if (!m_head) {
        m_head = new RoundImageView(QString(), contentView());
        m_name = new Label(contentView());
        m_name->setFont(Fonts::system(14));
        m_name->setTextColor(Palette::textGrey);
    }
    const qreal w = ScreenMetrics::W();
    // The row height is the model's `BF_HeightCell`. With no model, the cell keeps its current
    // height.
    const qreal h = model ? model->BF_HeightCell : height();
    resize(qRound(w), qRound(h));
    // For h = 60: the head is 50×50 at (15, 5) with radius 25. The name starts at x 80, 20 high,
    // at y 20, and is w − 95 wide.
    const qreal side = h - 10;
    m_head->setGeometry(QRectF(15, 5, side, side).toRect());
    m_head->setCornerRadius(side / 2);
    const qreal nameX = 15 + side + 15;
    m_name->setGeometry(QRectF(nameX, (h - 20) / 2, w - 15 - nameX, 20).toRect());
    m_name->setText(model ? model->BF_UserName : QString());
    // No placeholder image is given. A null model sends an empty URL.
    CommonHelperMedia::net_setImageWithStringUrl(model ? model->BF_HeaderUrl : QString(), m_head,
                                                 std::nullopt);
}
