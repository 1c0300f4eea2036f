#pragma once

#include "platform/ui/scroll/WeakDelegate.h"

#include <QColor>
#include <QWidget>

class QAbstractButton;
class QLabel;

// Receiver of a tap on the empty-list tip.
class NoContentTipsViewDelegate
{
public:
    virtual ~NoContentTipsViewDelegate() = default;
    // The tip was tapped.
    virtual void noContentViewClick() = 0;
};

// Sizes and colours of the empty-list tip.
struct NoContentTipsStyle
{
    static constexpr int buttonWidth = 220;
    static constexpr int labelInset = 5;
    static constexpr int labelRaise = 6; // above the picture's middle
    static constexpr int labelHeight = 60;
    static constexpr int fontSize = 15;
    static QColor textColor() { return QColor::fromRgbF(0.863f, 0.867f, 0.867f, 1.0f); }
    static QString pictureName() { return QStringLiteral("nocontent.png"); }
    static QString defaultText() { return QStringLiteral("暂无内容"); }
    // What a list says when its page could not be loaded: a pull asks again.
    static QString failureText() { return QStringLiteral("加载失败，下拉重试"); }
};

// The placeholder laid over an empty list: a picture with a short grey text on it, the whole of
// it one button, 220 points wide and centred in the tip. Created hidden; the owner shows it.
class NoContentTipsView : public QWidget
{
    Q_OBJECT
public:
    explicit NoContentTipsView(const QRect &frame, QWidget *parent = nullptr);

    // The tip's text; owners may set another (it wraps and is cut at the label's height).
    QLabel *tipsLabel() const { return m_tipsLabel; }
    QAbstractButton *button() const { return m_button; }
    QLabel *imageView() const { return m_imageView; }

    NoContentTipsViewDelegate *delegate() const { return m_delegate.get(); }
    // Not owned; a deleted QObject delegate reads as none.
    void setDelegate(NoContentTipsViewDelegate *delegate) { m_delegate.set(delegate); }

    // The button's action.
    void myNoContentClick();

private:
    void createNoContentTipsView();

    QAbstractButton *m_button = nullptr;
    QLabel *m_imageView = nullptr;
    QLabel *m_tipsLabel = nullptr;
    WeakDelegate<NoContentTipsViewDelegate> m_delegate;
};
