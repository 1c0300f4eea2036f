/*
 * Declares the phone-change screen as a set of answers to PhoneBindingScreen's hooks. These cover
 * which tags hold phone and code, the "SetType" sent and the countdown colour. They also pull the
 * third row up one pixel, so its top border lies on the phone row's bottom one.
 */
#pragma once

#include "PhoneBindingScreen.h"
#include "kit/ui/Palette.h"

// "更改绑定": replaces the bound phone; the user proves the account with its current password
// ("SetType" "2").
class MobilePhoneChangeBindViewController : public PhoneBindingScreen
{
    Q_OBJECT
public:
    explicit MobilePhoneChangeBindViewController(QObject *parent = nullptr);

    LimitedTextField *passwordText() const { return field(0); }

protected:
    QList<Row> rows() const override;
    int phoneTag() const override { return 1; }
    int codeTag() const override { return 2; }
    QString setType() const override { return QStringLiteral("2"); }
    QColor countingBackground() const override { return Palette::hintGrey; }
    qreal overlapAbove(int row) const override { return row == 2 ? 1 : 0; }
    bool verifyPasswords() override;
    QString passwordToSend() const override;
    bool handleBindCode(int code) override;
};
