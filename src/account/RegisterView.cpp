/*
 * Lays out the registration form as seven label rows on a white panel, placed by rowTop, with the
 * controls for each row beside its label. The OK button and the agreement line sit below the
 * panel. The agreement line is built left to right by adding each fitted label's width to a
 * running x. The row height is chosen once from the screen width through heightCell, so every row,
 * separator and control scales with it.
 */
#include "RegisterView.h"

#include "AccountStyle.h"
#include "platform/resources/ImageNamed.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/LimitedTextField.h"
#include "platform/ui/RadioButton.h"
#include "platform/ui/ScreenMetrics.h"

RegisterView::RegisterView(const QRect &frame, QWidget *parent)
    : AccountFormView(AccountStyle::formGrey, parent)
{
    setGeometry(frame);
    createView();
}

qreal RegisterView::heightCell()
{
    // The choice depends on the screen width, not this form's width: a 414-wide screen gives
    // 60-high rows, a 375-wide one 40.
    return ScreenMetrics::W() >= Style::wideScreen ? Style::wideRow : Style::row;
}

qreal RegisterView::rowTop(int row) const
{
    // Rows are separated by thin lines; the one below the code row is a little thicker.
    qreal top = 0;
    // Each earlier row adds its height plus the separator below it. With 40-high rows, row 5
    // starts at 5 × 40 + 4 × 0.5 + 0.8 = 202.8.
    for (int i = 0; i < row; ++i)
        top += heightCell() + (i == 3 ? Style::codeLine : Style::line);
    return top;
}

void RegisterView::addLabel(int row, const QString &text)
{
    auto *label = new Label(text, m_panel);
    label->setFont(Fonts::system(Style::labelFontSize));
    label->setTextAlignment(Qt::AlignRight);
    label->setGeometry(QRectF(Style::labelLeft, rowTop(row), Style::labelWidth, heightCell()).toRect());
    // The last row gets no separator. The one under row 3 uses codeLine, matching the spacing
    // rowTop adds for it.
    if (row < Style::rows - 1) {
        const qreal thickness = row == 3 ? Style::codeLine : Style::line;
        auto *line = new BoxView(AccountStyle::formGrey, m_panel);
        // toAlignedRect takes the smallest whole-pixel rectangle that covers the line, so a 0.5 or
        // 0.8 thick separator still gets a pixel.
        line->setGeometry(QRectF(0, rowTop(row) + heightCell(), width(), thickness).toAlignedRect());
    }
}

LimitedTextField *RegisterView::addField(int row, int tag, int limit, const QString &placeholder, qreal right)
{
    // Fields start just right of the label column. The caller passes the right edge so the code
    // field can stop short of its button.
    const qreal left = Style::labelLeft + Style::labelWidth + Style::controlGap;
    auto *field = new LimitedTextField(tag, limit, m_panel);
    field->setPlaceholderText(placeholder);
    field->setFont(Fonts::system(Style::fieldFontSize));
    field->setGeometry(QRectF(left, rowTop(row), right - left, heightCell()).toRect());
    return field;
}

Label *RegisterView::addAgreementText(const QString &text, const QColor &color, qreal x, qreal y)
{
    auto *label = new Label(text, this);
    label->setFont(Fonts::system(Style::agreementFontSize));
    label->setTextColor(color);
    label->sizeToFit();
    // sizeToFit sets the text height first, and the label is then centred on the checkbox height;
    // a 14-high label goes 1 below y.
    label->move(QPointF(x, y + (Style::checkbox - label->height()) / 2).toPoint());
    return label;
}

QList<LimitedTextField *> RegisterView::fields() const
{
    return {m_phone, m_code, m_password, m_repeat, m_invitation};
}

void RegisterView::createView()
{
    const qreal W = width();
    const qreal h = heightCell();
    m_panel = new BoxView(Qt::white, this);
    m_panel->setGeometry(QRectF(0, Style::panelTop, W, Style::rows * h + 3).toRect());

    const QStringList labels{QStringLiteral("身份"),   QStringLiteral("专业"),     QStringLiteral("手机号"),
                             QStringLiteral("验证码"), QStringLiteral("输入密码"), QStringLiteral("重新输入"),
                             QStringLiteral("邀请码")};
    for (int row = 0; row < labels.size(); ++row)
        addLabel(row, labels.at(row));

    const qreal controlsLeft = Style::labelLeft + Style::labelWidth + Style::controlGap;
    m_student = new RadioButton(QStringLiteral("学生"), m_panel);
    m_teacher = new RadioButton(QStringLiteral("老师"), m_panel);
    m_organization = new RadioButton(QStringLiteral("机构"), m_panel);
    int column = 0;
    for (RadioButton *radio : {m_student, m_teacher, m_organization}) {
        radio->setGeometry(QRectF(controlsLeft + (Style::radioWidth + Style::radioGap) * column++, rowTop(0),
                                  Style::radioWidth, h)
                               .toRect());
    }
    // The institution button is laid out and grouped but hidden, so only student and teacher can
    // be picked on screen.
    m_organization->hide();
    RadioButton::group({m_student, m_teacher, m_organization});

    m_subjectButton = new Button(m_panel);
    m_subjectButton->setGeometry(QRectF(0, rowTop(1), W, h).toRect());
    m_subject = new Label(QStringLiteral("美术"), m_subjectButton);
    m_subject->setFont(Fonts::system(Style::fieldFontSize));
    // The subject text and arrow let mouse events through, so a tap anywhere in the row reaches
    // the full-width m_subjectButton.
    m_subject->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_subject->setGeometry(QRectF(controlsLeft, 0, W / 2, h).toRect());
    auto *arrow = new Label(QStringLiteral(">"), m_subjectButton);
    arrow->setFont(Fonts::icon(Style::glyphSize));
    arrow->setTextColor(Style::glyph);
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    arrow->setGeometry(QRectF(W - Style::controlGap - Style::glyphWidth, 0, Style::glyphWidth, h).toRect());

    m_phone = addField(2, 0, 11, QStringLiteral("请输入手机号码"), W);
    m_phone->setKeyboard(LimitedTextField::Keyboard::NumberPad);

    // For W = 375 the code button is about 117 wide at x ≈ 243, inset 5 at top and bottom, and the
    // code field ends 15 before it, near 228.
    const qreal codeWidth = W * Style::codeButtonWidth;
    const QRectF codeFrame(W - Style::controlGap - codeWidth, rowTop(3) + Style::codeButtonInset, codeWidth,
                           h - 2 * Style::codeButtonInset);
    m_codeButton = AccountStyle::makePictureButton(m_panel, codeFrame, QStringLiteral("获取验证码"),
                                                   Fonts::system(Style::fieldFontSize),
                                                   QStringLiteral("获取验证码按钮"));
    m_code = addField(3, 1, 6, QStringLiteral("验证码"), codeFrame.left() - Style::controlGap);
    m_code->setKeyboard(LimitedTextField::Keyboard::NumberPad);

    m_password = addField(4, 2, 16, QStringLiteral("请输入密码"), W);
    m_password->setSecure(true);
    m_repeat = addField(5, 3, 16, QStringLiteral("请输入密码"), W);
    m_repeat->setSecure(true);
    m_invitation = addField(6, 4, 8, QStringLiteral("邀请码"), W);
    m_invitation->setKeyboard(LimitedTextField::Keyboard::AsciiCapable);
    m_invitation->setClearButtonEnabled(false);

    // A QRect's bottom() is one less than its bottom edge, hence the + 1. The button height is 8%
    // of the whole form's height.
    const QRectF okFrame(Style::okInset, m_panel->geometry().bottom() + 1 + Style::controlGap,
                         W - 2 * Style::okInset, height() * Style::okHeight);
    m_ok = AccountStyle::makePictureButton(this, okFrame, QStringLiteral("完成"),
                                           Fonts::system(Style::okFontSize), QStringLiteral("按钮"));

    const qreal lineTop = okFrame.bottom() + Style::controlGap;
    m_checkbox = new Button(this);
    // The line starts where a 210-wide block centred on the screen would start, whatever the
    // form's own width.
    m_checkbox->setGeometry(
        QRectF((ScreenMetrics::W() - Style::agreementWidth) / 2, lineTop, Style::checkbox, Style::checkbox)
            .toRect());
    const QSizeF box(Style::checkbox, Style::checkbox);
    m_checkbox->setImage(ImageNamed::pixmap(QStringLiteral("登录－协议勾选框－1.png"), box, 2),
                         Button::Normal);
    m_checkbox->setImage(ImageNamed::pixmap(QStringLiteral("登录－协议勾选框－2.png"), box, 2),
                         Button::Selected);
    m_checkbox->setAdjustsImageWhenHighlighted(false);

    // One past right() is the checkbox's right edge, followed by a 10 gap.
    qreal x = m_checkbox->geometry().right() + 1 + 10;
    m_agree = addAgreementText(QStringLiteral("我已阅读并同意"), AccountStyle::lightGrey, x, lineTop);
    x += m_agree->width();
    Label *open = addAgreementText(QStringLiteral("《"), AccountStyle::lightGrey, x, lineTop);
    x += open->width();
    m_agreement = addAgreementText(QStringLiteral("塔墨维用户协议"), AccountStyle::agreementPink, x, lineTop);
    x += m_agreement->width();
    addAgreementText(QStringLiteral("》"), AccountStyle::lightGrey, x, lineTop);
    // The taps on the two labels are exposed through agreeTap and agreementTap for the controller
    // to wire.
    m_agreeTap = new TapGesture(m_agree);
    m_agreementTap = new TapGesture(m_agreement);
}
