#pragma once

#include "platform/ui/Button.h"

class Label;
class Switch;

// The composer's place row: the place's text, a disclosure glyph and a thin line on top; white,
// grey while pressed.
class QDPlaceBtn : public Button
{
    Q_OBJECT
public:
    explicit QDPlaceBtn(QWidget *parent = nullptr);
    Label *placeLable() const { return m_placeLable; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    Label *m_placeLable = nullptr;
    Label *m_glyph = nullptr;
    QWidget *m_line = nullptr;
};

// The composer's friends row: "公开到朋友圈" and a switch; a tap anywhere on it flips the switch.
class QDFriendBtn : public Button
{
    Q_OBJECT
public:
    explicit QDFriendBtn(QWidget *parent = nullptr);
    Switch *friendSwitch() const { return m_switch; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    Label *m_title = nullptr;
    Switch *m_switch = nullptr;
};
