#pragma once

#include "circles/create/QDMyTextBoderView.h"
#include "kit/ui/Palette.h"
#include "platform/ui/BoxView.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <functional>

class Label;

// The private-circle password prompt: a card over a dimmed window, holding a masked four-box code
// field. The fourth digit hands the password to passwordSuccess once and closes the prompt; a tap
// anywhere but the code field closes it with nothing sent. It keeps no password once closed.
class passwordAlertView : public QWidget, public QDMyTextBoderViewDelegate
{
    Q_OBJECT
public:
    struct Style
    {
        static constexpr qreal cardInset = 20;
        static constexpr qreal cardHeight = 150;
        static constexpr qreal lift = 100;
        static constexpr double liftSeconds = 0.2;
        static constexpr int boxes = 4;
        static constexpr qreal spring = 10;
        static inline const QColor backdrop = QColor(0, 0, 0, 128);
        static inline const QColor card = QColor::fromRgbF(0.914f, 0.439f, 0.478f);
        static inline const QColor title = Palette::textGrey;
        static inline const QColor line = QColor::fromRgbF(0.898f, 0.902f, 0.902f);
        static inline const QColor content = Palette::barGrey;
        static inline const QString titleText = QStringLiteral("该圈子为私密圈子");
        static inline const QString contentText = QStringLiteral("请输入密码加入该圈子");
    };

    // frame: the window's bounds.
    explicit passwordAlertView(const QRect &frame, QWidget *parent = nullptr);

    void setPasswordSuccess(std::function<void(const QString &)> success)
    {
        m_passwordSuccess = std::move(success);
    }
    // Puts the prompt on top of the key window.
    void show();

    QWidget *card() const { return m_card; }
    QDMyTextBoderView *codeField() const { return m_code; }
    // Where the card stands before the keyboard lifts it.
    qreal centredTop() const { return (height() - Style::cardHeight) / 2; }

    // QDMyTextBoderViewDelegate
    void enterComplete(const QString &code) override;

private:
    void createView();
    void liftCard();
    void moveCard(qreal dy);
    void tapGestureClick();

    BoxView *m_card = nullptr;
    Label *m_title = nullptr;
    Label *m_content = nullptr;
    QDMyTextBoderView *m_code = nullptr;
    std::function<void(const QString &)> m_passwordSuccess;
    bool m_closed = false;
};
