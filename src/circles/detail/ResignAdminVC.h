#pragma once

#include "circles/CircleRequests.h"
#include "core/base/MasterWithPublicController.h"

#include <QPointer>

#include <memory>
#include <optional>

class ArtCircleSearchCellModel;
class Button;
class CircleRequests;
class Label;
class LimitedTextField;
class VerifyCodeCountdown;

// The creator gives up the administrator role of a circle, confirmed by an SMS code sent to a
// phone number ("1005"), then "2067-1" with the code. On success the stack returns to its root.
class ResignAdminVC : public MasterWithPublicController
{
    Q_OBJECT
public:
    explicit ResignAdminVC(QObject *parent = nullptr);
    ~ResignAdminVC() override;

    void setAcscm(const std::shared_ptr<ArtCircleSearchCellModel> &circle) { m_acscm = circle; }

    LimitedTextField *phoneField() const { return m_phone; }
    LimitedTextField *codeField() const { return m_code; }
    Button *codeButton() const { return m_codeButton; }
    Button *okButton() const { return m_ok; }
    Label *hintLabel() const { return m_hint; }

    void sendCodeClick();
    void okClick();
    void NavButtonClick(Button *sender) override;

protected:
    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;

private:
    struct Style
    {
        static constexpr qreal codeCellWidth = 120; // the white cell holding "获取验证码"
    };

    LimitedTextField *field(const QString &label, qreal y, qreal width, qreal rowHeight);
    void answered(const CircleRequests::ResignResult &result, bool codeStep);

    std::shared_ptr<ArtCircleSearchCellModel> m_acscm;
    std::optional<QString> m_phoneNumber; // taken at the last tap on "获取验证码"
    CircleRequests *m_requests = nullptr;

    LimitedTextField *m_phone = nullptr;
    LimitedTextField *m_code = nullptr;
    Button *m_codeButton = nullptr;
    Button *m_ok = nullptr;
    Label *m_hint = nullptr;
    VerifyCodeCountdown *m_countdown = nullptr;
};
