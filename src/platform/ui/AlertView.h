#pragma once

#include "DimmingOverlay.h"
#include "SystemPalette.h"

#include <QList>
#include <QStringList>

class Button;
class Label;
class BoxView;

// The toolkit's alert: a title, a message and buttons by index, shown over the whole window.
// The cancel button (when given) has index 0 and the other buttons follow in order. A tap on a
// button reports clickedButtonAtIndex(), then the alert leaves and reports
// didDismissWithButtonIndex(); it deletes itself afterwards. No event loop is entered: show()
// returns at once.
class AlertView : public DimmingOverlay
{
    Q_OBJECT
public:
    struct Style
    {
        static constexpr qreal width = 270;
        static constexpr qreal cornerRadius = 13;
        static constexpr qreal padding = 16;
        static constexpr qreal textTop = 20;
        static constexpr qreal titleMessageGap = 4;
        static constexpr qreal textBottom = 20;
        static constexpr qreal buttonHeight = 44;
        static constexpr qreal separator = 0.5;
        static constexpr qreal titleSize = 17;
        static constexpr qreal messageSize = 13;
        static constexpr qreal buttonSize = 17;
        static inline const QColor panel = SystemPalette::barBackground;
        static inline const QColor separatorColor{0, 0, 0, 50};
        static inline const QColor buttonText = SystemPalette::systemBlue;
        static inline const QColor pressed = SystemPalette::pressedShade;
    };

    AlertView(const QString &title, const QString &message, const QString &cancelButtonTitle = QString(),
              const QStringList &otherButtonTitles = {}, QWidget *parent = nullptr);

    QString title() const { return m_title; }
    void setTitle(const QString &title);
    QString message() const { return m_message; }
    void setMessage(const QString &message);

    // Appends a button; returns its index.
    int addButtonWithTitle(const QString &title);
    int numberOfButtons() const { return int(m_titles.size()); }
    QString buttonTitleAtIndex(int index) const { return m_titles.value(index); }
    int cancelButtonIndex() const { return m_cancelIndex; }
    void setCancelButtonIndex(int index);
    // The button of index once shown (tests tap it).
    Button *buttonAtIndex(int index) const { return m_buttons.value(index); }

    int tag() const;
    void setTag(int tag);

    void show();
    // Closes as if the button had been chosen, without reporting a click.
    void dismissWithClickedButtonIndex(int index, bool animated);

signals:
    void clickedButtonAtIndex(AlertView *alert, int index);
    void didDismissWithButtonIndex(AlertView *alert, int index);

protected:
    void layoutPanel(qreal progress) override;
    QRect panelRect() const override;

private:
    void build();
    void buttonTapped(int index);
    QList<int> visualOrder() const;

    QString m_title, m_message;
    QStringList m_titles;
    int m_cancelIndex = -1;
    BoxView *m_panel = nullptr;
    Label *m_titleLabel = nullptr;
    Label *m_messageLabel = nullptr;
    QList<Button *> m_buttons;
    QList<QWidget *> m_separators;
    bool m_answered = false;
};
