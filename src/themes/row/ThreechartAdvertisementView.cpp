/*
 * Lays out one button per advert record in a row and reports taps by the record's position.
 * build() runs once, from the constructor, so the size must be settled before it runs. Each button
 * holds its picture and a corner label. When the label type is "5", it also gets a round badge
 * that reports the same position.
 */
#include "ThreechartAdvertisementView.h"

#include "core/common/CommonHelper.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenMetrics.h"

namespace {

const QColor badgeColour = QColor::fromRgbF(0.157f, 0.169f, 0.208f, 0.5f);

} // namespace

ThreechartAdvertisementView::ThreechartAdvertisementView(const QRectF &frame,
                                                         const QList<ThreeChartAdsData> &records,
                                                         QWidget *parent)
    : QWidget(parent), m_arrData(records)
{
    QRectF own = frame;
    if (frame.width() == 0 && frame.height() == 0) {
        const qreal k = ScreenMetrics::W();
        // An empty list would divide by zero: no height then.
        own = QRectF(0, 0, k, records.isEmpty() ? 0 : (k - 30) / records.size());
    }
    setGeometry(own.toRect());
    build();
}

void ThreechartAdvertisementView::build()
{
    const qreal w = width(), h = height();
    // There are three columns with two 5-point gaps. For w = 370, c = 120, and the buttons start
    // at 0, 125 and 250, so the third ends at 370.
    const qreal c = (w - 10) / 3;
    for (int i = 0; i < m_arrData.size(); ++i) {
        const ThreeChartAdsData &record = m_arrData.at(i);
        auto *button = new Button(this);
        button->setTag(i);
        button->setGeometry(QRectF(5 * i + c * i, 0, c, h).toRect());
        connect(button, &Button::clicked, this, [this, i] { clicked(i); });

        auto *picture = new ImageView(button);
        picture->setGeometry(button->rect());
        CommonHelper::net_setImageWithStringUrl(record.ImageUrl, picture, record.ImageDefault);

        const qreal b = button->width(), bh = button->height();
        auto *label = new Label(button);
        // The label sits in the button's bottom-right corner. It is a third of a column wide and a
        // quarter of the button's height tall.
        label->setGeometry(QRectF(b - c / 3, bh * 3 / 4, c / 3, bh / 4).toRect());
        label->setTextAlignment(Qt::AlignCenter);
        label->setFont(Fonts::system(13));
        label->setTextColor(Qt::white);
        bool isKind = false;
        const int kind = record.AdverLabelType.toInt(&isKind);
        // Text and colour are set only when the type parses as an integer that AdverLabelKind
        // knows. Otherwise the label stays empty, with no background colour set.
        if (const auto known = isKind ? AdverLabelKind::of(kind) : std::nullopt) {
            label->setText(known->word);
            label->setBackgroundColor(known->colour);
        }

        if (record.AdverLabelType == QLatin1String("5")) {
            const qreal side = b / 3.5;
            auto *badge = new Button(this);
            badge->setTag(i);
            badge->setParent(button);
            badge->setGeometry(QRectF((b - side) / 2, (b - side) / 2, side, side).toRect());
            badge->setBackgroundColor(badgeColour);
            badge->setCornerRadius(side / 2);
            connect(badge, &Button::clicked, this, [this, i] { clicked(i); });
            auto *glyph = new Label(badge);
            glyph->setGeometry(QRectF(3, 0, side, side).toRect());
            glyph->setText(QStringLiteral("¨"));
            glyph->setFont(Fonts::icon(side - 10));
            glyph->setTextAlignment(Qt::AlignCenter);
            glyph->setTextColor(Qt::white);
        }
    }
}

void ThreechartAdvertisementView::clicked(int tag)
{
    // A position outside the records still reaches the delegate, with an empty address.
    const QString url = tag < m_arrData.size() ? m_arrData.at(tag).MediaUrl : QString();
    if (ThreechartAdvertisementViewDelegate *delegate = m_delegate.get())
        delegate->ImgageAdvClickWithUrl(url);
}
