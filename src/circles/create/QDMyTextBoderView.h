#pragma once

#include "kit/ui/Palette.h"
#include "platform/ui/LimitedTextField.h"
#include "platform/ui/scroll/WeakDelegate.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <functional>

class QDMyTextBoderView;

class QDMyTextBoderViewDelegate
{
public:
    virtual ~QDMyTextBoderViewDelegate() = default;
    // The code is complete (its last box was just filled).
    virtual void enterComplete(const QString &code) = 0;
};

// A short numeric code typed into a row of boxes, one digit each (the circle password). One
// hidden field takes all typing; the boxes only show it and take no touches. A tap anywhere on
// the view gives the keyboard to the hidden field.
class QDMyTextBoderView : public QWidget
{
    Q_OBJECT
public:
    struct Style
    {
        static constexpr int firstTag = 1920;
        static constexpr qreal boxTop = 5;
        static constexpr double completionDelay = 0.1;
        static inline const QColor text = Palette::textGrey;
        static inline const QColor border = QColor::fromRgbF(0.898f, 0.902f, 0.902f);
    };

    QDMyTextBoderView(const QRect &frame, bool isPassword, QWidget *parent = nullptr);

    // Builds the boxes, once, with the spring, left inset and preset current now.
    void setNumber(int number);
    int number() const { return m_number; }
    void setSpring(qreal spring) { m_spring = spring; }
    qreal spring() const { return m_spring; }
    void setLeftspring(qreal leftspring) { m_leftspring = leftspring; }
    qreal leftspring() const { return m_leftspring; }
    bool isPassword() const { return m_isPassword; }

    // The preset: reaches the field and the boxes at the next setNumber().
    void setTextString(const QString &text) { m_preset = text; }
    // Takes the keyboard away and answers what was typed (not the preset).
    QString textString();

    void setQDMybecomeFirstResponder(std::function<void()> callback)
    {
        m_becameFirstResponder = std::move(callback);
    }
    void setDelegate(QDMyTextBoderViewDelegate *delegate) { m_delegate.set(delegate); }

    void QDMyresignFirstResponder();
    void QDMyClearString();

    // The box at index i (tag 1920 + i), or nullptr.
    LimitedTextField *box(int index) const;
    LimitedTextField *hiddenField() const { return m_field; }

private:
    friend class QDMyHiddenCodeField;
    void click();
    void createTextView();
    LimitedTextField *createBordTextFieldView(const QRect &frame);
    // One change the hidden field proposes (an empty replacement deletes); false refuses it.
    bool shouldChangeCharacters(const QString &replacement);
    void timePerform();

    bool m_isPassword = false;
    int m_number = 0;
    qreal m_spring = 0;
    qreal m_leftspring = 0;
    QString m_preset;
    LimitedTextField *m_field = nullptr;
    std::function<void()> m_becameFirstResponder;
    WeakDelegate<QDMyTextBoderViewDelegate> m_delegate;
};
