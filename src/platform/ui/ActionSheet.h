#pragma once

#include "DimmingOverlay.h"
#include "SystemPalette.h"

#include <QStringList>

class Button;
class BoxView;
class Label;

// The toolkit's action sheet: an optional title and a list of buttons rising from the bottom of
// the window. Indexes: the destructive button (when given) 0, the other buttons in order, the
// cancel button (when given) last; addButtonWithTitle appends after them. The cancel button sits
// apart at the bottom. A tap on a button, or on the dimmed area when there is a cancel button,
// reports clickedButtonAtIndex(), then the sheet slides away, reports didDismissWithButtonIndex()
// and deletes itself.
class ActionSheet : public DimmingOverlay
{
    Q_OBJECT
public:
    struct Style
    {
        static constexpr qreal margin = 8;
        static constexpr qreal cornerRadius = 13;
        static constexpr qreal buttonHeight = 57;
        static constexpr qreal titleHeight = 44;
        static constexpr qreal separator = 0.5;
        static constexpr qreal buttonSize = 20;
        static constexpr qreal titleSize = 13;
        static inline const QColor panel{250, 250, 250};
        static inline const QColor separatorColor{0, 0, 0, 45};
        static inline const QColor titleText{143, 143, 143};
        static inline const QColor buttonText = SystemPalette::systemBlue;
        static inline const QColor destructiveText = SystemPalette::systemRed;
        static inline const QColor pressed = SystemPalette::pressedShade;
    };

    ActionSheet(const QString &title, const QString &cancelButtonTitle = QString(),
                const QString &destructiveButtonTitle = QString(), const QStringList &otherButtonTitles = {},
                QWidget *parent = nullptr);

    QString title() const { return m_title; }
    int addButtonWithTitle(const QString &title);
    int numberOfButtons() const { return int(m_titles.size()); }
    QString buttonTitleAtIndex(int index) const { return m_titles.value(index); }
    int cancelButtonIndex() const { return m_cancelIndex; }
    int destructiveButtonIndex() const { return m_destructiveIndex; }
    Button *buttonAtIndex(int index) const { return m_buttons.value(index); }

    int tag() const;
    void setTag(int tag);

    // Shows on the window of view (the key window when none).
    void showInView(QWidget *view = nullptr);
    void dismissWithClickedButtonIndex(int index, bool animated);

signals:
    void clickedButtonAtIndex(ActionSheet *sheet, int index);
    void didDismissWithButtonIndex(ActionSheet *sheet, int index);

protected:
    void layoutPanel(qreal progress) override;
    QRect panelRect() const override;
    void dimmedAreaTapped() override;

private:
    void build();
    void buttonTapped(int index);

    QString m_title;
    QStringList m_titles;
    int m_cancelIndex = -1;
    int m_destructiveIndex = -1;
    QWidget *m_sheet = nullptr; // both groups
    BoxView *m_group = nullptr;
    BoxView *m_cancelGroup = nullptr;
    QList<Button *> m_buttons;
    bool m_answered = false;
};
