/*
 * Fills a reused table cell for one rating row: a round head image, a name and a score. The
 * children are created once in the constructor. setDzFrame then keeps the frame, blanks the
 * children, applies the frame's rectangles and fonts, and finally loads the model's picture and
 * texts.
 */
#include "DaZhongCell.h"

#include "core/common/CommonHelper.h"
#include "kit/form/RoundImageView.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"

DaZhongCell::DaZhongCell(const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(reuseIdentifier, parent)
{
    createDaZhongCellView();
}

void DaZhongCell::createDaZhongCellView()
{
    m_head = new RoundImageView(contentView());
    m_name = new Label(contentView());
    m_fraction = new Label(contentView());
}

void DaZhongCell::setDzFrame(const DaZhongFrame &frame)
{
    m_frame = frame;
    // Blanking comes first so a cell reused from another row shows no old picture or text if the
    // new model lacks a value.
    clearKongjianData();
    settingQDFrame();
    settingQDData();
}

void DaZhongCell::clearKongjianData()
{
    m_head->setImage(QPixmap());
    m_name->setText(QString());
    m_fraction->setText(QString());
}

void DaZhongCell::settingQDFrame()
{
    m_head->setGeometry(m_frame.img_HeadFrame().toRect());
    // Half the width as corner radius makes the 30-point head a circle (radius 15).
    m_head->setCornerRadius(m_frame.img_HeadFrame().width() / 2);
    m_name->setGeometry(m_frame.lbl_UserNameFrame().toRect());
    m_name->setFont(Fonts::system(16));
    m_name->setTextColor(QColor::fromRgbF(0.4f, 0.392f, 0.392f));
    m_fraction->setGeometry(m_frame.lbl_FractionFrame().toRect());
    m_fraction->setFont(Fonts::system(14));
    m_fraction->setTextColor(QColor::fromRgbF(0.929f, 0.373f, 0.4f));
}

void DaZhongCell::settingQDData()
{
    const DaZhongModel &model = m_frame.dzDataModel();
    // The image is loaded from the URL with an empty placeholder string.
    CommonHelper::net_setImageWithStringUrl(model.DZ_HeadPhotoUrl(), m_head, QStringLiteral(""));
    m_name->setText(model.DZ_Name());
    m_fraction->setText(model.DZ_Meanscore());
}
