#pragma once

#include "platform/ui/scroll/WeakDelegate.h"

#include <QColor>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

class Button;
class MytabBarViewController;
class ViewController;

class PublishChoiceViewDelegate
{
public:
    virtual ~PublishChoiceViewDelegate() = default;
    // "取消" was tapped; the owner takes the sheet away.
    virtual void clickCancel() = 0;
};

// The publish-choice sheet over a dimmed screen: "图片", "录音" or "文字" open the second composer
// on the home screen's navigation stack; "取消" tells the delegate.
class PublishChoiceView : public QWidget
{
    Q_OBJECT
public:
    enum Tag
    {
        kCancelTag = 194,
        kPicturesTag = 195,
        kVoiceTag = 197,
        kCameraTag = 198,
        kTextTag = 199
    };
    struct Style
    {
        static constexpr qreal sideMargin = 20;
        static constexpr qreal boxBottom = 80;
        static constexpr qreal rowHeight = 40;
        static constexpr qreal cancelBottom = 30;
        static constexpr qreal cornerRadius = 10;
        static constexpr int titleSize = 14;
        static constexpr double photoQuality = 0.5;
        static inline const QColor dim{0, 0, 0, 128};
        static inline const QColor rule = QColor::fromRgbF(0.85f, 0.85f, 0.85f);
        static inline const QColor rowTitle = QColor::fromRgbF(0.2f, 0.2f, 0.2f);
        static inline const QColor cancelBack = QColor::fromRgbF(0.89f, 0.133f, 0.271f);
        static QString photoName() { return QStringLiteral("currentImagexx.jpg"); }
    };

    // tabbar may be none; the composer is pushed on home's navigation stack.
    PublishChoiceView(const QRect &frame, ViewController *home, MytabBarViewController *tabbar,
                      QWidget *parent = nullptr);

    void setDelegate(PublishChoiceViewDelegate *delegate) { m_delegate.set(delegate); }
    // The camera operation (tag 198), which no row of the sheet offers: for an owner that asks for
    // the camera. Hides the sheet; the photo taken goes to a composer.
    void takePhoto();
    // A recorded video ({"FilePath"}) goes to a composer.
    void VideoComplete(const QVariantMap &info);

    QWidget *sheet() const { return m_sheet; }
    Button *button(int tag) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // A row or "取消" was tapped (by tag).
    void buttonClick(Button *button);
    void openComposer(const QString &path, int kind);
    void photoSaved(const QString &path);

    QPointer<ViewController> m_home;
    QPointer<MytabBarViewController> m_tabbar;
    WeakDelegate<PublishChoiceViewDelegate> m_delegate;
    QWidget *m_sheet = nullptr;
    QList<Button *> m_buttons;
};
