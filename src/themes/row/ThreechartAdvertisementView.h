#pragma once

#include "platform/ui/scroll/WeakDelegate.h"
#include "themes/model/AdvertRecords.h"

#include <QList>
#include <QWidget>

class Button;

// Hears the target address of a tapped picture of the strip.
class ThreechartAdvertisementViewDelegate
{
public:
    virtual ~ThreechartAdvertisementViewDelegate() = default;
    virtual void ImgageAdvClickWithUrl(const QString &url) = 0;
};

// Advert pictures side by side, (width - 10) / 3 wide with 5 points between them, each with its
// label word and, for video adverts, a round play badge.
class ThreechartAdvertisementView : public QWidget
{
    Q_OBJECT
public:
    // A zero rectangle gives (0, 0, K, (K - 30) / n) for n records.
    ThreechartAdvertisementView(const QRectF &frame, const QList<ThreeChartAdsData> &records,
                                QWidget *parent = nullptr);

    const QList<ThreeChartAdsData> &arrData() const { return m_arrData; }
    ThreechartAdvertisementViewDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(ThreechartAdvertisementViewDelegate *delegate) { m_delegate.set(delegate); }

private:
    void build();
    void clicked(int tag);

    QList<ThreeChartAdsData> m_arrData;
    WeakDelegate<ThreechartAdvertisementViewDelegate> m_delegate;
};
