/*
 * Declares the feedback screen. Style holds its limit, colours and texts. The controller keeps the
 * editor, placeholder and counter as guarded pointers, along with a request helper and a sending
 * flag. viewDidLoad builds the widgets, the edit hooks and the event filter keep the placeholder
 * and counter in step, and NavButtonClick leads to submit.
 */
#pragma once

#include "SettingsRequests.h"

#include "core/base/MasterForMyController.h"
#include "kit/ui/Palette.h"
#include "platform/ui/SystemPalette.h"

#include <QPointer>

#include "kit/form/QDTextView.h"
#include "platform/ui/Label.h"

// "意见反馈": a free-text opinion of at most 198 UTF-16 units (cut at whole characters), sent with
// "提交" as typed; a success returns to the settings. "提交" takes no tap while the opinion is out.
class FeedbackViewController : public MasterForMyController
{
    Q_OBJECT
public:
    struct Style
    {
        // Counted in QString units, so a character outside the Basic Multilingual Plane takes two
        // of the 198.
        static constexpr int maxLength = 198;
        static inline const QColor title = Palette::textGrey;
        static inline const QColor barButton = Palette::accentRed;
        static inline const QColor placeholder = Palette::barGrey;
        static inline const QColor counter = SystemPalette::systemRed;
        static constexpr qreal textTop = 24;
        static constexpr qreal placeholderFontSize = 14;
        static constexpr qreal counterFontSize = 12;
        static inline const QString screenTitle = QStringLiteral("意见反馈");
        static inline const QString submit = QStringLiteral("提交");
        static inline const QString placeholderText = QStringLiteral("请输入意见");
        static inline const QString blankMessage = QStringLiteral("请输入意见反馈");
        static inline const QString failedMessage = QStringLiteral("操作失败");
    };

    explicit FeedbackViewController(QObject *parent = nullptr);

    QDTextEditor *textView() const { return m_textView; }
    Label *placeholderLabel() const { return m_placeholder; }
    Label *counterLabel() const { return m_counter; }

    void NavButtonClick(Button *sender) override;

protected:
    void viewDidLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createTextView();
    bool shouldChangeText(int start, int length, const QString &replacement);
    void textChanged();
    void showRemaining(int remaining);
    void submit();
    void setSending(bool sending);
    void alertMessage(const QString &message);

    // A child of this controller, made in the constructor and never replaced.
    SettingsRequests *m_requests = nullptr;
    // True only between a request going out and its answer; submit returns early while it is set.
    bool m_sending = false;
    // Becomes null once the editor is destroyed, which eventFilter checks before using it.
    QPointer<QDTextEditor> m_textView;
    QPointer<Label> m_placeholder;
    QPointer<Label> m_counter;
};
