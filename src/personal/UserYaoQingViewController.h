#pragma once

#include "PersonalRequests.h"

#include "core/base/PublicController.h"
#include "kit/ui/Palette.h"

#include <QPointer>

class ImageView;
class Label;
#include "kit/share/QDShareView.h"

// "用户邀请": the signed-in user's invitation code, the QR picture of the download page and
// "立即邀请", which shares the code with the download address through the share panel. A code
// missing from the stored profile is asked of the server again.
class UserYaoQingViewController : public PublicController
{
    Q_OBJECT
public:
    struct Style
    {
        static inline const QColor heading = Palette::textGrey;
        static inline const QColor code = QColor::fromRgbF(0.898f, 0.133f, 0.2f);
        static inline const QColor invite = Palette::accentRed;
        static inline const QColor border = Palette::barGrey;
        static inline const QColor qrBackground = Palette::barGrey;
        static constexpr qreal side = 20;
        static constexpr qreal headingTop = 25;
        static constexpr qreal headingHeight = 20;
        static constexpr qreal codeGap = 20;
        static constexpr qreal codeHeight = 40;
        static constexpr qreal blockGap = 30;
        static constexpr qreal qrShare = 2.5; // the QR square is the width divided by this
        static constexpr qreal buttonHeight = 49;
        static constexpr qreal borderWidth = 0.5;
        static constexpr qreal cornerRadius = 1;
        static constexpr qreal headingFontSize = 16;
        static constexpr qreal codeFontSize = 20;
        static constexpr qreal buttonFontSize = 16;
        static constexpr qreal boldWeight = 1.0;
        static constexpr double toastSeconds = 1.0;
        static inline const QString title = QStringLiteral("用户邀请");
        static inline const QString headingText = QStringLiteral("我的邀请码");
        static inline const QString noCode = QStringLiteral("没有邀请码");
        static inline const QString inviteText = QStringLiteral("立即邀请");
        static inline const QString loadFailed = QStringLiteral("获取二维码失败");
        static inline const QString shareTitle = QStringLiteral("邀请您使用塔墨维");
    };

    explicit UserYaoQingViewController(QObject *parent = nullptr);
    ~UserYaoQingViewController() override;

    QString textCode() const { return m_textCode; }
    Label *codeView() const { return m_uitf; }
    ImageView *qrView() const { return m_uiV; }
    Button *inviteButton() const { return m_invite; }
    QDShareView *shareView() const { return m_shareview; }

    // The download page's address and the text shared for a code.
    static QString downloadAddress();
    static QString shareContent(const QString &code);
    static QString qrAddress();

    void NavButtonClick(Button *sender) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    void createView();
    void showStoredCode();
    void profileArrived(const PersonalRequests::RecordResult &result);
    void YaoqinClicked();

    QString m_textCode;
    Label *m_uitf = nullptr;
    ImageView *m_uiV = nullptr;
    Button *m_invite = nullptr;
    QPointer<QDShareView> m_shareview;
    PersonalRequests *m_requests = nullptr;
};
