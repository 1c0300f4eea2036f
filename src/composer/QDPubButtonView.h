#pragma once

#include "platform/ui/scroll/WeakDelegate.h"

#include <QWidget>

class PubIconButton;

class QDPubButtonViewDelegate
{
public:
    virtual ~QDPubButtonViewDelegate() = default;
    // 66 album, 67 camera, 68 voice, 69 video.
    virtual void qdPubButtonChoose(int tag) = 0;
};

// The composer's media row: album, camera, voice and video as square glyph buttons.
class QDPubButtonView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kAlbum = 66;
    static constexpr int kCamera = 67;
    static constexpr int kVoice = 68;
    static constexpr int kVideo = 69;

    // Lays the row out for the width; its height is one button side plus 10.
    QDPubButtonView(qreal width, QWidget *parent = nullptr);

    void setQDPubDelegate(QDPubButtonViewDelegate *delegate) { m_delegate.set(delegate); }
    PubIconButton *button(int tag) const;
    static qreal side(qreal width) { return (width - 60) / 5; }

private:
    QList<PubIconButton *> m_buttons;
    WeakDelegate<QDPubButtonViewDelegate> m_delegate;
};
