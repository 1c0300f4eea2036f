#pragma once

#include "PhoneBindingScreen.h"

// "绑定手机号码": binds a phone to an account that has none (an external account) and sets a
// password with it, so the account can afterwards sign in with phone and password ("SetType" "1").
class MobilePhoneBindingControll : public PhoneBindingScreen
{
    Q_OBJECT
public:
    explicit MobilePhoneBindingControll(QObject *parent = nullptr);

    LimitedTextField *passwordOne() const { return field(2); }
    LimitedTextField *passwordOneRepeat() const { return field(3); }

protected:
    QList<Row> rows() const override;
    int phoneTag() const override { return 0; }
    int codeTag() const override { return 1; }
    QString setType() const override { return QStringLiteral("1"); }
    QColor countingBackground() const override { return QColor(190, 190, 190); }
    qreal overlapAbove(int) const override { return 0; }
    bool verifyPasswords() override;
    QString passwordToSend() const override;
};
