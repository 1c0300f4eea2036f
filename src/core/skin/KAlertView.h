#pragma once

#include "kit/ui/Palette.h"
#include "platform/ui/SystemPalette.h"
#include "platform/ui/scroll/WeakDelegate.h"

#include "platform/ui/Button.h"
#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>

class BoxView;
class KAlertView;
class Label;

// Told which colour the user confirmed in the skin chooser.
class KAlertViewDelegate
{
public:
    virtual ~KAlertViewDelegate() = default;
    // "确定" was tapped; index is the chosen colour (0 when none was tapped).
    virtual void alertViewAtIndex(KAlertView *alertView, int index) = 0;
};

// The skin chooser "更换皮肤色": a dimmed full-screen dialog with a panel of five colour squares and
// the buttons "取消" and "确定". The last tapped colour stays marked between showings.
class KAlertView : public QWidget
{
    Q_OBJECT
public:
    struct Style
    {
        static constexpr qreal widthRatio = 0.8;  // panel width of the screen width
        static constexpr qreal heightRatio = 0.4; // panel height of the screen width
        static constexpr qreal panelRadius = 5;
        static constexpr qreal fontSize = 16;
        static constexpr qreal markWidth = 3;
        static constexpr qreal dimAlpha = 0.5;
        static inline const QColor panel{238, 238, 238};
        static inline const QColor strip = Palette::coralRed;
        static inline const QColor text{136, 136, 136};
        static inline const QColor confirmText = Palette::coralRed;
        static inline const QColor mark = SystemPalette::midGrey;
    };

    explicit KAlertView(QWidget *parent = nullptr);

    void setDelegate(KAlertViewDelegate *delegate) { m_delegate.set(delegate); }
    KAlertViewDelegate *delegate() const { return m_delegate.get(); }

    // Puts the dialog over the key window's root screen.
    void show();
    // Takes the dialog off the screen (it can be shown again).
    void dismiss();

    void colorBtnClick(Button *button);
    void btnclick(Button *button);

    BoxView *windView() const { return m_windView; }
    BoxView *redLine() const { return m_redLine; }
    Label *tipsLabel() const { return m_tipsLabel; }
    BoxView *btnSection() const { return m_btnSection; }
    Button *cancelBtn() const { return m_cancelBtn; }
    Button *confirmBtn() const { return m_confirmBtn; }
    QList<Button *> colorButtons() const { return m_colorButtons; }
    QList<QColor> colorArray() const { return m_colorArray; }
    Button *selectedButton() const { return m_selectedButton; }

private:
    void prepareUI();
    void layoutParts();

    WeakDelegate<KAlertViewDelegate> m_delegate;
    BoxView *m_windView = nullptr;
    BoxView *m_redLine = nullptr;
    Label *m_tipsLabel = nullptr;
    BoxView *m_btnSection = nullptr;
    Button *m_cancelBtn = nullptr;
    Button *m_confirmBtn = nullptr;
    QList<Button *> m_colorButtons;
    QList<QColor> m_colorArray;
    QPointer<Button> m_selectedButton;
};
