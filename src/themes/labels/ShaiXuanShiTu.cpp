/*
 * Builds the filter bar as three columns across the frame's width, each barHeight tall: "筛选" in
 * the first sixth, the label in force across the middle two thirds and the toggle in the last
 * sixth. Tapping the toggle while it is closed switches it to the open look and calls the
 * delegate. Only an outside call to changeRightButtonIcon(false) returns it to the closed look.
 */
#include "ShaiXuanShiTu.h"

#include "ShaiXuanStyle.h"

#include "kit/image/ImageColor.h"
#include "kit/ui/PubIconButton.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <QPixmap>

ShaiXuanShiTu::ShaiXuanShiTu(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    using S = ShaiXuanStyle;
    setGeometry(frame);
    View::setBackgroundColor(this, S::lightGrey);
    // For example, a 360-wide bar gets columns spanning 0–60, 60–300 and 300–360.
    const qreal w = frame.width();

    m_left = new Label(QStringLiteral("筛选"), this);
    m_left->setGeometry(QRectF(0, 0, w / 6, S::barHeight).toRect());
    m_left->setTextAlignment(Qt::AlignHCenter);
    m_left->setTextColor(S::grey);
    m_left->setFont(Fonts::system(S::barFontSize));

    m_label = new Label(QStringLiteral("全部"), this);
    m_label->setGeometry(QRectF(w / 6, 0, 2 * w / 3, S::barHeight).toRect());
    m_label->setTextAlignment(Qt::AlignHCenter);
    m_label->setTextColor(S::darkGrey);
    m_label->setFont(Fonts::system(S::barFontSize));

    m_right = new PubIconButton(this);
    m_right->setGeometry(QRectF(5 * w / 6, 0, w / 6, S::barHeight).toRect());
    m_right->setIsView(true);
    m_right->setIconFont(S::barFontSize);
    m_right->setBackgroundImage(QPixmap::fromImage(ImageColor::imageFromContextWithColor(S::grey)),
                                Button::Highlighted);
    // The toggle starts in the closed look.
    changeRightButtonIcon(false);
    connect(m_right, &Button::clicked, this, &ShaiXuanShiTu::rightButtonClicked);
}

void ShaiXuanShiTu::changeRightButtonIcon(bool open)
{
    m_right->setIconText(open ? ShaiXuanStyle::openGlyph : ShaiXuanStyle::closedGlyph);
    m_right->setTextColor(open ? ShaiXuanStyle::red : ShaiXuanStyle::darkGrey);
    m_right->setSelected(open);
}

void ShaiXuanShiTu::clearData()
{
    m_label->setText(QStringLiteral("全部"));
}

void ShaiXuanShiTu::rightButtonClicked()
{
    // The selected state marks an open panel, so taps while it is open are ignored and the panel
    // cannot be opened twice.
    if (m_right->isSelected())
        return;
    changeRightButtonIcon(true);
    if (ShaiXuanShiTuDelegate *d = m_delegate.get())
        d->clickRightButton();
}
