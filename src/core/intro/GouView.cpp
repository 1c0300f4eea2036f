/*
 * Lays out the tick box: a 15-point tick picture vertically centred at the left and a centred
 * white label over the rest. The label passes mouse events through, so taps land on the box
 * itself. changeImage swaps the picture by name.
 */
#include "GouView.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

GouView::GouView(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    setGeometry(frame);
    const qreal w = frame.width(), h = frame.height();
    m_imageView = new ImageView(tickedImage(), this);
    m_imageView->setContentMode(ImageView::ContentMode::AspectFit);
    // With a 90×30 frame, the tick sits at (0, 7.5), and the label is 75 wide.
    m_imageView->setGeometry(QRectF(0, (h - Style::tickSide) / 2, Style::tickSide, Style::tickSide).toRect());
    m_label = new Label(QStringLiteral("不再显示"), this);
    m_label->setTextAlignment(Qt::AlignHCenter);
    m_label->setTextColor(Qt::white);
    m_label->setFont(Fonts::boldSystem(Style::fontSize));
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_label->setGeometry(QRectF(Style::tickSide, 0, w - Style::tickSide, h).toRect());
}

void GouView::changeImage(bool ticked)
{
    m_imageView->setImageName(ticked ? tickedImage() : untickedImage());
}
