/*
 * Declares the registration form, whose Style constants drive every size and offset computed in
 * createView. The accessors hand the widgets to a controller, which connects their signals and
 * reads their values. All widgets are created during construction, so the pointers are set once
 * the constructor returns. The private helpers share rowTop, so labels, separators and fields in
 * one row line up.
 */
#pragma once

#include "AccountFormView.h"
#include "kit/ui/Palette.h"

class Button;
class Label;
class LimitedTextField;
class RadioButton;
class TapGesture;

// The registration form: identity, subject, phone, SMS code with its button, password twice and
// an invitation code on a white panel of seven rows; "完成" and the agreement line below.
class RegisterView : public AccountFormView
{
    Q_OBJECT
public:
    struct Style
    {
        static constexpr qreal wideRow = 60; // screens at least 414 wide
        static constexpr qreal row = 40;
        static constexpr qreal wideScreen = 414;
        static constexpr qreal panelTop = 15;
        // Also sets the panel height to rows × row height + 3; no separator is drawn under the
        // last row.
        static constexpr int rows = 7;
        static constexpr qreal line = 0.5;
        // Thickness of the separator under row 3 (the code row); rowTop counts it for every later
        // row.
        static constexpr qreal codeLine = 0.8;
        static constexpr qreal labelLeft = 15;
        static constexpr qreal labelWidth = 70;
        static constexpr qreal labelFontSize = 15;
        static constexpr qreal controlGap = 15;
        static constexpr qreal fieldFontSize = 14;
        static constexpr qreal radioWidth = 70;
        static constexpr qreal radioGap = 10;
        static constexpr qreal glyphSize = 16;
        static constexpr qreal glyphWidth = 20;
        static constexpr qreal codeButtonWidth = 0.313; // of the form width
        static constexpr qreal codeButtonInset = 5;
        static constexpr qreal okInset = 10;
        static constexpr qreal okHeight = 0.08; // of the form height
        static constexpr qreal okFontSize = 16;
        // Side of the agreement checkbox; the agreement texts are centred vertically on this
        // height.
        static constexpr qreal checkbox = 16;
        // Assumed width of the whole agreement line, used only to centre its left end on the
        // screen.
        static constexpr qreal agreementWidth = 210;
        static constexpr qreal agreementFontSize = 12;
        static inline const QColor glyph = Palette::hintGrey;
    };

    explicit RegisterView(const QRect &frame, QWidget *parent = nullptr);

    // The row height: 60 on screens at least 414 wide, else 40.
    static qreal heightCell();

    RadioButton *rdb_Student() const { return m_student; }
    RadioButton *rdb_Teacher() const { return m_teacher; }
    RadioButton *rdb_Organization() const { return m_organization; }
    Button *btn_Subject() const { return m_subjectButton; }
    Label *lbl_Subject() const { return m_subject; }
    LimitedTextField *txt_PhoneNum() const { return m_phone; }
    LimitedTextField *txt_VerifyCode() const { return m_code; }
    Button *btn_VerifyCode() const { return m_codeButton; }
    LimitedTextField *txt_Password() const { return m_password; }
    LimitedTextField *txt_PasswordRepet() const { return m_repeat; }
    LimitedTextField *txt_YaoQingCode() const { return m_invitation; }
    Button *btn_Ok() const { return m_ok; }
    Button *btnCK_Checkbox() const { return m_checkbox; }
    Label *lbl_TamorvXieYi0() const { return m_agree; }
    Label *lbl_TamorvXieYi1() const { return m_agreement; }
    TapGesture *agreeTap() const { return m_agreeTap; }
    TapGesture *agreementTap() const { return m_agreementTap; }
    // Phone, code, password, repeated password and invitation fields, in that order.
    QList<LimitedTextField *> fields() const;

private:
    void createView();
    qreal rowTop(int row) const;
    void addLabel(int row, const QString &text);
    LimitedTextField *addField(int row, int tag, int limit, const QString &placeholder, qreal right);
    Label *addAgreementText(const QString &text, const QColor &color, qreal x, qreal y);

    // Parent of the seven rows; the OK button, checkbox and agreement labels are children of the
    // form itself.
    BoxView *m_panel = nullptr;
    RadioButton *m_student = nullptr;
    RadioButton *m_teacher = nullptr;
    // Created and grouped with the other two, then hidden.
    RadioButton *m_organization = nullptr;
    Button *m_subjectButton = nullptr;
    Label *m_subject = nullptr;
    LimitedTextField *m_phone = nullptr;
    LimitedTextField *m_code = nullptr;
    Button *m_codeButton = nullptr;
    LimitedTextField *m_password = nullptr;
    LimitedTextField *m_repeat = nullptr;
    LimitedTextField *m_invitation = nullptr;
    Button *m_ok = nullptr;
    Button *m_checkbox = nullptr;
    Label *m_agree = nullptr;
    Label *m_agreement = nullptr;
    TapGesture *m_agreeTap = nullptr;
    TapGesture *m_agreementTap = nullptr;
};
