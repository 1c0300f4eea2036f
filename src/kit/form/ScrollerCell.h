#pragma once

#include "kit/ui/Palette.h"

#include <QColor>
#include <QWidget>

class ImageView;
class Label;
class MyButton;
class QLineEdit;
class RoundImageView;
class Switch;

// Sizes and colours of the settings rows. W is the screen width less 20.
struct ScrollerCellStyle
{
    static constexpr int cardMargin = 10;
    static constexpr qreal contentHeight = 0.75; // of the card's height
    static constexpr qreal headRadius = 0.375;   // of the row's height: a circle
    static constexpr qreal titleFontSize = 15;
    static constexpr qreal valueFontSize = 13;
    static constexpr qreal signOutFontSize = 22;
    static constexpr int arrowWidth = 10;
    static constexpr int arrowHeight = 15;
    static constexpr int switchWidth = 50;
    static constexpr int switchHeight = 30;
    static QColor border() { return QColor(215, 215, 217); }
    static QColor titleColor() { return QColor(93, 91, 92); }
    static QColor titleBackground() { return QColor(255, 165, 0); }
    static QColor valueColor() { return Palette::valueGrey; }
};

// A row of the form-like screens (account safety, settings, profile editors): a white card with
// a border, carrying what the row's kind needs. The screen makes the row tappable through the
// card (mybutton), which keeps the row's title in its textTag.
class ScrollerCell : public QWidget
{
    Q_OBJECT
public:
    enum Kind
    {
        TouXiang = 0, // head picture
        Text = 1,     // editable value
        Push = 2,     // opens another screen
        TuiChu = 3,   // sign out
        Show = 4,     // read-only value
        Swith = 5,    // switch
    };

    // Kinds 0 to 5 build their content; any other kind is an empty view.
    ScrollerCell(const QRect &frame, int type, QWidget *parent = nullptr);

    MyButton *mybutton() const { return m_mybutton; }
    QWidget *backView() const { return nullptr; } // never made by the row
    Label *titleLable() const { return m_titleLable; }
    Label *showMessageLable() const { return m_showMessageLable; }
    QLineEdit *messageText() const { return m_messageText; }
    RoundImageView *touXiangImage() const { return m_touXiangImage; }
    Label *messageLable() const { return m_messageLable; }
    ImageView *jianTouImage() const { return m_jianTouImage; }
    Label *account() const { return m_account; }
    Switch *swith() const { return m_swith; }
    int type() const { return m_type; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    // A touch on the row itself goes no further; lifted over the row, it ends editing of the text
    // field. Not at the press: a press at the screen's edge may begin a back swipe, which leaves
    // the editing alone unless it completes (the swipe's lift never reaches the row).
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void createCard();
    void createTitle();
    Label *createValueLabel(const QString &text);
    void createViewTouXiang();
    void createViewText();
    void createViewPush();
    void createViewTuiChu();
    void createViewShow();
    void createSwitch();
    void createArrow();
    void layoutSubviews();

    int m_type;
    qreal m_heightAtCreation;
    MyButton *m_mybutton = nullptr;
    Label *m_titleLable = nullptr;
    Label *m_showMessageLable = nullptr;
    QLineEdit *m_messageText = nullptr;
    RoundImageView *m_touXiangImage = nullptr;
    Label *m_messageLable = nullptr;
    ImageView *m_jianTouImage = nullptr;
    Label *m_account = nullptr;
    Switch *m_swith = nullptr;
};
