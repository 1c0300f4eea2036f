/*
 * Draws one picture-bar button as two stacked picture views over a title label. Selection swaps
 * which picture shows and recolours the title. Layout is redone on every resize, and the button
 * takes presses itself.
 */
#include "TabBarViewButton.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <QMouseEvent>

TabBarViewButton::TabBarViewButton(QWidget *parent) : QWidget(parent)
{
    createView();
}

void TabBarViewButton::createView()
{
    m_imgview = new ImageView(this);
    m_imgview->setContentMode(ImageView::ContentMode::AspectFit);
    m_selectImgview = new ImageView(this);
    m_selectImgview->setContentMode(ImageView::ContentMode::AspectFit);
    // The selected picture shares the normal picture's rect and starts hidden, so every button
    // starts unselected.
    m_selectImgview->hide();
    m_lable = new Label(this);
    m_lable->setTextAlignment(Qt::AlignHCenter);
    m_lable->setTextColor(Style::normalTitle);
    m_lable->setFont(Fonts::system(Style::titleSize));
    // The label passes presses through to the button.
    m_lable->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TabBarViewButton::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // For a 49-high button, the pictures span y 5 to 32 and the title spans y 35 to 45, since 49 -
    // 4 - 10 = 35.
    const QRectF picture(0, Style::imageTop, width(), Style::imageHeight);
    m_imgview->setGeometry(picture.toRect());
    m_selectImgview->setGeometry(picture.toRect());
    m_lable->setGeometry(
        QRectF(0, height() - Style::titleBottom - Style::titleHeight, width(), Style::titleHeight).toRect());
}

void TabBarViewButton::selfHidden(bool selected)
{
    // One picture shows at a time: true hides the normal one and shows the selected one.
    m_imgview->setHidden(selected);
    m_selectImgview->setHidden(!selected);
    m_lable->setTextColor(selected ? Style::selectedTitle : Style::normalTitle);
}

void TabBarViewButton::mousePressEvent(QMouseEvent *event)
{
    // The touch is the button's: the bar and the page under it do not see it.
    event->accept();
}
