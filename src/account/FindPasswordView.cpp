/*
 * Builds the reset form in one pass at construction: a white panel split into four rows by three
 * grey lines, with a right-aligned label and a limited field in each row, the code button inside
 * the second row and "完成" under the panel.
 */
#include "FindPasswordView.h"

#include "AccountStyle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/LimitedTextField.h"
#include "platform/ui/ScreenMetrics.h"

FindPasswordView::FindPasswordView(const QRect &frame, QWidget *parent)
    : AccountFormView(AccountStyle::formGrey, parent)
{
    setGeometry(frame);
    createView();
}

// The label fills x 15 to 85, right-aligned, and the field starts at 90 and runs to right; both
// take the row's full height.
LimitedTextField *FindPasswordView::addRow(qreal top, qreal bottom, const QString &label, int tag, int limit,
                                           const QString &placeholder, qreal right)
{
    auto *title = new Label(label, this);
    title->setFont(Fonts::system(Style::labelFontSize));
    title->setTextAlignment(Qt::AlignRight);
    title->setGeometry(QRectF(Style::labelLeft, top, Style::labelWidth, bottom - top).toRect());
    const qreal left = Style::labelLeft + Style::labelWidth + Style::controlGap;
    auto *field = new LimitedTextField(tag, limit, this);
    field->setPlaceholderText(placeholder);
    field->setGeometry(QRectF(left, top, right - left, bottom - top).toRect());
    return field;
}

void FindPasswordView::createView()
{
    const qreal W = width();
    // The panel's top follows the screen width but its height follows the form height: a screen
    // width of 320 gives a top of 44.8, and a form height of 500 gives a panel height of 175.5.
    const qreal top = ScreenMetrics::W() * Style::panelTop;
    const qreal panelHeight = height() * Style::panelHeight;
    auto *panel = new BoxView(Qt::white, this);
    panel->setGeometry(QRectF(0, top, W, panelHeight).toRect());

    // Four rows between the panel's edges and the three lines.
    const qreal centre = top + panelHeight / 2;
    QList<qreal> edges{top};
    for (const qreal factor : Style::lineCentres) {
        // The lines sit at 0.65, 1.0 and 1.35 times the y of the panel's centre, not of its
        // height; with a centre of 132.55 they fall near 86.2, 132.6 and 178.9, and the panel ends
        // at 220.3.
        edges << centre * factor;
        auto *line = new BoxView(AccountStyle::formGrey, this);
        line->setGeometry(QRectF(0, centre * factor - Style::line / 2, W, Style::line).toAlignedRect());
    }
    edges << top + panelHeight;

    // Tags 0 to 3 follow the row order, and the field limits are 11, 6, 16 and 16.
    m_phone =
        addRow(edges[0], edges[1], QStringLiteral("手机号"), 0, 11, QStringLiteral("请输入您的手机号码"), W);
    m_phone->setKeyboard(LimitedTextField::Keyboard::NumberPad);

    const qreal codeWidth = W * Style::codeButtonWidth;
    // With width 320 the code button is 100.16 wide with its left edge at 204.84, inset 10 from
    // the row's top and bottom; the code field stops 15 short of it.
    const QRectF codeFrame(W - Style::rightInset - codeWidth, edges[1] + Style::codeButtonInset, codeWidth,
                           edges[2] - edges[1] - 2 * Style::codeButtonInset);
    m_codeButton =
        AccountStyle::makePictureButton(this, codeFrame, QStringLiteral("获取验证码"),
                                        Fonts::system(Style::fontSize), QStringLiteral("获取验证码按钮"));
    m_code = addRow(edges[1], edges[2], QStringLiteral("验证码"), 1, 6, QStringLiteral("验证码"),
                    codeFrame.left() - Style::codeGap);
    m_code->setKeyboard(LimitedTextField::Keyboard::AsciiCapable);

    m_password = addRow(edges[2], edges[3], QStringLiteral("重设密码"), 2, 16,
                        QStringLiteral("请输入不少于6位的密码"), W);
    m_password->setSecure(true);
    m_repeat =
        addRow(edges[3], edges[4], QStringLiteral("重新输入"), 3, 16, QStringLiteral("请输入重设的密码"), W);
    m_repeat->setSecure(true);

    m_ok = AccountStyle::makePictureButton(this,
                                           QRectF(Style::okInset, top + panelHeight + Style::okTop,
                                                  W - 2 * Style::okInset, height() * Style::okHeight),
                                           QStringLiteral("完成"), Fonts::system(Style::okFontSize),
                                           QStringLiteral("按钮"));
}
