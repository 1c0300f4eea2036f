/*
 * Builds and runs the skin-colour dialog. The constructor copies the skin colours, dims its own
 * background, builds the panel and hides itself. show() puts it over the key window's root view,
 * lays it out again for the current screen and raises it. Tapping a colour square moves a border
 * mark to it. Either text button dismisses the dialog; "确定" first reports the marked square's
 * index to the weakly held delegate.
 */
#include "KAlertView.h"

#include "SkinTheme.h"
#include "platform/ui/BoxView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <QPainterPath>
#include <QRegion>

namespace {
Button *plainButton(const QString &title, const QColor &titleColor, QWidget *parent)
{
    auto *button = new Button(parent);
    button->setTitle(title);
    button->setTitleFont(Fonts::system(KAlertView::Style::fontSize));
    button->setTitleColor(titleColor);
    button->setBackgroundColor(Qt::white);
    return button;
}
} // namespace

KAlertView::KAlertView(QWidget *parent) : QWidget(parent)
{
    // The squares take SkinTheme's colours in index order, so each square's tag is the skin index
    // the delegate is later given.
    for (int i = 0; i < SkinTheme::count; ++i)
        m_colorArray.append(SkinTheme::colorAt(i));
    QColor dim(Qt::black);
    dim.setAlphaF(Style::dimAlpha);
    View::setBackgroundColor(this, dim);
    prepareUI();
    // Stays hidden until show() gives it a host.
    QWidget::hide();
}

void KAlertView::prepareUI()
{
    m_windView = new BoxView(Style::panel, this);
    m_windView->setCornerRadius(Style::panelRadius);
    m_redLine = new BoxView(Style::strip, m_windView);
    m_tipsLabel = new Label(QStringLiteral("更换皮肤色"), m_windView);
    m_tipsLabel->setTextAlignment(Qt::AlignHCenter);
    m_tipsLabel->setBackgroundColor(Qt::white);
    m_tipsLabel->setFont(Fonts::system(Style::fontSize));
    m_tipsLabel->setTextColor(Style::text);
    m_btnSection = new BoxView(Qt::white, m_windView);
    m_cancelBtn = plainButton(QStringLiteral("取消"), Style::text, m_windView);
    m_confirmBtn = plainButton(QStringLiteral("确定"), Style::confirmText, m_windView);
    connect(m_cancelBtn, &Button::clicked, this, &KAlertView::btnclick);
    connect(m_confirmBtn, &Button::clicked, this, &KAlertView::btnclick);
    for (int i = 0; i < m_colorArray.size(); ++i) {
        auto *square = new Button(m_btnSection);
        // The tag is the index that btnclick reports for this square.
        square->setTag(i);
        square->setBackgroundColor(m_colorArray.at(i));
        connect(square, &Button::clicked, this, &KAlertView::colorBtnClick);
        m_colorButtons.append(square);
    }
    layoutParts();
}

void KAlertView::layoutParts()
{
    const qreal SW = ScreenMetrics::W();
    const qreal W = Style::widthRatio * SW;
    const qreal panelH = Style::heightRatio * SW;
    // Parts are sized as fractions of h, the panel height less one point: on a 375-point-wide
    // screen W = 300, panelH = 150 and h = 149.
    const qreal h = panelH - 1;
    setGeometry(QRectF(QPointF(0, 0), ScreenMetrics::size()).toRect());
    m_windView->setGeometry(QRectF((SW - W) / 2, (ScreenMetrics::H() - panelH) / 2, W, panelH).toRect());
    // The panel clips its parts to its round corners.
    QPainterPath corners;
    corners.addRoundedRect(QRectF(m_windView->rect()), Style::panelRadius, Style::panelRadius);
    m_windView->setMask(QRegion(corners.toFillPolygon().toPolygon()));

    // Squares are placed in a row of five, with six equal gaps, so 6g + 5d = W: with h = 149, c =
    // 58.6, d = 48.6 and g = (300 - 243) / 6 = 9.5.
    const qreal c = 0.4 * h - 1;
    const qreal d = c - 10;
    const qreal g = (W - 5 * d) / 6;
    for (int i = 0; i < m_colorButtons.size(); ++i)
        m_colorButtons.at(i)->setGeometry(QRectF(g + i * (d + g), 5, d, d).toRect());

    // From the top: strip 5%, tips 25%, colour section 0.4h - 1. The section ends at 0.7h - 1 and
    // the buttons start at panelH - 1 - 0.3h = 0.7h, so a one-point gap is left between them.
    const qreal stripH = 0.05 * h;
    const qreal tipsH = 0.25 * h;
    m_redLine->setGeometry(QRectF(0, 0, W, stripH).toRect());
    m_tipsLabel->setGeometry(QRectF(0, stripH, W, tipsH).toRect());
    m_btnSection->setGeometry(QRectF(0, stripH + tipsH, W, c).toRect());
    // The 1-point gaps let the panel's grey show as divider lines.
    const qreal buttonW = (W - 1) / 2;
    const qreal buttonH = 0.3 * h;
    const qreal buttonY = panelH - 1 - buttonH;
    m_cancelBtn->setGeometry(QRectF(0, buttonY, buttonW, buttonH).toRect());
    m_confirmBtn->setGeometry(QRectF(W - buttonW, buttonY, buttonW, buttonH).toRect());
}

void KAlertView::show()
{
    Window *window = Window::keyWindow();
    ViewController *root = window ? window->rootViewController() : nullptr;
    // Falls back to the window itself when it has no root screen. With no key window, nothing is
    // shown.
    QWidget *host = root ? root->view() : window;
    if (!host)
        return;
    setParent(host);
    // Laid out again here because the screen size may differ from when the dialog was built.
    layoutParts();
    QWidget::show();
    raise();
}

void KAlertView::dismiss()
{
    QWidget::hide();
    // Detached from its host but kept, with its squares and mark, so show() can use it again.
    setParent(nullptr);
}

void KAlertView::colorBtnClick(Button *button)
{
    // The mark is held through QPointer, so a deleted square reads as null and is skipped.
    if (m_selectedButton)
        m_selectedButton->setBorder(0, Qt::transparent);
    button->setBorder(Style::markWidth, Style::mark);
    m_selectedButton = button;
}

void KAlertView::btnclick(Button *button)
{
    // The confirm button is told apart by its title. With no square tapped, the index is 0.
    if (button && button->title() == QStringLiteral("确定")) {
        if (KAlertViewDelegate *target = m_delegate.get())
            target->alertViewAtIndex(this, m_selectedButton ? m_selectedButton->tag() : 0);
    }
    // Both buttons close the dialog; the marked square stays marked for the next showing.
    dismiss();
}
