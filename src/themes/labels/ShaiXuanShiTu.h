#pragma once

#include "platform/ui/scroll/WeakDelegate.h"

#include <QWidget>

class Label;
class PubIconButton;

class ShaiXuanShiTuDelegate
{
public:
    virtual ~ShaiXuanShiTuDelegate() = default;
    // The toggle was tapped while closed; it already shows its open look.
    virtual void clickRightButton() = 0;
};

// The filter bar over a labelled theme list: "筛选", the label in force and the panel's toggle.
// Only the host closes the toggle again (changeRightButtonIcon(false)).
class ShaiXuanShiTu : public QWidget
{
    Q_OBJECT
public:
    explicit ShaiXuanShiTu(const QRect &frame, QWidget *parent = nullptr);

    ShaiXuanShiTuDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(ShaiXuanShiTuDelegate *delegate) { m_delegate.set(delegate); }

    Label *leftLable() const { return m_left; }
    Label *zhuanYeLable() const { return m_label; }
    PubIconButton *rightButton() const { return m_right; }

    // Open look: "?" in red, selected; closed look: U+2013 in dark grey.
    void changeRightButtonIcon(bool open);
    // The label text back to "全部".
    void clearData();

private:
    void rightButtonClicked();

    Label *m_left = nullptr;
    Label *m_label = nullptr;
    PubIconButton *m_right = nullptr;
    WeakDelegate<ShaiXuanShiTuDelegate> m_delegate;
};
