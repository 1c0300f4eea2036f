#include "NoContentTipsView.h"

#include "platform/resources/ImageNamed.h"
#include "platform/ui/Fonts.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPainter>

namespace {

// A button that draws nothing itself: the picture and text inside it are the look.
class PlainButton : public QAbstractButton
{
public:
    using QAbstractButton::QAbstractButton;

protected:
    void paintEvent(QPaintEvent *) override {}
};

// A wrapping, centred label; text taller than the label shows from its first line and is cut
// at the bottom edge instead of losing lines at both ends.
class TipsLabel : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setFont(font());
        painter.setPen(palette().color(QPalette::WindowText));
        const int flags = Qt::AlignHCenter | Qt::TextWordWrap;
        const QRect needed = painter.boundingRect(rect(), flags, text());
        painter.drawText(rect(), flags | (needed.height() > height() ? Qt::AlignTop : Qt::AlignVCenter),
                         text());
    }
};

} // namespace

NoContentTipsView::NoContentTipsView(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    setGeometry(frame);
    createNoContentTipsView();
    hide();
}

void NoContentTipsView::createNoContentTipsView()
{
    using Style = NoContentTipsStyle;
    const int w = width();
    const int h = height();

    m_button = new PlainButton(this);
    m_button->setObjectName(QStringLiteral("tipsButton"));
    m_button->setFocusPolicy(Qt::NoFocus); // the tip is tapped, never focused
    m_button->setGeometry((w - Style::buttonWidth) / 2, 0, Style::buttonWidth, h);
    connect(m_button, &QAbstractButton::clicked, this, &NoContentTipsView::myNoContentClick);

    // The picture is fitted into the button keeping its aspect ratio, centred.
    m_imageView = new QLabel(m_button);
    m_imageView->setObjectName(QStringLiteral("imageView"));
    m_imageView->setGeometry(0, 0, Style::buttonWidth, h);
    m_imageView->setAlignment(Qt::AlignCenter);
    m_imageView->setAttribute(Qt::WA_TransparentForMouseEvents);
    const QSize natural = ImageNamed::naturalSize(Style::pictureName());
    if (natural.isValid() && h > 0)
        m_imageView->setPixmap(ImageNamed::pixmap(
            Style::pictureName(), QSizeF(natural).scaled(Style::buttonWidth, h, Qt::KeepAspectRatio)));

    m_tipsLabel = new TipsLabel(m_imageView);
    m_tipsLabel->setObjectName(QStringLiteral("tipsLabel"));
    m_tipsLabel->setGeometry(Style::labelInset, m_imageView->height() / 2 - Style::labelRaise,
                             m_imageView->width() - 2 * Style::labelInset, Style::labelHeight);
    m_tipsLabel->setText(Style::defaultText());
    m_tipsLabel->setFont(Fonts::system(Style::fontSize));
    QPalette palette = m_tipsLabel->palette();
    palette.setColor(QPalette::WindowText, Style::textColor());
    m_tipsLabel->setPalette(palette);
    m_tipsLabel->setAlignment(Qt::AlignCenter);
    m_tipsLabel->setWordWrap(true);
    m_tipsLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void NoContentTipsView::myNoContentClick()
{
    if (NoContentTipsViewDelegate *delegate = m_delegate.get())
        delegate->noContentViewClick();
}
