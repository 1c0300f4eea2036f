#pragma once

#include "platform/ui/scroll/WeakDelegate.h"
#include "themes/model/AdvertRecords.h"

#include <QWidget>

class Button;
class Label;

// Hears a tapped text-advert line: its label word, content and target address.
class TextAdsViewDelegate
{
public:
    virtual ~TextAdsViewDelegate() = default;
    virtual void TextAdsClickWithType(const QString &type, const QString &content,
                                      const QString &jumpUrl) = 0;
};

// One text-advert line: a coloured label word and the advert's title beside it.
class TextAdsView : public QWidget
{
    Q_OBJECT
public:
    // A zero rectangle gives (0, 0, K, 36).
    TextAdsView(const TextAdsData &data, const QRectF &rect, QWidget *parent = nullptr);

    const TextAdsData &data() const { return m_data; }
    TextAdsViewDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(TextAdsViewDelegate *delegate) { m_delegate.set(delegate); }
    Label *typeLabel() const { return m_type; }
    Label *contentLabel() const { return m_content; }

private:
    TextAdsData m_data;
    Label *m_type = nullptr;
    Label *m_content = nullptr;
    WeakDelegate<TextAdsViewDelegate> m_delegate;
};
