#pragma once

#include "platform/ui/scroll/WeakDelegate.h"

#include <QWidget>

class BoxView;
class Button;
class QLineEdit;
struct Notification;

class PingFenViewDelegate
{
public:
    virtual ~PingFenViewDelegate() = default;
    // The field's text as typed, empty text included; checking it is the page's business.
    virtual void PingFenNumber(const QString &text) = 0;
};

// The score input: a dimmed overlay over the window with an 80-high bar that rides on the soft
// keyboard, holding a decimal field of at most three UTF-16 units (emptied each time editing
// begins) and "发送". It observes the keyboard only while shown (and from its making until it is
// first hidden).
class PingFenView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int maxLength = 3;
    static constexpr qreal barHeight = 80;

    explicit PingFenView(const QRect &frame, QWidget *parent = nullptr);
    ~PingFenView() override;

    PingFenViewDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(PingFenViewDelegate *delegate) { m_delegate.set(delegate); }

    QWidget *textViewBack() const { return m_bar; }
    QLineEdit *pingFenTextField() const { return m_field; }
    Button *faSongButton() const { return m_send; }
    bool isRegistedKeyboardNotif() const { return m_registered; }

    void showSelf();
    void hiddenSelf();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createPingFenView();
    void registerKeyboardNotif();
    void unregisterKeyboardNotif();
    void createBackViewTap();
    void faSongClick();
    void selfClick();
    void keyboardWillShow(const Notification &notification);
    void keyboardWillHide(const Notification &notification);
    void moveBar(const QRect &frame, double seconds);

    QWidget *m_bar = nullptr;
    QLineEdit *m_field = nullptr;
    Button *m_send = nullptr;
    bool m_registered = false;
    WeakDelegate<PingFenViewDelegate> m_delegate;
};
