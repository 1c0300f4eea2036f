/*
 * Builds one tappable advert line from the data copied at construction: a button filling the view
 * holds the label word on the left and the content to its right. A tap passes the three data
 * strings to the delegate, if one is still set.
 */
#include "TextAdsView.h"

#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenMetrics.h"

TextAdsView::TextAdsView(const TextAdsData &data, const QRectF &rect, QWidget *parent)
    : QWidget(parent), m_data(data)
{
    // Only a rectangle with both sides zero gets the default line, full screen width by 36 high;
    // any other rectangle is used as given.
    const QRectF own = rect.width() == 0 && rect.height() == 0 ? QRectF(0, 0, ScreenMetrics::W(), 36) : rect;
    setGeometry(own.toRect());
    const qreal w = own.width(), h = own.height();

    auto *button = new Button(this);
    button->setGeometry(QRectF(0, 5, w, h).toRect());
    connect(button, &Button::clicked, this, [this] {
        if (TextAdsViewDelegate *delegate = m_delegate.get())
            delegate->TextAdsClickWithType(m_data.AdsTypeName, m_data.AdsContent, m_data.adsUrl);
    });

    // The word box grows with the line height: with h = 36 it is (10, 6.5, 46, 23), and the
    // content starts 10 to its right, at 66.
    const QRectF word(10, (h - 10) / 4, h + 10, h / 2 + 5);
    m_type = new Label(button);
    m_type->setGeometry(word.toRect());
    m_type->setTextAlignment(Qt::AlignCenter);
    m_type->setFont(Fonts::system(13));
    m_type->setText(m_data.AdsTypeName);
    m_type->setBackgroundColor(m_data.AdsTypeNameBgColor);
    m_type->setTextColor(m_data.AdsTypeNameColor);

    const qreal contentLeft = word.right() + 10;
    m_content = new Label(button);
    m_content->setGeometry(QRectF(contentLeft, 5, w - contentLeft, h - 10).toRect());
    m_content->setFont(Fonts::system(14));
    m_content->setText(m_data.AdsContent);
    m_content->setTextColor(m_data.AdsContentColor);
}
